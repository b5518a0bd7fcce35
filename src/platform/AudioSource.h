#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace platform {

// A sound emitter: which clip, whether it plays, loops and how loud. The audio back end
// reads this state; `playCount` lets it see a restart of a clip that was already playing.
class AudioSource : public Component {
public:
    std::string clipPath;
    bool loop = false;
    float volume = 1.0f;
    bool playOnStart = false;

    void Play() {
        m_bPlaying = !clipPath.empty();
        if (m_bPlaying) ++m_uPlayCount;
    }
    void Stop() { m_bPlaying = false; }
    bool IsPlaying() const { return m_bPlaying; }
    uint32_t PlayCount() const { return m_uPlayCount; }
    // The back end reports the end of a clip that does not loop.
    void OnClipEnded() {
        if (!loop) m_bPlaying = false;
    }

protected:
    void Start() override {
        if (playOnStart) Play();
    }

private:
    bool m_bPlaying = false;
    uint32_t m_uPlayCount = 0;
};

}  // namespace platform
