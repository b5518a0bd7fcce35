#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"
#include "platform/sdl/AudioPlayer.h"

namespace platform {

class AudioSource;

// Plays what the audio sources of the shown objects ask for: each playing source gets a
// channel of the player while it plays, its clip loaded once by resource path (".ogg", then
// ".wav"). A source that stops, goes out of view or is destroyed has its channel stopped; a
// clip that ends is reported back to its source.
class AudioBinding {
public:
    explicit AudioBinding(AudioPlayer& player);
    ~AudioBinding();
    AudioBinding(const AudioBinding&) = delete;
    AudioBinding& operator=(const AudioBinding&) = delete;

    // The sources seen this frame (the view collects them).
    void Sync(std::span<AudioSource* const> sources);
    AudioClipHandle Clip(std::string_view path);
    size_t Playing() const;

private:
    struct Channel {
        Ref<AudioSource> source;
        uint32_t playCount = 0;
        bool seen = false;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    int ChannelOf(const AudioSource* source) const;
    int FreeChannel() const;

    AudioPlayer& m_player;
    std::vector<Channel> m_channels;
    std::unordered_map<std::string, AudioClipHandle, Hash, std::equal_to<>> m_clips;
};

}  // namespace platform
