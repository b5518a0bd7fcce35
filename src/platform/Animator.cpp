/*
 * Runs a small state machine over named states. Creation turns the parallel per-state arrays and
 * transition texts into the controller, then enters the default state. Each update moves the
 * normalized time of the current state and afterwards tries the transitions, which read the
 * triggers and floats that callers set by name. The frame, alpha and offset getters compute their
 * results from the current state and its time, so they change nothing.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/AnimClipTiming.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace platform {

namespace {
const std::string g_none;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Accepts only a whole number text: trailing characters fail the end check, and NaN fails the
// comparison with itself. Infinity passes.
bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out == out;
}

// Blank entries are dropped, so "a,,b" gives two frames.
void SplitFrames(std::string_view list, std::vector<std::string>& out) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view one = Trim(list.substr(0, comma));
        if (!one.empty()) out.emplace_back(one);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

bool Finite(const std::vector<float>& row) {
    return std::all_of(row.begin(), row.end(), [](float f) { return std::isfinite(f); });
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

// Reads "from>to:condition" or "from>to@time". "Idle>Run:speed>0.5" splits at the first '>', then
// at ':', and the second '>' makes it a FloatGreater on "speed" with threshold 0.5. Without '<' or
// '>' the condition is a trigger name. The output is written only on success.
bool Animator::ParseTransition(std::string_view text, ST_AnimatorTransition& out) {
    const size_t arrow = text.find('>');
    if (arrow == std::string_view::npos) return false;
    const std::string_view from = Trim(text.substr(0, arrow));
    std::string_view rest = text.substr(arrow + 1);
    const size_t colon = rest.find(':');
    const size_t at = rest.find('@');
    // npos is the largest size_t, so the minimum picks whichever separator comes first, and is
    // npos only when both are absent.
    const size_t cut = std::min(colon, at);
    if (cut == std::string_view::npos) return false;
    const std::string_view to = Trim(rest.substr(0, cut));
    if (from.empty() || to.empty() || to == "*") return false;
    ST_AnimatorTransition t;
    // An empty source stands for any state; TakeTransition relies on this.
    t.from = from == "*" ? std::string() : std::string(from);
    t.to = std::string(to);
    std::string_view cond = rest.substr(cut + 1);
    if (cut == at) {
        t.condition = EN_ANIM_CONDITION::ExitTime;
        if (!ParseFloat(cond, t.threshold)) return false;
    } else if (const size_t op = cond.find_first_of("<>"); op != std::string_view::npos) {
        t.condition = cond[op] == '>' ? EN_ANIM_CONDITION::FloatGreater : EN_ANIM_CONDITION::FloatLess;
        t.parameter = std::string(Trim(cond.substr(0, op)));
        if (t.parameter.empty() || !ParseFloat(cond.substr(op + 1), t.threshold)) return false;
    } else {
        t.condition = EN_ANIM_CONDITION::Trigger;
        t.parameter = std::string(Trim(cond));
        if (t.parameter.empty()) return false;
    }
    out = std::move(t);
    return true;
}

void Animator::Create() {
    // States already in the controller win; the parallel arrays are read only when it has none. An
    // array shorter than stateNames leaves the remaining states with their default values.
    if (controller.states.empty())
        for (size_t i = 0; i < stateNames.size(); ++i) {
            ST_AnimatorState s;
            s.name = stateNames[i];
            if (i < stateLengths.size() && stateLengths[i] > 0) s.length = stateLengths[i];
            if (i < stateFrames.size()) SplitFrames(stateFrames[i], s.frames);
            if (i < stateFrameRates.size() && stateFrameRates[i] > 0) s.frameRate = stateFrameRates[i];
            ReadTracks(i, s);
            controller.states.push_back(std::move(s));
        }
    // A clip of frames lasts as long as its frames do at its rate.
    for (ST_AnimatorState& s : controller.states) {
        const float len = AnimClipTiming::Length(static_cast<int>(s.frames.size()), s.frameRate);
        if (len > 0) s.length = len;
    }
    for (const std::string& text : transitionTexts) {
        ST_AnimatorTransition t;
        if (ParseTransition(text, t)) controller.transitions.push_back(std::move(t));
        else Log::Line("Loi Animator ", gameObject() ? gameObject()->Name() : g_none, ": bad transition ", text);
    }
    // Cleared so that another Create does not append the same transitions twice.
    transitionTexts.clear();
    if (controller.defaultState.empty()) controller.defaultState = defaultState;
    // A state entered earlier is kept. Otherwise the named default is used, or the first state
    // when no name is given; an unknown name enters nothing and leaves the index negative.
    if (m_nState < 0) {
        const int32_t d =
            controller.defaultState.empty() ? (controller.states.empty() ? -1 : 0) : FindState(controller.defaultState);
        if (d >= 0) Enter(d, 0);
    }
}

// A missing or empty row means no track and is silent. A row of the wrong size or with a
// non-finite value is logged and leaves the track off, so the getters return their neutral values.
void Animator::ReadTracks(size_t index, ST_AnimatorState& s) const {
    const std::string& who = gameObject() ? gameObject()->Name() : g_none;
    if (index < stateAlphas.size() && !stateAlphas[index].empty()) {
        const std::vector<float>& row = stateAlphas[index];
        if (row.size() == 2 && Finite(row)) {
            s.hasAlpha = true;
            s.alphaFrom = row[0];
            s.alphaTo = row[1];
        } else {
            Log::Line("Loi Animator Create ", who, ": alpha track of ", s.name, " is not [from, to]");
        }
    }
    if (index < stateOffsets.size() && !stateOffsets[index].empty()) {
        const std::vector<float>& row = stateOffsets[index];
        if (row.size() == 4 && Finite(row)) {
            s.hasOffset = true;
            s.offsetFrom = Vec2{row[0], row[1]};
            s.offsetTo = Vec2{row[2], row[3]};
        } else {
            Log::Line("Loi Animator Create ", who, ": offset track of ", s.name, " is not [x, y, x, y]");
        }
    }
}

void Animator::Update() { Advance(GetWorld().DeltaTime()); }

int32_t Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < controller.states.size(); ++i)
        if (controller.states[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

// Does not check the index: callers pass one found by FindState, since CurrentState and State
// index the controller with it directly.
void Animator::Enter(int32_t state, float normalizedTime) {
    m_nState = state;
    m_fNormalizedTime = normalizedTime;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int32_t s = FindState(state);
    if (s < 0) {
        Log::Line("Loi Animator Play ", state, ": no such state");
        return;
    }
    Enter(s, normalizedTime);
}

void Animator::SetTrigger(std::string_view name) {
    // Each name is held at most once, so setting a trigger twice before it is spent fires one
    // transition.
    if (std::find(m_triggers.begin(), m_triggers.end(), name) == m_triggers.end()) m_triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(m_triggers, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(m_triggers.begin(), m_triggers.end(), name) != m_triggers.end();
}

void Animator::SetFloat(std::string_view name, float value) {
    // Counts every write, even one that stores the same value.
    ++m_uFloatWrites;
    for (auto& f : m_floats)
        if (f.first == name) {
            f.second = value;
            return;
        }
    m_floats.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& f : m_floats)
        if (f.first == name) return f.second;
    // A float never set reads 0, so a "less than 0.5" condition holds from the start.
    return 0;
}

const std::string& Animator::CurrentState() const {
    return m_nState >= 0 ? controller.states[static_cast<size_t>(m_nState)].name : g_none;
}

const ST_AnimatorState* Animator::State() const {
    return m_nState >= 0 ? &controller.states[static_cast<size_t>(m_nState)] : nullptr;
}

// Takes the first transition in list order whose condition holds and whose target exists, so
// earlier entries have priority.
bool Animator::TakeTransition() {
    const std::string& current = CurrentState();
    for (const ST_AnimatorTransition& t : controller.transitions) {
        if (!t.from.empty() && t.from != current) continue;
        // An any-state transition into the current state would restart it at every advance while
        // its float or time condition held. Only a trigger, which is spent on firing, may restart
        // it.
        if (t.from.empty() && t.to == current && t.condition != EN_ANIM_CONDITION::Trigger) continue;
        bool holds = false;
        switch (t.condition) {
            case EN_ANIM_CONDITION::Trigger: {
                auto it = std::find(m_triggers.begin(), m_triggers.end(), t.parameter);
                holds = it != m_triggers.end();
                if (holds) m_triggers.erase(it);  // a trigger is spent by the transition it fires
                break;
            }
            case EN_ANIM_CONDITION::FloatGreater:
                holds = GetFloat(t.parameter) > t.threshold;
                break;
            case EN_ANIM_CONDITION::FloatLess:
                holds = GetFloat(t.parameter) < t.threshold;
                break;
            case EN_ANIM_CONDITION::ExitTime:
                // Time counts whole plays: a threshold of 2 waits for two loops. Advance caps a
                // non-looping state at 1, so there a larger threshold is not reached.
                holds = m_fNormalizedTime >= t.threshold;
                break;
        }
        if (!holds) continue;
        const int32_t to = FindState(t.to);
        if (to < 0) continue;
        Enter(to, 0);
        return true;
    }
    return false;
}

int32_t Animator::CurrentFrame() const {
    const ST_AnimatorState* s = State();
    if (!s || s->frames.empty()) return -1;
    return AnimClipTiming::FrameAt(static_cast<int>(s->frames.size()), m_fNormalizedTime, s->loop);
}

float Animator::TrackTime(const ST_AnimatorState& s) const {
    // A looping state plays its tracks again each loop; one that plays once holds its end.
    if (!(m_fNormalizedTime > 0)) return 0;
    // Infinity minus its floor would be NaN, so an infinite time holds the end value even for a
    // looping state.
    if (!s.loop || !std::isfinite(m_fNormalizedTime)) return std::min(m_fNormalizedTime, 1.0f);
    return m_fNormalizedTime - std::floor(m_fNormalizedTime);
}

float Animator::Alpha() const {
    const ST_AnimatorState* s = State();
    if (!s || !s->hasAlpha) return 1.0f;
    return std::clamp(Lerp(s->alphaFrom, s->alphaTo, TrackTime(*s)), 0.0f, 1.0f);
}

Vec2 Animator::Offset() const {
    const ST_AnimatorState* s = State();
    if (!s || !s->hasOffset) return Vec2{};
    const float t = TrackTime(*s);
    return Vec2{Lerp(s->offsetFrom.x, s->offsetTo.x, t), Lerp(s->offsetFrom.y, s->offsetTo.y, t)};
}

void Animator::Advance(float seconds) {
    if (const ST_AnimatorState* s = State()) {
        // A state without a positive length counts as one second long, which avoids dividing by
        // zero. With length 2, half a second at both speeds 1 adds 0.25.
        const float len = s->length > 0 ? s->length : 1.0f;
        m_fNormalizedTime += seconds * speed * s->speed / len;
        // Only the upper end is capped; a negative speed can take the time below 0, where
        // TrackTime reads 0.
        if (!s->loop) m_fNormalizedTime = std::min(m_fNormalizedTime, 1.0f);
    }
    // One transition per advance, as one frame of the state machine.
    TakeTransition();
}

}  // namespace platform
