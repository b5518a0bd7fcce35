#pragma once

// The data hub's test bench: the first scene of the client (data hub, world owner, interface
// root with the update screen and the login root) built from JSON text, a frame loop on a
// manual clock, and content folders packed into bundles.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/GameTypes.h"
#include "data/GameTableCatalogue.h"
#include "data/MainData.h"
#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/MainThread.h"
#include "platform/ManualClock.h"
#include "platform/RectTransform.h"
#include "platform/SceneDescription.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/BundlePacker.h"
#include "platform/content/DataFolder.h"
#include "support/ContentTestSupport.h"
#include "ui/MainUi.h"
#include "world/MainCoreShell.h"

namespace datatest {

constexpr std::string_view INFO_FILE = "InfoUpdate.json";
constexpr std::string_view CLIENT_VERSION = "1.0.0";

inline std::string SceneJson(std::string_view version, std::string_view address, std::string_view info = INFO_FILE) {
    std::string s = R"({"objects": [
  {"name": "MainCoreShell", "tag": "MainCoreShell", "components": [{"type": "MainCoreShell"}]},
  {"name": "MainData", "tag": "MainData", "components": [{"type": "MainData",
    "m_strVersion": "@VERSION@", "m_strUpdateFloderURL": "@ADDRESS@", "m_strInfoUpdateGameDataFileName": "@INFO@",
    "m_iUiCNTienDo": "MainUi/UiCapNhap/TienDo", "m_tUiCNPhanTram": "MainUi/UiCapNhap/PhanTram",
    "m_goUiCNThongBao0": "MainUi/UiCapNhap/ThongBao0", "m_tUiCNTB0Tin": "MainUi/UiCapNhap/ThongBao0/Tin",
    "m_goUiCNThongBao1": "MainUi/UiCapNhap/ThongBao1", "m_tUiCNTB1Tin": "MainUi/UiCapNhap/ThongBao1/Tin",
    "m_scMainUi": "MainUi", "m_scMainCoreShell": "MainCoreShell"}]},
  {"name": "MainUi", "tag": "MainUi", "components": [{"type": "MainUi",
    "m_goUiUpdate": "MainUi/UiCapNhap", "m_goUiLogin": "MainUi/UiLogin", "m_goUiTTVeThanh": "MainUi/UiTTVeThanh",
    "m_scMainData": "MainData", "m_scUiLogin": "MainUi/UiLogin", "m_scUiThanhCong": "MainUi/UiLogin/UiThanhCong"}],
   "children": [
    {"name": "UiCapNhap", "components": [{"type": "UiCapNhap", "m_scMainData": "MainData"}], "children": [
      {"name": "TienDo", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                         "sizeDelta": [0, 24]}, {"type": "Image"}]},
      {"name": "PhanTram", "components": [{"type": "Text"}]},
      {"name": "ThongBao0", "active": false, "children": [{"name": "Tin", "components": [{"type": "Text"}]},
        {"name": "Thoat", "components": [{"type": "Button", "onClick": [
          {"target": "MainUi/UiCapNhap", "component": "UiCapNhap", "method": "ThoatKhoiTroChoi"}]}]}]},
      {"name": "ThongBao1", "active": false, "children": [{"name": "Tin", "components": [{"type": "Text"}]},
        {"name": "TaiLai", "components": [{"type": "Button", "onClick": [
          {"target": "MainUi/UiCapNhap", "component": "UiCapNhap", "method": "TaiLaiCapNhap"}]}]}]}]},
    {"name": "UiLogin", "components": [{"type": "UiLogin"}], "children": [
      {"name": "UiThanhCong", "components": [{"type": "UiThanhCong"}]}]},
    {"name": "UiTTVeThanh"}]}
]})";
    auto put = [&s](std::string_view key, std::string_view value) { s.replace(s.find(key), key.size(), value); };
    put("@VERSION@", version);
    put("@ADDRESS@", address);
    put("@INFO@", info);
    return s;
}

// Folder of the 27 tables as the movable text bundle holds them, each "{}" unless given, one
// skill so the hand-over shows; `leaveOut` names a table path to omit.
inline void WriteTables(const std::filesystem::path& folder, std::string_view leaveOut = {}) {
    constexpr std::string_view prefix = "Assets/AssetBundles/";
    for (const auto& step : GameTableCatalogue::Steps()) {
        if (step.strAssetPath == leaveOut) continue;
        std::string text = "{}";
        if (step.strAssetPath == MainDataDef::AB_SKILL_SKILL_FILE)
            text =
                R"({"aStMemberSkillsData":[{"nId":2,"nSkillStyle":1,"aStMemberChildDataByLevel":[{"nLevel":1,"nCost":4}]}]})";
        if (step.strAssetPath == MainDataDef::AB_MAP_FILE) text = R"({"aStMemberMapData":[{"nId":11}]})";
        contenttest::WriteFile(folder / std::string(step.strAssetPath.substr(prefix.size())), text);
    }
}

// Packs `files` (relative path -> bytes) into the bundle file `bundle`.
inline void PackBundle(const std::filesystem::path& bundle,
                       const std::vector<std::pair<std::string, std::string>>& files,
                       const std::function<void(const std::filesystem::path&)>& more = {}) {
    const std::filesystem::path source = bundle.string() + ".src";
    std::filesystem::remove_all(source);
    std::filesystem::create_directories(source);
    for (const auto& [path, bytes] : files) contenttest::WriteFile(source / path, bytes);
    if (more) more(source);
    ASSERT_TRUE(platform::BundlePacker::Pack(source, bundle)) << bundle;
    std::filesystem::remove_all(source);
}

// One start of the client over a data folder: a fresh world with the first scene.
class Client {
public:
    Client(const std::filesystem::path& dataFolder, std::string_view version, std::string_view address,
           std::string_view info = INFO_FILE) {
        platform::MainThread::Reset();
        platform::DataFolder::SetOverride(dataFolder.string());
        RegisterGameTypes(platform::TypeRegistry::Instance());
        m_world = std::make_unique<platform::World>();
        m_world->Scenes().Add("Login",
                              platform::SceneDescription::Parse("Login.json", std::string_view(R"({"objects": []})")));
        m_scene = platform::SceneDescription::Parse("Main.json", SceneJson(version, address, info));
        EXPECT_TRUE(m_scene);
        if (m_scene) m_world->Instantiate(*m_scene);
        m_clock = std::make_unique<platform::ManualClock>(18);
        m_loop = std::make_unique<platform::FrameLoop>(*m_world, *m_clock);
        data = m_world->FindWithTag("MainData")->GetComponent<MainData>();
        ui = m_world->FindWithTag("MainUi")->GetComponent<MainUi>();
        shell = m_world->FindWithTag("MainCoreShell")->GetComponent<MainCoreShell>();
        // The world owner keeps itself alive in the full client; here the bench does it, so
        // the hand-over can be looked at after the login scene has replaced the first one.
        m_world->DontDestroyOnLoad(shell->gameObject());
        update = ui->gameObject()->Find("UiCapNhap");
        login = ui->gameObject()->Find("UiLogin");
        box0 = update->Find("ThongBao0");
        box1 = update->Find("ThongBao1");
    }
    ~Client() {
        m_loop.reset();
        m_world.reset();
        platform::MainThread::Reset();
    }

    platform::World& GetWorld() { return *m_world; }

    // Runs frames until `done` holds (false after `limit` of wall time), noting each new
    // percentage text and bar width seen at the end of a frame.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            m_loop->RunFrame();
            Note();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The first run starts just before the first frame.
    bool RunUpdate() {
        RunFrames(1);
        return RunUntil([this] { return !data->IsUpdateDataRunning(); });
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            m_loop->RunFrame();
            Note();
        }
    }

    std::string Percent() const { return update->Find("PhanTram")->GetComponent<platform::Text>()->text; }
    float Bar() const { return update->Find("TienDo")->GetComponent<platform::RectTransform>()->sizeDelta.x; }
    std::string Box0Text() const { return box0->Find("Tin")->GetComponent<platform::Text>()->text; }
    std::string Box1Text() const { return box1->Find("Tin")->GetComponent<platform::Text>()->text; }

    std::vector<std::string> percents;
    std::vector<float> bars;

    MainData* data = nullptr;
    MainUi* ui = nullptr;
    MainCoreShell* shell = nullptr;
    platform::GameObject* update = nullptr;
    platform::GameObject* login = nullptr;
    platform::GameObject* box0 = nullptr;
    platform::GameObject* box1 = nullptr;

private:
    void Note() {
        if (!update || !m_world) return;
        const std::string p = Percent();
        if (!p.empty() && (percents.empty() || percents.back() != p)) percents.push_back(p);
        const float b = Bar();
        if (bars.empty() || bars.back() != b) bars.push_back(b);
    }

    std::unique_ptr<platform::World> m_world;
    std::shared_ptr<const platform::SceneFile> m_scene;
    std::unique_ptr<platform::ManualClock> m_clock;
    std::unique_ptr<platform::FrameLoop> m_loop;
};

// The data hub alone on an object of its own, over a data folder, with no update address:
// the run that starts with it ends at once, and the test fills the bundle table itself.
class Hub {
public:
    explicit Hub(const std::filesystem::path& dataFolder) {
        platform::MainThread::Reset();
        platform::DataFolder::SetOverride(dataFolder.string());
        m_world = std::make_unique<platform::World>();
        data = m_world->CreateObject("MainData")->AddComponent<MainData>();
        RunFrames(1);
    }
    ~Hub() {
        m_world.reset();
        platform::MainThread::Reset();
        platform::DataFolder::SetOverride("");
    }

    platform::World& GetWorld() { return *m_world; }
    std::string Cache(std::string_view name) const { return data->m_strGameDataFloder + std::string(name); }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            m_world->RunFrame({0, 1.0f / 60.0f, 1.0f / 18.0f});
            platform::MainThread::Pump();
        }
    }
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool RunUntilDone(const platform::RoutineHandle& h) {
        return RunUntil([&] { return h.IsDone(); });
    }

    static MainDataDef::ST_GameDataAB Entry(std::string name, std::vector<std::string> paths) {
        MainDataDef::ST_GameDataAB entry;
        entry.strName = std::move(name);
        entry.aStrPathAsset = std::move(paths);
        return entry;
    }

    MainData* data = nullptr;

private:
    std::unique_ptr<platform::World> m_world;
};

}  // namespace datatest
