// Runs the real client binary the way a user does, headless, and reads what it shows, says
// and returns.
//
// The golden picture tests/app/golden/first_scene.png is the first scene of the asset folder
// the build makes from content/, after kFrames frames: the update screen with its interrupted
// box, as no update server answers at the scene's address. A change to that scene (or to how it is drawn) changes the
// picture: make the new golden in the same commit, by running this test once with CLIENT_UPDATE_GOLDEN=1
//     CLIENT_UPDATE_GOLDEN=1 ctest --preset default -R ClientRun.FirstSceneLooksAsItDid
// and looking at the new file before committing it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/TextureData.h"
#include "platform/sdl/PngDecoder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 30;
// Text is drawn antialiased by the font library: a few levels of difference between its
// builds are not a change of the scene.
constexpr int kTolerance = 4;

struct ST_RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::shared_ptr<platform::TextureData> ReadPng(const fs::path& file) {
    const std::string bytes = ReadText(file);
    return platform::PngDecoder::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                        file.string());
}

class ClientRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("client_run_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // The client with its own data folder, bounded in time so a hang fails the test rather
    // than stalling the suite.
    ST_RunResult Run(const std::vector<std::string>& args, const std::string& limit = "timeout 120") const {
        std::string command = limit + " " + Quoted(CLIENT_BINARY) + " --data " + Quoted((m_root / "data").string());
        for (const std::string& a : args) command += " " + Quoted(a);
        command += " >" + Quoted((m_root / "out.txt").string()) + " 2>" + Quoted((m_root / "err.txt").string());
        const int status = std::system(command.c_str());
        ST_RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadText(m_root / "out.txt");
        r.err = ReadText(m_root / "err.txt");
        return r;
    }

    // An asset folder beside the real one whose first scene is refused.
    fs::path BrokenAssets() const {
        const fs::path assets = m_root / "assets";
        fs::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes" / "scenes.json") << R"({ "scenes": ["Broken", "Load"] })";
        std::ofstream(assets / "scenes" / "Broken.json")
            << R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })";
        std::ofstream(assets / "scenes" / "Load.json") << R"({ "objects": [] })";
        return assets;
    }

    // The asset folder the build makes from content/.
    static std::string Content() { return std::string(CLIENT_ASSETS_DIR); }

    fs::path m_root;
};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST_F(ClientRun, FirstSceneLooksAsItDid) {
    const fs::path shot = m_root / "shot.png";
    const ST_RunResult r =
        Run({"--headless", "--frames", std::to_string(kFrames), "--assets", Content(), "--screenshot", shot.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.err, "Headless run of " + std::to_string(kFrames) + " frames"), 1u) << r.err;
    const fs::path golden = fs::path(CLIENT_SOURCE_DIR) / "tests/app/golden/first_scene.png";
    if (std::getenv("CLIENT_UPDATE_GOLDEN")) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote a new golden picture " << golden.string();
    }
    const auto want = ReadPng(golden);
    const auto got = ReadPng(shot);
    ASSERT_TRUE(want) << "no golden picture " << golden.string() << " (see the top of this file)";
    ASSERT_TRUE(got);
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);
    size_t off = 0;
    size_t first = got->rgba.size();
    for (size_t i = 0; i < got->rgba.size() && i < want->rgba.size(); ++i) {
        if (std::abs(int(got->rgba[i]) - int(want->rgba[i])) <= kTolerance) continue;
        ++off;
        first = std::min(first, i);
    }
    if (off > 0) {
        const fs::path kept = fs::path(testing::TempDir()) / "first_scene_actual.png";
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
        const size_t pixel = first / 4;
        ADD_FAILURE() << off << " channel values differ by more than " << kTolerance << ", the first at x "
                      << pixel % size_t(got->width) << " y " << pixel / size_t(got->width) << "; this run's picture is "
                      << kept.string();
    }
}

// What a user meets when a run cannot go as asked: a non-zero exit and a line with the cause.
TEST_F(ClientRun, ARunThatCannotGoAsAskedFailsWithItsCause) {
    const std::string content = Content();
    const std::string broken = BrokenAssets().string();
    const std::string noFolder = (m_root / "no" / "such" / "folder" / "shot.png").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string line;  // on stderr
    };
    const Case cases[] = {
        {{"--headless", "--frames", "2", "--assets", content, "--scene", "Nowhere"},
         1,
         "Loi client: no scene Nowhere in " + content + "/scenes/scenes.json"},
        {{"--headless", "--frames", "2", "--assets", broken},
         1,
         "Loi client: the scene Broken does not load: Broken.json A: unknown type \"Nope\""},
        {{"--headless", "--frames", "2", "--assets", broken, "--scene", "Broken"},
         1,
         "Loi client: the scene Broken does not load: Broken.json A: unknown type \"Nope\""},
        {{"--headless", "--frames", "2", "--assets", content, "--screenshot", noFolder},
         1,
         "Loi RenderTarget WritePng " + noFolder + ": No such file or directory"},
        {{"--headless", "--frames", "2", "--assets", (m_root / "none").string()},
         1,
         "Loi client: no scene to start in " + (m_root / "none" / "scenes").string() + ": no file " +
             (m_root / "none" / "scenes" / "scenes.json").string()},
        {{"--frames", "0"}, 2, "--frames needs a whole number above 0"},
        {{"--window"}, 2, "unknown option --window"},
    };
    for (const Case& c : cases) {
        const ST_RunResult r = Run(c.args);
        std::string args;
        for (const std::string& a : c.args) args += " " + a;
        EXPECT_EQ(r.exitCode, c.exitCode) << args << "\n" << r.err;
        EXPECT_EQ(Count(r.err, c.line + "\n"), 1u) << args << "\n" << r.err;
    }
    EXPECT_FALSE(fs::exists(noFolder));
}

// Without a frame count a headless run goes on until it is stopped, and says so: a user who
// sees nothing on screen learns how it ends.
TEST_F(ClientRun, AnUncountedHeadlessRunSaysItRunsUntilStoppedAndStopsOnSigterm) {
    const ST_RunResult r = Run({"--headless", "--assets", Content()}, "timeout --preserve-status -s TERM 3");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.err, "Headless run until stopped (Ctrl+C or SIGTERM)\n"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "Stop client after "), 1u) << r.err;
}

TEST_F(ClientRun, HelpPrintsTheOptionsAndRunsNothing) {
    const ST_RunResult r = Run({"--help"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("usage: client ", 0), 0u) << r.out;
    for (const char* option :
         {"--assets DIR", "--data DIR", "--headless", "--frames N", "--screenshot PATH", "--scene NAME", "--help"})
        EXPECT_NE(r.out.find("\n  " + std::string(option)), std::string::npos) << option << "\n" << r.out;
    EXPECT_EQ(r.err.find("Start client"), std::string::npos) << r.err;
}

}  // namespace
