#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <unordered_map>

struct Mix_Chunk;

namespace platform {

struct AudioClipHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Sound through SDL_mixer: clips decoded from WAV or OGG bytes, played by audio sources that
// the caller names by id. Without a sound card (or headless, on the dummy driver) the player
// still opens; when even that fails it stays silent, logs once, and every call is harmless.
class AudioPlayer {
public:
    static constexpr int kMaxSources = 32;

    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool IsOpen() const { return m_open; }

    AudioClipHandle LoadClip(std::span<const uint8_t> bytes);
    AudioClipHandle LoadClipFile(const std::filesystem::path& path);
    // Stops every source playing the clip first, so no source plays freed samples.
    void ReleaseClip(AudioClipHandle clip);

    // Sources are 0 .. kMaxSources - 1; one source plays one clip at a time, and a new Play
    // replaces what it played.
    bool Play(int source, AudioClipHandle clip, bool loop);
    void Stop(int source);
    // 0..1, kept across plays of the source.
    void SetVolume(int source, float volume);
    bool IsPlaying(int source) const;

private:
    bool ValidSource(int source, const char* what) const;
    AudioClipHandle Adopt(Mix_Chunk* chunk, const char* what);

    bool m_open = false;
    std::unordered_map<uint32_t, Mix_Chunk*> m_clips;
    std::array<uint32_t, kMaxSources> m_playing{};
    std::array<int, kMaxSources> m_volume{};
    uint32_t m_nextId = 1;
};

}  // namespace platform
