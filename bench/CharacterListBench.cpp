// One steady frame of the character list in the client's own first scene (three models, one
// of them animating its glow, their cards, the background, the labels and the frame-rate
// overlay): the world's frame and the drawing through the scene view, headless, against the
// bare SDL texture copies of that same frame replayed in the same run. The copies are taken
// from the frame itself, by standing in for SDL's copy calls while one frame is drawn, so the
// baseline draws exactly its pixels. The counter "ratio" is frame / bare copies;
// "allocs_per_frame" counts the heap allocations of one steady frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "BareCopies.h"
#include "common/AllocationCounter.h"
#include "common/SdlCopyRecorder.h"
#include "support/FirstScene.h"
#include "ui/MainUi.h"
#include "ui/UiLogin.h"
#include "ui/UiThanhCong.h"

using benchsupport::Copy;
using benchsupport::g_recording;

namespace {

struct Bench {
    Bench() {
        std::filesystem::remove_all(Folder());
        // No update server answers: the update ends at once and the list is shown by hand.
        client = std::make_unique<testsupport::FirstScene>(
            testsupport::FirstScene::ST_Config{"http://127.0.0.1:1/", 1, Folder() / "data", Folder() / "keys"});
        if (!client->Loaded()) return;
        client->RunUntil([&] { return client->Find("UiCapNhap/ThongBao1")->ActiveSelf(); });
        client->ui->GetComponent<MainUi>()->ActiveChildByName("UiLogin");
        client->Get<UiLogin>("UiLogin")->ActiveChildByName("UiThanhCong");
        client->Get<UiThanhCong>("UiLogin/UiThanhCong")
            ->AddListNhanVat(3,
                             {"Ti\xaauDao", "KiemKhach",
                              "Ng\xe4"
                              "cNu"},
                             {3, 0, 2}, {0, 0, 1}, {12, 45, 99});
        // Past the first windows of the overlay and every glyph's first drawing.
        client->Frames(90);
        std::vector<Copy> copies;
        g_recording = &copies;
        client->Frame();
        g_recording = nullptr;
        bare = std::move(copies);
    }
    ~Bench() {
        client.reset();
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }
    static std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / "character_list_bench"; }

    void Frame() { client->Frame(); }
    void BareFrame() {
        platform::RenderTarget& target = *client->target;
        target.BeginFrame(platform::Color{0, 0, 0, 1});
        benchsupport::Replay(target.NativeRenderer(), bare);
        target.EndFrame();
    }
    // The baseline is only fair when it draws exactly the frame the view draws; the glow's
    // animation moves on, so both are drawn at the same animation time.
    bool SamePixels() {
        std::vector<uint8_t> a, b;
        client->Frame();
        std::vector<Copy> copies;
        g_recording = &copies;
        client->Frame();
        g_recording = nullptr;
        client->target->ReadPixels(a);
        bare = std::move(copies);
        BareFrame();
        client->target->ReadPixels(b);
        return !a.empty() && a == b;
    }

    std::unique_ptr<testsupport::FirstScene> client;
    std::vector<Copy> bare;
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

void BM_CharacterListFrame(benchmark::State& state) { benchscene::TimeSceneFrame(state, TheBench()); }
BENCHMARK(BM_CharacterListFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
