#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vector.h"

namespace platform {

// One state of layer 0: a clip of `length` seconds played at `speed`. A clip with frames is a
// sequence of sprites (resource paths) shown at `frameRate` a second, and then lasts as long
// as its frames do. The view resolves the paths into `frameSprites` once.
struct ST_AnimatorState {
    std::string name;
    std::string clip;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = true;
    std::vector<std::string> frames{};
    float frameRate = 10.0f;
    std::vector<Sprite> frameSprites{};
    // Property tracks over one play of the state: the shown graphic's alpha is multiplied by
    // a value from `alphaFrom` to `alphaTo`, and its position moved by one from `offsetFrom`
    // to `offsetTo`. A state without a track leaves that property alone.
    bool hasAlpha = false;
    float alphaFrom = 1.0f;
    float alphaTo = 1.0f;
    bool hasOffset = false;
    Vec2 offsetFrom{};
    Vec2 offsetTo{};
};

enum class EN_ANIM_CONDITION : uint8_t { Trigger, FloatGreater, FloatLess, ExitTime };

// A transition from a state (empty: from any state) to another when its condition holds.
struct ST_AnimatorTransition {
    std::string from;
    std::string to;
    EN_ANIM_CONDITION condition = EN_ANIM_CONDITION::Trigger;
    std::string parameter;
    float threshold = 0;  // the float's bound, or the normalized time of an exit-time transition
};

struct ST_AnimatorController {
    std::vector<ST_AnimatorState> states;
    std::vector<ST_AnimatorTransition> transitions;
    std::string defaultState;
};

// The animation state of an object as data: the current named state on layer 0 and its
// normalized time (0 at the start, 1 at the end of one play; a looping state keeps counting,
// so the whole part is the number of loops done). The renderer shows the clip frame for it.
class Animator : public Component {
public:
    ST_AnimatorController controller;
    std::string controllerPath;
    // Scene shorthand for a controller without transitions: state names and lengths.
    std::vector<std::string> stateNames;
    std::vector<float> stateLengths;
    // Per state in the order of `stateNames`: its frames as "path,path,..." and its rate.
    std::vector<std::string> stateFrames;
    std::vector<float> stateFrameRates;
    // Per state in the order of `stateNames`: [from, to] of its alpha track and
    // [from x, from y, to x, to y] of its offset track; an empty row is no track.
    std::vector<std::vector<float>> stateAlphas;
    std::vector<std::vector<float>> stateOffsets;
    // Transitions as "From>To:trigger", "From>To:param>0.5", "From>To:param<0.5" or
    // "From>To@0.9" (exit time); From "*" is any state.
    std::vector<std::string> transitionTexts;
    std::string defaultState;
    float speed = 1.0f;

    void Play(std::string_view state, float normalizedTime = 0);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether a trigger is set and not yet spent by a transition.
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Every SetFloat so far, also those that wrote the value already held: a game rule that
    // writes a parameter only when it changes can be checked by it.
    uint32_t FloatWriteCount() const { return m_uFloatWrites; }

    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    float NormalizedTime() const { return m_fNormalizedTime; }
    const ST_AnimatorState* State() const;
    ST_AnimatorState* State() { return const_cast<ST_AnimatorState*>(static_cast<const Animator*>(this)->State()); }

    // Moves the current state on by that much time and takes any transition that holds.
    void Advance(float seconds);
    // The clip frame the current state shows now; -1 when it has no frames.
    int32_t CurrentFrame() const;
    // The current state's tracks now: 1 and no offset where it has none.
    float Alpha() const;
    Vec2 Offset() const;

    // Reads one transition text of the scene shorthand; false for a malformed one.
    static bool ParseTransition(std::string_view text, ST_AnimatorTransition& out);

protected:
    void Create() override;
    void Update() override;

private:
    int32_t FindState(std::string_view name) const;
    void Enter(int32_t state, float normalizedTime);
    bool TakeTransition();
    float TrackTime(const ST_AnimatorState& s) const;
    void ReadTracks(size_t index, ST_AnimatorState& s) const;

    int32_t m_nState = -1;
    float m_fNormalizedTime = 0;
    std::vector<std::pair<std::string, float>> m_floats;
    uint32_t m_uFloatWrites = 0;
    std::vector<std::string> m_triggers;
};

}  // namespace platform
