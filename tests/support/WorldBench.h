#pragma once

// The world of the first scene as the map and its owner see it: the world owner with its
// pools made from templates in a resource folder of its own, the own character, the data hub
// (kept inactive, so no content update runs), the interface root with the loading screen, the
// joystick, the camera and the network agent, wired as the scene description wires them, and
// a frame loop of one fixed step per frame. Barrier files and map bundles are made on demand.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

#include "core/MainNetAgent.h"
#include "data/MainData.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ManualClock.h"
#include "platform/SceneDescription.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/BundlePacker.h"
#include "platform/content/DataFolder.h"
#include "platform/content/Resources.h"
#include "skills/Missle.h"
#include "app/GameTypes.h"
#include "ui/MainUi.h"
#include "ui/UiTTDieuKhien.h"
#include "world/MainCamera.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"
#include "world/NpcRes.h"
#include "world/ObjDrop.h"

namespace testsupport {

// Runs an action once, in the next fixed step: server handlers act inside the step, and a
// scene load asked for there takes effect at the end of that frame.
class StepAction : public platform::Component {
public:
    std::function<void()> action;

protected:
    void FixedUpdate() override {
        if (!action) return;
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
    }
};

// A barrier file: the head, then one cell value per cell of the extent (cell(i), 0 unless
// given), then `extra` bytes more (negative: that many fewer).
inline std::vector<uint8_t> BarrierFile(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                        const std::function<int32_t(size_t)>& cell = {}, int64_t extra = 0) {
    std::vector<uint8_t> out;
    auto put = [&out](int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(u >> s));
    };
    for (int32_t v : {id, left, top, right, bottom}) put(v);
    const int64_t w = static_cast<int64_t>(right) - left + 1;
    const int64_t h = static_cast<int64_t>(bottom) - top + 1;
    const int64_t cells = w > 0 && h > 0 && w * h <= 4096 ? w * h * 512 : 0;
    for (int64_t i = 0; i < cells; ++i) put(cell ? cell(static_cast<size_t>(i)) : 0);
    if (extra > 0) out.insert(out.end(), static_cast<size_t>(extra), 0x77);
    if (extra < 0) out.resize(out.size() - std::min(out.size(), static_cast<size_t>(-extra)));
    return out;
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    WriteText(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class WorldBench {
public:
    // A character with its eleven layer renderers and its normal one.
    static constexpr std::string_view NPC_TEMPLATE =
        R"({"objects": [{"name": "Npc", "tag": "Npc", "components": [{"type": "Npc"}, {"type": "NpcRes"},
            {"type": "SortingGroup"}], "children": [
            {"name": "Helm0Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Helm1Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Armor0Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Armor1Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Armor2Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Armor3Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Weapon0Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Weapon1Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Horse0Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Horse1Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Horse2Res", "components": [{"type": "SpriteRenderer"}]},
            {"name": "NormalRes", "components": [{"type": "SpriteRenderer"}]}]}]})";
    // The head display with its named parts, their animator states and two damage numbers.
    static constexpr std::string_view HEAD_TEMPLATE = R"({"objects": [{"name": "UiTTCVNpc",
        "components": [{"type": "UiTTCVNpc"}], "children": [
        {"name": "UiTTCVNTen", "components": [{"type": "Text", "fontSize": 10, "richText": true},
            {"type": "Animator", "states": ["ThongThuongMacDinh", "ThongThuongThuLinh", "ThongThuongHoangKim",
             "ThongThuongSuKien", "NguoiChoiMacDinh", "NguoiChoiBatDau", "NguoiChoiChinhPhai", "NguoiChoiTaPhai",
             "NguoiChoiTrungLap", "NguoiChoiTuDo", "NoiChuyenMacDinh"], "defaultState": "ThongThuongMacDinh"}]},
        {"name": "UiTTCVNNguHanh", "components": [{"type": "Animator",
            "states": ["Kim", "Moc", "Thuy", "Hoa", "Tho"], "defaultState": "Kim"}]},
        {"name": "UiTTCVNSinhLuc", "children": [{"name": "Fill", "components": [{"type": "Image", "filled": true},
            {"type": "Animator", "states": ["Cao", "Trung", "Thap", "DoSat", "ToiDa"], "defaultState": "Cao"}]}]},
        {"name": "UiTTCVNTonThat", "children": [
            {"name": "So0", "components": [{"type": "Text"},
                {"type": "Animator", "states": ["Nghi", "TonThat"], "defaultState": "Nghi"}]},
            {"name": "So1", "components": [{"type": "Text"},
                {"type": "Animator", "states": ["Nghi", "TonThat"], "defaultState": "Nghi"}]}]}]}]})";
    static constexpr std::string_view MISSLE_TEMPLATE =
        R"({"objects": [{"name": "Missle", "components": [{"type": "Missle"}]}]})";
    static constexpr std::string_view OBJDROP_TEMPLATE =
        R"({"objects": [{"name": "ObjDrop", "components": [{"type": "ObjDrop"}, {"type": "ObjDropRes"},
            {"type": "SortingGroup"}], "children": [
            {"name": "ObjDropRes", "components": [{"type": "SpriteRenderer"}]}]}]})";
    static constexpr std::string_view SELECT_TEMPLATE = R"({"objects": [{"name": "Select"}]})";
    static constexpr std::string_view MAP_TEMPLATE =
        R"({"objects": [{"name": "MapWorld", "components": [{"type": "MapWorld"}, {"type": "AudioSource"}]}]})";

    // `prepare` may change the resource folder before the world owner makes its pools.
    explicit WorldBench(const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        RegisterGameTypes(platform::TypeRegistry::Instance());
        std::string pattern = (std::filesystem::temp_directory_path() / "worldbench-XXXXXX").string();
        if (mkdtemp(pattern.data())) root = pattern;
        platform::DataFolder::SetOverride((root / "data").string());
        WriteText(root / "Prefab/Npc/Npc.prefab", NPC_TEMPLATE);
        WriteText(root / "Prefab/Npc/Select.prefab", SELECT_TEMPLATE);
        WriteText(root / "Prefab/Missle/Missle.prefab", MISSLE_TEMPLATE);
        WriteText(root / "Prefab/ObjDrop/ObjDrop.prefab", OBJDROP_TEMPLATE);
        WriteText(root / "Prefab/Map/MapWorld.prefab", MAP_TEMPLATE);
        WriteText(root / "Prefab/Ui/Game/TrungTam/CanhVat/UiTTCVNpc.prefab", HEAD_TEMPLATE);
        if (prepare) prepare(root);
        platform::Resources::SetRoot(root.string());
        world.Scenes().Add("Load", platform::SceneDescription::Parse("Load", std::string_view(R"({"objects": []})")));

        using platform::GameObject;
        auto make = [&](const char* name) {
            GameObject* o = world.CreateObject(name);
            o->SetTag(name);
            o->SetActive(false);  // wired first, created on activation
            return o;
        };
        GameObject* goShell = make("MainCoreShell");
        GameObject* goData = make("MainData");
        GameObject* goPlayer = make("MainPlayer");
        GameObject* goUi = make("MainUi");
        GameObject* goAgent = make("MainNetAgent");
        GameObject* goCamera = make("MainCamera");
        shell = goShell->AddComponent<MainCoreShell>();
        data = goData->AddComponent<MainData>();
        player = goPlayer->AddComponent<MainPlayer>();
        ui = goUi->AddComponent<MainUi>();
        agent = goAgent->AddComponent<MainNetAgent>();
        camera = goCamera->AddComponent<MainCamera>();
        goCamera->AddComponent<platform::Camera>();

        goUpdate = world.CreateObject("UiCapNhap", goUi);
        goLogin = world.CreateObject("UiLogin", goUi);
        goLoad = world.CreateObject("UiLoad", goUi);
        goGame = world.CreateObject("UiGame", goUi);
        goVeThanh = world.CreateObject("UiTTVeThanh", goGame);
        goTrungTam = world.CreateObject("UiTrungTam", goGame);
        goTrungTam->AddComponent<platform::Canvas>();
        goCanhVat = world.CreateObject("UiTTCanhVat", goTrungTam);
        progress = world.CreateObject("UiDLTienDo", goLoad)->AddComponent<platform::Image>();
        joystick = world.CreateObject("UiTTDieuKhien", goGame)->AddComponent<UiTTDieuKhien>();

        ui->m_goUiUpdate = goUpdate;
        ui->m_goUiLogin = goLogin;
        ui->m_goUiTTVeThanh = goVeThanh;
        ui->m_scMainData = data;
        shell->m_scMainUi = ui;
        shell->m_scMainData = data;
        shell->m_iUiDLTienDo = progress;
        shell->m_scMainNetAgent = agent;
        shell->m_scMainPlayer = player;
        shell->m_scUiTTDieuKhien = joystick;
        agent->m_scMainCoreShell = shell;
        agent->m_scMainUi = ui;
        agent->m_scMainPlayer = player;
        camera->m_scMainPlayer = player;
        player->m_scMainCoreShell = shell;
        player->m_scMainNetAgent = agent;
        player->m_scMainData = data;

        // The data hub only lends its tables here; its update never runs. The world owner comes
        // last, as its characters look for the others when its pools are made.
        world.DontDestroyOnLoad(goData);
        for (GameObject* o : {goPlayer, goUi, goAgent, goCamera, goShell}) o->SetActive(true);
        for (const auto& go : shell->m_aGoNpc) {
            if (Npc* npc = go ? go->GetComponent<Npc>() : nullptr) npc->m_scMainData = data;
            if (NpcRes* res = go ? go->GetComponent<NpcRes>() : nullptr) res->m_scMainData = data;
        }
        for (const auto& go : shell->m_aGoMissle)
            if (Missle* missle = go ? go->GetComponent<Missle>() : nullptr) missle->m_scMainData = data;
        // Nor can the attribute describer find the hub by its tag; the tooltips read its table.
        shell->m_mdMagicDesc.m_scMainData = data;
        loop.RunFrame();  // the long-lived objects start, and so survive scene loads
    }

    ~WorldBench() {
        platform::Resources::SetRoot("");
        platform::DataFolder::SetOverride("");
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    WorldBench(const WorldBench&) = delete;
    WorldBench& operator=(const WorldBench&) = delete;

    // A map object as the loader makes it, with the barrier file given, handed to the world
    // owner.
    MapWorld* MakeMap(const std::vector<uint8_t>& barrier, int32_t id = 1) {
        platform::GameObject* go = world.CreateObject("MapWorld");
        go->AddComponent<platform::AudioSource>();
        MapWorld* map = go->AddComponent<MapWorld>();
        map->m_nSubWorldID = id;
        map->LoadMapBarrier(barrier);
        shell->m_scMapWorld = map;
        return map;
    }
    // A map of w x h regions from region (0, 0), every cell free.
    MapWorld* MakeMap(int32_t w, int32_t h) { return MakeMap(BarrierFile(1, 0, 0, w - 1, h - 1)); }

    // The map content the loader reads for a map table row: the scene bundle, the barrier
    // bundle and the music.
    void PackMap(int32_t id, const std::string& file, const std::string& music, const std::vector<uint8_t>& barrier,
                 std::string_view scene = R"({"objects": [{"name": "Ground"}]})") {
        const std::filesystem::path src = root / "src";
        std::filesystem::remove_all(src);
        std::filesystem::create_directories(root / "Scene");
        std::filesystem::create_directories(root / "TextAsset/Map");
        WriteText(src / ("Scene/Map" + file + ".scene"), scene);
        platform::BundlePacker::Pack(src, root / ("Scene/scene_map" + file));
        std::filesystem::remove_all(src);
        WriteBytes(src / ("TextAsset/Map/Barrier" + file + ".bytes"), barrier);
        platform::BundlePacker::Pack(src, root / ("TextAsset/Map/textasset_map_barrier" + file));
        std::filesystem::remove_all(src);
        if (!music.empty())
            WriteText(root / ("Audio/Map/" + music + ".wav"), std::string_view("RIFF\0\0\0\0WAVEfmt ", 16));
        data->m_stMapData.aStMemberMapData.push_back({id, file, music, "Name" + file});
    }

    // One frame, in whose fixed step the action runs.
    void RunInStep(std::function<void()> action) {
        if (!m_step) m_step = agent->gameObject()->AddComponent<StepAction>();
        m_step->action = std::move(action);
        loop.RunFrame();
    }
    // The map loader started as the world-synchronisation handler starts it.
    void StartLoad(int32_t id, uint32_t frame, std::string tong = "", std::string tongBC = "", int32_t tongT = 0,
                   int32_t tongVG = 0, bool checkTong = false) {
        RunInStep(
            [=, this] { agent->StartRoutine(shell->SCIELoadMap(id, frame, tong, tongBC, tongT, tongVG, checkTong)); });
    }
    // Frames until server reading is on again (the loader's end), at most `limit`.
    int RunUntilReading(int limit = 20) {
        int n = 0;
        while (n < limit && !agent->m_bRunReadFromServer) {
            loop.RunFrame();
            ++n;
        }
        return n;
    }

    // The own character: a pooled character the server has named, counted on the grid.
    Npc* MakeOwn(int32_t x, int32_t y) {
        platform::GameObject* go = shell->AddNpc(0, x, y);
        player->m_goNpc = go;
        return go ? go->GetComponent<Npc>() : nullptr;
    }
    Npc* AddNpc(int32_t x, int32_t y) {
        platform::GameObject* go = shell->AddNpc(0, x, y);
        return go ? go->GetComponent<Npc>() : nullptr;
    }

    std::string ShownScreen() const {
        std::string shown;
        for (platform::GameObject* child : ui->gameObject()->Children())
            if (child->ActiveSelf()) shown += (shown.empty() ? "" : "+") + child->Name();
        return shown;
    }

    std::filesystem::path root;
    platform::World world;
    platform::ManualClock clock{18, 1000000 / 18};
    platform::FrameLoop loop{world, clock};

    MainCoreShell* shell = nullptr;
    MainData* data = nullptr;
    MainPlayer* player = nullptr;
    MainUi* ui = nullptr;
    MainNetAgent* agent = nullptr;
    MainCamera* camera = nullptr;
    platform::Image* progress = nullptr;
    UiTTDieuKhien* joystick = nullptr;
    platform::GameObject* goUpdate = nullptr;
    platform::GameObject* goLogin = nullptr;
    platform::GameObject* goLoad = nullptr;
    platform::GameObject* goGame = nullptr;
    platform::GameObject* goVeThanh = nullptr;
    platform::GameObject* goTrungTam = nullptr;
    platform::GameObject* goCanhVat = nullptr;

private:
    StepAction* m_step = nullptr;
};

}  // namespace testsupport
