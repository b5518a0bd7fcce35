/*
 * Plays clips on the numbered sources of AudioPlayer and checks that bad data and bad source
 * numbers are refused with a log entry. Wav builds a complete sound file in memory, so no files
 * are needed. Both tests stop at once if the audio output did not open.
 */
#include "platform/sdl/AudioPlayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/Log.h"

using platform::AudioPlayer;

namespace {

// A mono 16-bit PCM WAV of n silent samples at 22050 Hz.
std::vector<uint8_t> Wav(uint32_t samples) {
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    // Shifts out the low byte first, as WAV files need, whatever the byte order of the machine.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    // Bytes per second, 22050 samples of 2 bytes; it must follow the rate and the sample size.
    put32(44100);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

}  // namespace

TEST(AudioPlayer, PlaysStopsAndLoopsHeadless) {
    AudioPlayer audio;
    ASSERT_TRUE(audio.IsOpen());
    // One second of sound, long enough that the unlooped source 1 is still playing when it is
    // checked.
    const auto clip = audio.LoadClip(Wav(22050));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(audio.Play(0, clip, true));
    EXPECT_TRUE(audio.IsPlaying(0));
    audio.SetVolume(0, 0.5f);
    EXPECT_TRUE(audio.Play(1, clip, false));
    audio.Stop(0);
    EXPECT_FALSE(audio.IsPlaying(0));
    EXPECT_TRUE(audio.IsPlaying(1));
    audio.ReleaseClip(clip);
    EXPECT_FALSE(audio.IsPlaying(1));  // a released clip is no longer played by anyone
    EXPECT_FALSE(audio.Play(1, clip, false));
}

TEST(AudioPlayer, BadClipsAndSourcesFailClosed) {
    AudioPlayer audio;
    ASSERT_TRUE(audio.IsOpen());
    platform::LogCapture log;
    const std::vector<uint8_t> junk{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    EXPECT_FALSE(audio.LoadClip(junk));
    EXPECT_FALSE(audio.LoadClip({}));
    EXPECT_TRUE(log.ContainsText("Loi AudioPlayer LoadClip"));
    auto wav = Wav(100);
    // The format data runs from byte 20 to 36, so 30 bytes end inside it.
    wav.resize(30);  // cut inside the format chunk
    EXPECT_FALSE(audio.LoadClip(wav));
    const auto clip = audio.LoadClip(Wav(100));
    // The clip is good, so the refusal comes from the source number; the last valid one is
    // kMaxSources - 1.
    EXPECT_FALSE(audio.Play(AudioPlayer::kMaxSources, clip, false));
    EXPECT_FALSE(audio.Play(-1, clip, false));
    EXPECT_TRUE(log.Contains("Loi AudioPlayer Play source 32"));
    // Nothing is asserted for these two calls; they only have to return normally.
    audio.SetVolume(3, std::numeric_limits<float>::quiet_NaN());
    audio.Stop(5);
}
