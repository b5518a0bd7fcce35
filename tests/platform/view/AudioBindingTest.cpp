/*
 * Plays AudioSource components through a view and an AudioBinding on an AudioPlayer, using WAV
 * files written at set-up. Step is the path of one frame: the world runs and is drawn, then Sync
 * takes the view's sources and brings the player in line with them. A Play or Stop on a source
 * therefore reaches the player at the next Step, and a sound that has run out is reported back to
 * its source the same way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ViewFixture.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/view/AudioBinding.h"

using namespace platform;

namespace {

// A mono 16-bit PCM WAV of n silent samples at 22050 Hz.
void WriteWav(const std::filesystem::path& file, uint32_t samples) {
    std::vector<uint8_t> out;
    out.reserve(44 + size_t{samples} * 2);
    auto put32 = [&](uint32_t v) {
        // Low byte first on every host, as WAV wants it: 22050 is 0x5622 and goes out as 22 56 00
        // 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Copies the four characters and leaves out the literal's closing zero.
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size does not count its own tag and size field: 44 - 8 = 36 header bytes, plus two
    // bytes for each sample.
    put32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // A format block of 16 bytes: PCM, one channel, 22050 samples and so 44100 bytes a second, two
    // bytes a sample, 16 bits.
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    tag("data");
    put32(samples * 2);
    out.resize(out.size() + samples * 2, 0);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

}  // namespace

class AudioThroughView : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        std::filesystem::create_directories(root / "Sound");
        // Four seconds of sound, against about 3 ms for the 64 samples of the other file, which
        // can run out while a test waits.
        WriteWav(root / "Sound" / "long.wav", 22050 * 4);
        WriteWav(root / "Sound" / "blip.wav", 64);
        binding = std::make_unique<AudioBinding>(player);
    }
    void TearDown() override {
        // Goes before the base tears down, in the reverse order of SetUp.
        binding.reset();
        ViewTest::TearDown();
    }
    void Step(float dt = 1.0f / 60.0f) {
        Frame(dt);
        binding->Sync(view->AudioSources());
    }

    // Declared before binding, which is built on it, so it is also destroyed after it.
    AudioPlayer player;
    std::unique_ptr<AudioBinding> binding;
};

TEST_F(AudioThroughView, SourcesPlayStopAndReportTheirEnd) {
    ASSERT_TRUE(player.IsOpen());
    Load(R"({ "objects": [
      { "name": "Music", "components": [ { "type": "AudioSource", "clip": "Sound/long", "loop": true, "playOnStart": true } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Click", "components": [ { "type": "AudioSource", "clip": "Sound/blip" } ] } ] } ] })");
    AudioSource* music = world.Find("Music")->GetComponent<AudioSource>();
    AudioSource* click = world.Find("Canvas/Click")->GetComponent<AudioSource>();
    Step();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(binding->Playing(), 1u);

    click->Play();
    Step();
    EXPECT_EQ(binding->Playing(), 2u);
    // The short clip runs out on the dummy driver; its source hears of it.
    for (int i = 0; i < 50 && click->IsPlaying(); ++i) {
        // At most 50 waits of 10 ms, so a sound that never ends fails the check below instead of
        // hanging the test.
        SDL_Delay(10);
        Step();
    }
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());

    music->Stop();
    Step();
    EXPECT_EQ(binding->Playing(), 0u);
    EXPECT_FALSE(player.IsPlaying(0));

    // Hiding a playing source silences it.
    music->Play();
    Step();
    EXPECT_EQ(binding->Playing(), 1u);
    // Stop is not called: an inactive object must be enough for the next Sync to end the sound.
    world.Find("Music")->SetActive(false);
    Step();
    EXPECT_EQ(binding->Playing(), 0u);
}

TEST_F(AudioThroughView, MissingClipLogsOnceAndStopsTheSource) {
    LogCapture log;
    Load(
        R"({ "objects": [ { "name": "S", "components": [ { "type": "AudioSource", "clip": "Sound/none", "playOnStart": true } ] } ] })");
    Step();
    AudioSource* s = world.Find("S")->GetComponent<AudioSource>();
    EXPECT_FALSE(s->IsPlaying());
    // Playing the same missing clip again must not add a second log line.
    s->Play();
    Step();
    EXPECT_EQ(log.Count("Loi Audio clip Sound/none: not found"), 1u);
    EXPECT_EQ(binding->Playing(), 0u);
}
