#include "platform/Animator.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"

namespace platform {

namespace {
const std::string g_none;
}

void Animator::Create() {
    if (controller.states.empty())
        for (size_t i = 0; i < stateNames.size(); ++i) {
            ST_AnimatorState s;
            s.name = stateNames[i];
            if (i < stateLengths.size() && stateLengths[i] > 0) s.length = stateLengths[i];
            controller.states.push_back(std::move(s));
        }
    if (controller.defaultState.empty()) controller.defaultState = defaultState;
    if (m_nState < 0) {
        const int32_t d = controller.defaultState.empty() ? (controller.states.empty() ? -1 : 0)
                                                          : FindState(controller.defaultState);
        if (d >= 0) Enter(d, 0);
    }
}

void Animator::Update() { Advance(GetWorld().DeltaTime()); }

int32_t Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < controller.states.size(); ++i)
        if (controller.states[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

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
    if (std::find(m_triggers.begin(), m_triggers.end(), name) == m_triggers.end()) m_triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(m_triggers, name); }

void Animator::SetFloat(std::string_view name, float value) {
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
    return 0;
}

const std::string& Animator::CurrentState() const {
    return m_nState >= 0 ? controller.states[static_cast<size_t>(m_nState)].name : g_none;
}

const ST_AnimatorState* Animator::State() const {
    return m_nState >= 0 ? &controller.states[static_cast<size_t>(m_nState)] : nullptr;
}

bool Animator::TakeTransition() {
    const std::string& current = CurrentState();
    for (const ST_AnimatorTransition& t : controller.transitions) {
        if (!t.from.empty() && t.from != current) continue;
        if (t.from.empty() && t.to == current && t.condition != EN_ANIM_CONDITION::Trigger) continue;
        bool holds = false;
        switch (t.condition) {
            case EN_ANIM_CONDITION::Trigger: {
                auto it = std::find(m_triggers.begin(), m_triggers.end(), t.parameter);
                holds = it != m_triggers.end();
                if (holds) m_triggers.erase(it);  // a trigger is spent by the transition it fires
                break;
            }
            case EN_ANIM_CONDITION::FloatGreater: holds = GetFloat(t.parameter) > t.threshold; break;
            case EN_ANIM_CONDITION::FloatLess: holds = GetFloat(t.parameter) < t.threshold; break;
            case EN_ANIM_CONDITION::ExitTime: holds = m_fNormalizedTime >= t.threshold; break;
        }
        if (!holds) continue;
        const int32_t to = FindState(t.to);
        if (to < 0) continue;
        Enter(to, 0);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (const ST_AnimatorState* s = State()) {
        const float len = s->length > 0 ? s->length : 1.0f;
        m_fNormalizedTime += seconds * speed * s->speed / len;
        if (!s->loop) m_fNormalizedTime = std::min(m_fNormalizedTime, 1.0f);
    }
    // One transition per advance, as one frame of the state machine.
    TakeTransition();
}

}  // namespace platform
