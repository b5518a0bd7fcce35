/*
 * Plays sound clips through SDL_mixer, using each source number directly as a mixer channel.
 * Loading stores a chunk in m_clips under a new id; Play looks the id up and notes it in
 * m_playing, where ReleaseClip finds the channels to stop. If the audio device does not open,
 * m_open stays false and loading and playing do nothing, while SetVolume still remembers its
 * value.
 */
#include "platform/sdl/AudioPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/sdl/SdlRuntime.h"

namespace platform {

AudioPlayer::AudioPlayer() {
    m_volume.fill(MIX_MAX_VOLUME);
    SdlRuntime::Init(false);
    if (!SdlRuntime::InitAudio()) return;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Line("Loi AudioPlayer OpenAudio ", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kMaxSources);
    m_open = true;
}

AudioPlayer::~AudioPlayer() {
    if (!m_open) return;
    // -1 means every channel. Halting first keeps the mixer from reading chunks that are freed
    // next.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : m_clips) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

AudioClipHandle AudioPlayer::Adopt(Mix_Chunk* chunk, const char* what) {
    if (!chunk) {
        Log::Line("Loi AudioPlayer ", what, " ", Mix_GetError());
        return {};
    }
    const uint32_t id = m_nextId++;
    m_clips.emplace(id, chunk);
    return AudioClipHandle{id};
}

AudioClipHandle AudioPlayer::LoadClip(std::span<const uint8_t> bytes) {
    if (!m_open) return {};
    // SDL takes the size as an int, so a larger buffer is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Line("Loi AudioPlayer LoadClip size ", bytes.size());
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw itself, also on failure. The chunk holds its own decoded
    // audio, so the caller's bytes are not needed afterwards.
    return Adopt(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr, "LoadClip");
}

AudioClipHandle AudioPlayer::LoadClipFile(const std::filesystem::path& path) {
    if (!m_open) return {};
    return Adopt(Mix_LoadWAV(path.string().c_str()), "LoadClipFile");
}

void AudioPlayer::ReleaseClip(AudioClipHandle clip) {
    auto it = m_clips.find(clip.id);
    if (it == m_clips.end()) return;
    // m_playing keeps its id after a sound ends by itself, so this may also stop a source that is
    // already silent, which does no harm.
    for (int s = 0; s < kMaxSources; ++s)
        if (m_playing[static_cast<size_t>(s)] == clip.id) Stop(s);
    Mix_FreeChunk(it->second);
    m_clips.erase(it);
}

bool AudioPlayer::ValidSource(int source, const char* what) const {
    if (source >= 0 && source < kMaxSources) return true;
    Log::Line("Loi AudioPlayer ", what, " source ", source);
    return false;
}

bool AudioPlayer::Play(int source, AudioClipHandle clip, bool loop) {
    if (!m_open || !ValidSource(source, "Play")) return false;
    auto it = m_clips.find(clip.id);
    if (it == m_clips.end()) return false;
    Mix_HaltChannel(source);
    // Applies the stored level again, so a volume set before Play holds for the new sound.
    Mix_Volume(source, m_volume[static_cast<size_t>(source)]);
    // The loop count is the number of repeats: -1 goes on without end, 0 plays once.
    if (Mix_PlayChannel(source, it->second, loop ? -1 : 0) < 0) {
        Log::Line("Loi AudioPlayer Play ", Mix_GetError());
        return false;
    }
    m_playing[static_cast<size_t>(source)] = clip.id;
    return true;
}

void AudioPlayer::Stop(int source) {
    if (!m_open || !ValidSource(source, "Stop")) return;
    Mix_HaltChannel(source);
    m_playing[static_cast<size_t>(source)] = 0;
}

void AudioPlayer::SetVolume(int source, float volume) {
    if (!ValidSource(source, "SetVolume")) return;
    // NaN and infinities become 0 and the rest is clamped to 0..1. With a mixer maximum of 128,
    // 0.3 gives 38.4, stored as 38.
    const float v = std::isfinite(volume) ? (volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume)) : 0.0f;
    m_volume[static_cast<size_t>(source)] = static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
    if (m_open) Mix_Volume(source, m_volume[static_cast<size_t>(source)]);
}

bool AudioPlayer::IsPlaying(int source) const {
    // Tested here without ValidSource, so polling a bad source logs nothing; a -1 passed on would
    // ask the mixer about all channels together.
    if (!m_open || source < 0 || source >= kMaxSources) return false;
    return Mix_Playing(source) != 0;
}

}  // namespace platform
