/*
 * Keeps a fixed table of channels in step with the sources passed to Sync. A call clears the seen
 * marks, then stops, keeps or starts a channel for each source given, and finally silences
 * channels whose source was not given or no longer exists. Clips are cached by path and stay
 * loaded until the binding is destroyed.
 */
#include "platform/view/AudioBinding.h"

#include <algorithm>
#include <filesystem>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/content/Resources.h"

namespace platform {

// The table never changes size, so an index into it is also the player's channel number.
AudioBinding::AudioBinding(AudioPlayer& player) : m_player(player), m_channels(AudioPlayer::kMaxSources) {}

AudioBinding::~AudioBinding() {
    // Channels are stopped first so that no clip is released while it plays.
    for (int i = 0; i < AudioPlayer::kMaxSources; ++i) m_player.Stop(i);
    for (auto& [path, clip] : m_clips) m_player.ReleaseClip(clip);
}

AudioClipHandle AudioBinding::Clip(std::string_view path) {
    if (auto it = m_clips.find(path); it != m_clips.end()) return it->second;
    AudioClipHandle clip;
    for (const char* ext : {".ogg", ".wav"}) {
        const auto file = Resources::Resolve(path, ext);
        std::error_code ec;
        if (file && std::filesystem::is_regular_file(*file, ec)) {
            clip = m_player.LoadClipFile(*file);
            // The first file that exists decides: if an .ogg fails to load, the .wav is not tried,
            // but the resource loader below still is.
            break;
        }
    }
    if (!clip) {
        // Clips packed in bundles come through the resource loader as bytes.
        if (auto asset = Resources::Load(path, EN_ASSET_KIND::AudioClip); asset && asset->Audio())
            clip = m_player.LoadClip(asset->Audio()->bytes);
    }
    if (!clip) Log::Line("Loi Audio clip ", path, ": not found");
    m_clips.emplace(std::string(path), clip);  // a missing clip is not looked for again
    return clip;
}

// Returns -1 when the source holds no channel.
int AudioBinding::ChannelOf(const AudioSource* source) const {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].source.Get() == source) return static_cast<int>(i);
    return -1;
}

int AudioBinding::FreeChannel() const {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (!m_channels[i].source) return static_cast<int>(i);
    return -1;
}

void AudioBinding::Sync(std::span<AudioSource* const> sources) {
    for (Channel& c : m_channels) c.seen = false;
    for (AudioSource* s : sources) {
        int ch = ChannelOf(s);
        if (!s->IsPlaying()) {
            if (ch >= 0) {
                m_player.Stop(ch);
                m_channels[static_cast<size_t>(ch)].source.Reset();
            }
            continue;
        }
        if (ch >= 0) {
            Channel& c = m_channels[static_cast<size_t>(ch)];
            c.seen = true;
            m_player.SetVolume(ch, s->volume);
            // An unchanged count means the same playback as last time. A changed one means the
            // source was started again, so the code falls through and plays anew on the same
            // channel.
            if (c.playCount == s->PlayCount()) {
                if (!m_player.IsPlaying(ch)) {
                    // The clip ran out: a looping source would still be playing.
                    m_channels[static_cast<size_t>(ch)].source.Reset();
                    s->OnClipEnded();
                }
                continue;
            }
        } else {
            ch = FreeChannel();
            // It holds no channel, so the next Sync tries again if it is still playing.
            if (ch < 0) continue;  // every channel is busy; the source stays silent
        }
        Channel& c = m_channels[static_cast<size_t>(ch)];
        c.source = s;
        c.playCount = s->PlayCount();
        c.seen = true;
        const AudioClipHandle clip = Clip(s->clipPath);
        m_player.SetVolume(ch, s->volume);
        if (!clip || !m_player.Play(ch, clip, s->loop)) {
            c.source.Reset();
            s->OnClipEnded();
            // Without this, a source still playing after the report would be tried again on every
            // Sync.
            if (s->IsPlaying()) s->Stop();
        }
    }
    // Bound but unseen means the source was not among those given this time.
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].source && !m_channels[i].seen) {
            m_player.Stop(static_cast<int>(i));
            m_channels[i].source.Reset();
        }
    // A channel whose source was destroyed reads as none; make sure it is silent.
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (!m_channels[i].source && m_player.IsPlaying(static_cast<int>(i))) m_player.Stop(static_cast<int>(i));
}

// Counts channels bound to a source, without asking the player.
size_t AudioBinding::Playing() const {
    return static_cast<size_t>(std::count_if(m_channels.begin(), m_channels.end(),
                                             [](const Channel& c) { return static_cast<bool>(c.source); }));
}

}  // namespace platform
