// One steady frame of the game screen in the client's own first scene with its panels open
// (status, mini-map frame, ticker, a full chat log, the bag with 20 icons, the chest, the
// sheet with its board, the skill panel and the item popup): the world's frame with its fixed
// step and the drawing through the scene view, headless, against the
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
#include "platform/content/Resources.h"
#include "ui/UiHanhTrangDef.h"
#include "ui/UiTTCVNhanDuoc.h"
#include "ui/UiTTTTKenhChat.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using benchsupport::Copy;
using benchsupport::g_recording;

namespace {

struct Bench {
    Bench() {
        std::filesystem::remove_all(Folder());
        // No update server answers: the update ends at once and the game screen is shown by hand.
        client = std::make_unique<testsupport::FirstScene>(
            testsupport::FirstScene::ST_Config{"http://127.0.0.1:1/", 1, Folder() / "data", Folder() / "keys"});
        if (!client->Loaded()) return;
        client->RunUntil([&] { return client->Find("UiCapNhap/ThongBao1")->ActiveSelf(); });
        MainPlayer* player = client->world->FindWithTag("MainPlayer")->GetComponent<MainPlayer>();
        platform::GameObject* goNpc = client->world->CreateObject("Npc");
        Npc* npc = goNpc->AddComponent<Npc>();
        npc->m_strName = "ThuyTien";
        npc->m_nLevel = 40;
        npc->m_nCurrentLifeMax = 900;
        npc->m_nCurrentManaMax = 300;
        player->m_goNpc = goNpc;
        player->m_ilItemList.m_nMoneyEquipment = 1234567;
        client->ui->GetComponent<MainUi>()->ActiveChildByName("UiGame");
        for (const char* path :
             {"UiGame/UiHanhTrang", "UiGame/UiRuongChua", "UiGame/UiNhanVat", "UiGame/UiNhanVat/UiNVBangTang",
              "UiGame/UiTTTTKenhChat", "UiGame/UiKyNang", "UiGame/UiTuongTac/UiTTVatPham"})
            client->Find(path)->SetActive(true);
        const auto icon =
            platform::Resources::LoadTemplate(std::string(UiHanhTrangDef::RS_PREFAB_HANHTRANG_CHUADO_FOLDER) +
                                              std::string(UiHanhTrangDef::RS_PREFAB_HANHTRANG_VATPHAM_GAMEOBJECT));
        platform::GameObject* bag = client->Find("UiGame/UiHanhTrang/UiHTChuaDo");
        for (int i = 0; icon && i < 20; ++i) {
            platform::GameObject* go = client->world->Instantiate(*icon, bag);
            go->SetLocalPosition(
                platform::Vec3{static_cast<float>(UiHanhTrangDef::POSITION_HANHTRANG_CHUADO_ITEM_START_X +
                                                  (i % 5) * UiHanhTrangDef::DISTANCE_HANHTRANG_CHUADO_ITEM_NEXT_X),
                               static_cast<float>(UiHanhTrangDef::POSITION_HANHTRANG_CHUADO_ITEM_START_Y -
                                                  (i / 5) * UiHanhTrangDef::DISTANCE_HANHTRANG_CHUADO_ITEM_NEXT_Y),
                               0});
        }
        client->Frames(3);
        UiTTTTKenhChat* chat = client->Get<UiTTTTKenhChat>("UiGame/UiTTTTKenhChat");
        for (int i = 0; i < 60; ++i) chat->ThemNhanGuiTin(i % 2, u"An", u"xin ch\u00e0o <b>c\u1ea3 nh\u00e0</b>");
        UiTTCVNhanDuoc* ticker = client->Get<UiTTCVNhanDuoc>("UiGame/UiTTCVNhanDuoc");
        for (int i = 0; i < 4; ++i) ticker->ThemThongTinNhanDuoc("Kinh nghi\xd6m +120");
        // Past the ticker's animations, the first windows of the overlay and every glyph's first
        // drawing; from here the values stand still, as between two changes in play.
        client->Frames(90);
        Record();
    }
    ~Bench() {
        client.reset();
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }
    static std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / "game_panels_bench"; }

    void Record() {
        std::vector<Copy> copies;
        g_recording = &copies;
        client->Frame();
        g_recording = nullptr;
        bare = std::move(copies);
    }
    void Frame() { client->Frame(); }
    void BareFrame() {
        platform::RenderTarget& target = *client->target;
        target.BeginFrame(platform::Color{0, 0, 0, 1});
        benchsupport::Replay(target.NativeRenderer(), bare);
        target.EndFrame();
    }
    // The baseline is only fair when it draws exactly the frame the view draws; the frame-rate
    // overlay's label may change, so both are drawn from the same frame.
    bool SamePixels() {
        std::vector<uint8_t> a, b;
        Record();
        client->target->ReadPixels(a);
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

void BM_GamePanelsFrame(benchmark::State& state) { benchscene::TimeSceneFrame(state, TheBench()); }
BENCHMARK(BM_GamePanelsFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
