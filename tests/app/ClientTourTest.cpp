// The tour: the real client, assembled as the executable assembles it (the headless shell, the
// game's types, the first scene of the asset folder, the frame loop on a manual clock), plays
// the development server in the same process from the first update to the login screens
// again. Every input is a scripted finger or key on the platform's own input path, landing on
// the controls where the last frame drew them. Each step waits a bounded number of frames and
// fails by its name; each leaves a screenshot under the test output's tour folder, and checks
// the client's state and the messages the server took, not the pictures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <boost/json.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AppDef.h"
#include "app/GameTypes.h"
#include "core/GameDef.h"
#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "core/ProtocolDef.h"
#include "data/MainData.h"
#include "data/MainDataDef.h"
#include "democontent/DemoIds.h"
#include "democontent/DemoScene.h"
#include "democontent/DemoTables.h"
#include "devlink/HttpFolderServer.h"
#include "devserver/DevServer.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ClientOptions.h"
#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/ManualClock.h"
#include "platform/StartScene.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/DataFolder.h"
#include "platform/content/Files.h"
#include "platform/content/Resources.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/view/ClientShell.h"
#include "support/DrawnControls.h"
#include "ui/UiTTDieuKhien.h"
#include "ui/UiTTSDCayKy.h"
#include "items/Item.h"
#include "items/ItemDef.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"
#include "world/ObjDrop.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;

const fs::path kAssets = CLIENT_ASSETS_DIR;
const fs::path kUpdate = CLIENT_UPDATE_DIR;
const fs::path kShots = fs::path(CLIENT_TEST_OUTPUT_DIR) / "tour";

constexpr float kScreenHeight = static_cast<float>(platform::ClientShell::kDefaultHeight);
// The other players' marked-up line comes every two seconds of the server's, not every 30, so
// that the chat step need not wait half a minute.
constexpr uint32_t kMarkedLineTicks = 36;
constexpr auto kMinFrame = std::chrono::milliseconds(8);
// Where a finger takes the joystick: free ground left of the chat box, whose log grows upwards
// past the box as lines come in and takes the presses that land on it. A character walking by
// may hold the spot with its head display; then the next one serves.
constexpr std::array<Vec2, 3> kStickPresses{{{150, 400}, {150, 250}, {300, 450}}};

const std::string kAccount = "tour01";
const std::string kPassword = "matkhau1";
const std::string kNewName = "ThuyTien";

// The built scene with its deployment values pointed at the servers of this run: every
// server button at the login server that takes its port's place, the update address at the
// update server.
std::string PointedScene(const std::string& text, const demo::DemoScene& scene, const devserver::DevServer& server,
                         const std::string& updateAddress) {
    boost::json::value root = boost::json::parse(text);
    std::function<void(boost::json::object&)> walk = [&](boost::json::object& object) {
        if (boost::json::value* components = object.if_contains("components"))
            for (boost::json::value& c : components->as_array()) {
                boost::json::object& component = c.as_object();
                if (component["type"] == "MainData") component["m_strUpdateFloderURL"] = updateAddress;
                if (boost::json::value* clicks = component.if_contains("onClick"))
                    for (boost::json::value& b : clicks->as_array()) {
                        if (b.at("method") != "SetPortLogin") continue;
                        const int64_t port = b.at("arg").to_number<int64_t>();
                        for (size_t i = 0; i < scene.aLoginServers.size(); ++i)
                            if (scene.aLoginServers[i].nPort == port) b.as_object()["arg"] = server.LoginPort(i);
                    }
            }
        if (boost::json::value* children = object.if_contains("children"))
            for (boost::json::value& child : children->as_array()) walk(child.as_object());
    };
    for (boost::json::value& o : root.at("objects").as_array()) walk(o.as_object());
    return boost::json::serialize(root);
}

class ClientTour : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("client_tour_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
        fs::create_directories(kShots);
        for (const fs::directory_entry& e : fs::directory_iterator(kShots))
            if (e.path().extension() == ".png") fs::remove(e.path());
        m_strResourceRoot = platform::Resources::Root();

        std::string error;
        const std::optional<demo::DemoScene> scene = demo::DemoScene::Read(kAssets / "scenes" / "Main.json", error);
        ASSERT_TRUE(scene) << error;
        m_scene = *scene;
        devserver::DevServer::ST_Config config;
        config.aLoginPorts.assign(m_scene.aLoginServers.size(), 0);
        config.uMarkedLineTicks = kMarkedLineTicks;
        ASSERT_TRUE(m_server.Start(config, error)) << error;
        // The client waits for its connections in its own thread, as on the device, so the
        // server keeps a thread of its own; the test looks at it only between its steps.
        m_thServer = std::thread([this] {
            while (!m_bStop.load()) {
                {
                    const std::lock_guard lock(m_muServer);
                    m_server.Step(2);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        m_update = std::make_unique<devlink::HttpFolderServer>(
            kUpdate, m_scene.strUpdatePath + std::string(MainDataDef::GAME_DATA_FOLDER), 0);
        ASSERT_TRUE(m_update->Listening());
        MakeAssetFolder();
    }

    void TearDown() override {
        StopClient();
        m_update.reset();
        m_bStop = true;
        if (m_thServer.joinable()) m_thServer.join();
        m_server.Stop();
        platform::Resources::SetRoot(m_strResourceRoot);
        platform::DataFolder::SetOverride("");
        std::error_code ec;
        fs::remove_all(m_root, ec);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_tpStart).count();
        std::printf("tour: %llu frames in %.1f s, %.1f frames a second\n", static_cast<unsigned long long>(m_uFrames),
                    seconds, seconds > 0 ? static_cast<double>(m_uFrames) / seconds : 0.0);
    }

    // The built asset folder as the client would have it, but for the first scene: every
    // entry linked, the scenes folder made anew with Main.json pointed at this run's servers.
    void MakeAssetFolder() {
        const fs::path assets = m_root / "assets";
        fs::create_directories(assets / "scenes");
        for (const fs::directory_entry& e : fs::directory_iterator(kAssets))
            if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), assets / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(kAssets / "scenes"))
            if (e.path().filename() != "Main.json")
                fs::create_symlink(e.path(), assets / "scenes" / e.path().filename());
        const std::optional<std::string> text =
            platform::Files::ReadAllText((kAssets / "scenes" / "Main.json").string());
        ASSERT_TRUE(text);
        const std::string address = "http://127.0.0.1:" + std::to_string(m_update->Port()) + m_scene.strUpdatePath;
        ASSERT_TRUE(platform::Files::WriteAllText((assets / "scenes" / "Main.json").string(),
                                                  PointedScene(*text, m_scene, m_server, address)));
        m_options.assets = assets;
        m_options.data = m_root / "data";
        m_options.headless = true;
    }

    // The client as main() makes it, its input a script.
    void StartClient() {
        StopClient();
        platform::MainThread::Reset();
        platform::Application::SetName(AppDef::APP_NAME);
        platform::Resources::SetRoot(m_options.assets.string());
        platform::DataFolder::SetOverride(m_options.data.string());
        m_input = std::make_unique<platform::ScriptedInputSource>();
        m_shell = platform::ClientShell::Create(m_options, AppDef::APP_NAME, m_input.get());
        ASSERT_TRUE(m_shell);
        RegisterGameTypes(platform::TypeRegistry::Instance());
        m_world = std::make_unique<platform::World>();
        ASSERT_TRUE(platform::StartScene::Load(*m_world, m_options));
        m_clock = std::make_unique<platform::ManualClock>(GameDef::GAME_FPS);
        m_loop = std::make_unique<platform::FrameLoop>(*m_world, *m_clock);
        // The scene's objects answer to their tags from the end of the first frame on.
        Frame();
        m_ui = m_world->FindWithTag("MainUi");
        ASSERT_NE(m_ui, nullptr);
        // The remembered login's key stays in this run's folder, away from other tests'.
        GameObject* goData = m_world->FindWithTag("MainData");
        ASSERT_NE(goData, nullptr);
        goData->GetComponent<MainData>()->LoginKeyStore().SetDirectory(m_root / "keys");
    }

    void StopClient() {
        if (m_world)
            if (GameObject* go = m_world->FindWithTag("MainNetAgent"))
                if (MainNetAgent* agent = go->GetComponent<MainNetAgent>()) agent->GetNetWorkClient()->StopClient();
        m_loop.reset();
        m_world.reset();
        m_clock.reset();
        m_shell.reset();
        m_input.reset();
        m_ui = nullptr;
        platform::MainThread::Reset();
    }

    // One frame of the client as its shell runs it.
    // The servers run in real time, so a frame takes at least kMinFrame: the frame bounds
    // of the steps then hold on a fast machine as on a slow one.
    void Frame() {
        std::this_thread::sleep_until(m_tpLastFrame + kMinFrame);
        m_tpLastFrame = std::chrono::steady_clock::now();
        m_shell->Run(*m_world, *m_loop, 1);
        ++m_uFrames;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Frames until the condition holds, at most `limit`; a failure names the step.
    bool Await(std::string_view what, int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        if (done()) return true;
        ADD_FAILURE() << "step " << m_strStep << ": " << what << " did not happen within " << limit << " frames";
        Shot("timeout");
        return false;
    }
    void Begin(std::string_view step) {
        ++m_nStep;
        m_strStep = std::string(step);
        std::printf("tour step %02d %s at frame %llu\n", m_nStep, m_strStep.c_str(),
                    static_cast<unsigned long long>(m_uFrames));
    }
    void Shot(std::string_view suffix = {}) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d_", m_nStep);
        std::string file = name + m_strStep + (suffix.empty() ? "" : "_" + std::string(suffix)) + ".png";
        EXPECT_TRUE(m_shell->SaveScreenshot(kShots / file)) << file;
    }

    GameObject* Find(std::string_view path) const { return m_ui ? m_ui->Find(path) : nullptr; }
    template <class T> T* Get(std::string_view path) const {
        GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T> T* Tagged(const char* tag) const {
        GameObject* go = m_world->FindWithTag(tag);
        return go ? go->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> Shown(std::string_view root = "UiLogin") const {
        std::vector<std::string> out;
        if (GameObject* go = root.empty() ? m_ui : Find(root))
            for (GameObject* c : go->Children())
                if (c->ActiveSelf()) out.push_back(c->Name());
        return out;
    }
    bool Only(std::string_view screen, std::string_view root = "UiLogin") const {
        return Shown(root) == std::vector<std::string>{std::string(screen)};
    }
    std::string Label(std::string_view path) const {
        const platform::Text* t = Get<platform::Text>(path);
        return t ? t->text : "<no label " + std::string(path) + ">";
    }

    // A finger down and up again, over two frames.
    void TapAt(Vec2 pixel) {
        m_input->FingerDown(1, pixel);
        m_input->NextFrame();
        m_input->FingerUp(1, pixel);
        m_input->NextFrame();
        Frames(2);
    }
    std::optional<Vec2> Where(const platform::Component* control) const {
        return control ? testsupport::WhereDrawn(m_shell->View(), control, kScreenHeight) : std::nullopt;
    }
    // Taps the button or input field of the object at the path where the last frame drew it;
    // a failure names the step.
    bool Tap(std::string_view path) {
        GameObject* go = Find(path);
        platform::Component* control = go ? go->GetComponent<platform::InputField>() : nullptr;
        if (go && !control) control = go->GetComponent<platform::Button>();
        const std::optional<Vec2> at = Where(control);
        if (!at) {
            ADD_FAILURE() << "step " << m_strStep << ": " << path << " is not on screen";
            return false;
        }
        TapAt(*at);
        return true;
    }
    // Taps the field, then types into it.
    bool Type(std::string_view path, std::string_view utf8) { return Tap(path) && TypeInto(path, utf8); }
    // Into the field that has the focus: takes back what it holds, types the text and ends the
    // edit with Enter.
    bool TypeInto(std::string_view path, std::string_view utf8) {
        platform::InputField* field = Get<platform::InputField>(path);
        if (!field || !field->IsFocused()) {
            ADD_FAILURE() << "step " << m_strStep << ": " << path << " has no focus";
            return false;
        }
        const size_t held = platform::InputField::CountCharacters(field->text);
        for (size_t i = 0; i < held; ++i) m_input->Backspace();
        m_input->NextFrame();
        Frames(1);
        // One text event carries little; long texts come in several, as from a keyboard.
        for (size_t at = 0; at < utf8.size(); at += 8) {
            m_input->Type(utf8.substr(at, 8));
            m_input->NextFrame();
        }
        m_input->Enter();
        m_input->NextFrame();
        Frames(static_cast<int>((utf8.size() + 7) / 8) + 1);
        return !field->IsFocused();
    }

    // Holds the joystick towards a point of the map, aimed afresh each frame, until the own
    // character is within `within` map pixels of it; then lets go. A failure names the step.
    bool RunTo(std::string_view what, const std::function<std::array<int32_t, 2>()>& goal, int32_t within, int limit) {
        const std::optional<Vec2> taken = TakeStick();
        if (!taken) return false;
        const Vec2 press = *taken;
        bool bThere = false;
        for (int i = 0; i < limit && !bThere; ++i) {
            const std::array<int32_t, 2> to = goal();
            const Npc* own = Own();
            if (!own) break;
            // A map pixel is half as tall as it is wide, and the screen's y grows upwards.
            const float dx = static_cast<float>(to[0] - own->m_nMpsX);
            const float dy = static_cast<float>(to[1] - own->m_nMpsY);
            if (dx * dx + dy * dy <= static_cast<float>(within * within)) {
                bThere = true;
                break;
            }
            const float sx = dx, sy = -dy / 2;
            const float length = std::sqrt(sx * sx + sy * sy);
            // Within the stick's reach of the press, so the base stays where the finger began.
            m_input->FingerMove(1, {press.x + sx / length * 60, press.y + sy / length * 60});
            m_input->NextFrame();
            Frame();
        }
        m_input->FingerUp(1, press);
        m_input->NextFrame();
        Frames(2);
        if (!bThere) {
            const Npc* own = Own();
            ADD_FAILURE() << "step " << m_strStep << ": " << what << " at " << goal()[0] << "," << goal()[1]
                          << " not reached within " << limit << " frames; the own character is at "
                          << (own ? own->m_nMpsX : -1) << "," << (own ? own->m_nMpsY : -1);
            Shot("timeout");
        }
        return bThere;
    }
    // A finger down on free ground, where the joystick takes it; none, with a failure naming
    // the step, when no spot serves.
    std::optional<Vec2> TakeStick() {
        const UiTTDieuKhien* stick = Get<UiTTDieuKhien>("UiGame/UiTTDieuKhien");
        for (const Vec2 press : kStickPresses) {
            m_input->FingerDown(1, press);
            m_input->NextFrame();
            Frame();
            if (stick && stick->m_bDrag) return press;
            m_input->FingerUp(1, press);
            m_input->NextFrame();
            Frames(2);
        }
        ADD_FAILURE() << "step " << m_strStep << ": the joystick takes no press";
        return std::nullopt;
    }
    std::array<int32_t, 2> NpcAt(uint32_t id) const {
        const MainCoreShell* shell = Tagged<MainCoreShell>("MainCoreShell");
        const Npc* npc = shell ? shell->SearchNpc(id) : nullptr;
        return npc ? std::array<int32_t, 2>{npc->m_nMpsX, npc->m_nMpsY} : std::array<int32_t, 2>{0, 0};
    }
    // Taps a character's head display where it is drawn over it.
    bool TapNpc(uint32_t id) {
        const MainCoreShell* shell = Tagged<MainCoreShell>("MainCoreShell");
        const Npc* npc = shell ? shell->SearchNpc(id) : nullptr;
        GameObject* head = npc ? npc->m_goUiNpc.Get() : nullptr;
        const std::optional<Vec2> at = head ? Where(head->GetComponent<platform::Button>()) : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "step " << m_strStep << ": the head display of " << id << " is not on screen";
            return false;
        }
        TapAt(*at);
        return true;
    }
    // Taps the character until its dialog shows: a passing character's head display may lie
    // over the one tapped, and takes that tap.
    bool TalkTo(uint32_t id) {
        const size_t nAsked = Received(c2s_dialognpc);
        auto shown = [&] { return Find("UiGame/UiTTNoiChuyen")->ActiveSelf(); };
        for (int tap = 0; tap < 4 && !shown(); ++tap) {
            if (!TapNpc(id)) return false;
            for (int i = 0; i < 60 && !shown() && Received(c2s_dialognpc) == nAsked; ++i) Frame();
            if (Received(c2s_dialognpc) != nAsked) break;
        }
        return Await("the dialog", 300, shown);
    }
    static size_t Held(const auto& room) {
        size_t n = 0;
        for (const ST_PlayerItemRoom& cell : room) n += cell.goItem ? 1u : 0u;
        return n;
    }

    // The character cards of the list, in order.
    std::vector<std::string> Models() const {
        std::vector<std::string> out;
        if (GameObject* list = Find("UiLogin/UiThanhCong"))
            for (GameObject* c : list->Children())
                if (!c->IsDestroyQueued() && c->GetComponent<platform::Animator>()) out.push_back(c->Name());
        return out;
    }
    Npc* Own() const {
        const MainPlayer* player = Tagged<MainPlayer>("MainPlayer");
        GameObject* go = player ? player->m_goNpc.Get() : nullptr;
        return go ? go->GetComponent<Npc>() : nullptr;
    }
    devserver::GameService::ST_Seen Seen(size_t game = 0) {
        const std::lock_guard lock(m_muServer);
        devserver::GameService::ST_Seen seen;
        m_server.Game(game).Player(0, seen);
        return seen;
    }
    size_t Received(uint8_t code, size_t game = 0) {
        const std::lock_guard lock(m_muServer);
        return m_server.Game(game).Received(code);
    }
    size_t LoginReceived(uint8_t code) {
        const std::lock_guard lock(m_muServer);
        return m_server.Login().Received(code);
    }
    std::vector<std::string> Characters() {
        const std::lock_guard lock(m_muServer);
        std::vector<std::string> out;
        if (const auto* list = m_server.Login().Characters(kAccount))
            for (const auto& c : *list) out.push_back(c.strName);
        return out;
    }

    fs::path m_root;
    demo::DemoScene m_scene;
    devserver::DevServer m_server;
    std::mutex m_muServer;
    std::thread m_thServer;
    std::atomic<bool> m_bStop{false};
    std::unique_ptr<devlink::HttpFolderServer> m_update;
    platform::ClientOptions m_options;
    std::unique_ptr<platform::ScriptedInputSource> m_input;
    std::unique_ptr<platform::ClientShell> m_shell;
    std::unique_ptr<platform::World> m_world;
    std::unique_ptr<platform::ManualClock> m_clock;
    std::unique_ptr<platform::FrameLoop> m_loop;
    GameObject* m_ui = nullptr;
    std::string m_strResourceRoot;
    std::string m_strStep = "start";
    int m_nStep = 0;
    uint64_t m_uFrames = 0;
    std::chrono::steady_clock::time_point m_tpStart = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_tpLastFrame = m_tpStart;
};

TEST_F(ClientTour, FromTheFirstUpdateToTheLoginScreensAgain) {
    std::vector<std::string> bundles;
    for (std::string_view b : demo::DemoTables::Bundles()) bundles.emplace_back(b);

    Begin("first_update");
    StartClient();
    ASSERT_TRUE(Await("the update, then the login screens", 3000, [&] { return Only("UiLogin", ""); }));
    {
        std::vector<std::string> first = {m_scene.strInfoFile};
        first.insert(first.end(), bundles.begin(), bundles.end());
        EXPECT_EQ(m_update->Requests(), first);
    }
    Shot();

    Begin("second_update");
    m_update->ClearRequests();
    StartClient();
    ASSERT_TRUE(Await("the update, then the login screens", 3000, [&] { return Only("UiLogin", ""); }));
    EXPECT_EQ(m_update->Requests(), std::vector<std::string>{m_scene.strInfoFile});
    Shot();

    Begin("server_choice");
    ASSERT_TRUE(Await("the server choice", 200, [&] { return Only("UiMayChu"); }));
    const std::string chosen = Label("UiLogin/UiMayChu/Khung/Chon");
    ASSERT_TRUE(Tap("UiLogin/UiMayChu/Khung/LamAn"));
    EXPECT_NE(Label("UiLogin/UiMayChu/Khung/Chon"), chosen);
    Shot();
    ASSERT_TRUE(Tap("UiLogin/UiMayChu/Khung/KetNoi"));
    ASSERT_TRUE(Await("the account screen", 300, [&] { return Only("UiDangNhap"); }));

    Begin("account_login");
    ASSERT_TRUE(Type("UiLogin/UiDangNhap/Khung/TaiKhoan", kAccount));
    ASSERT_TRUE(Type("UiLogin/UiDangNhap/Khung/MatKhau", kPassword));
    Shot();
    ASSERT_TRUE(Tap("UiLogin/UiDangNhap/Khung/DangNhap"));
    ASSERT_TRUE(Await("the character list", 300, [&] { return Only("UiThanhCong"); }));
    EXPECT_EQ(LoginReceived(c2s_login), 1u);

    Begin("character_list");
    ASSERT_TRUE(Await("two characters", 300, [&] { return Models().size() == 2; }));
    EXPECT_EQ(Characters().size(), 2u);
    Frames(4);
    Shot();

    Begin("new_character");
    ASSERT_TRUE(Tap("UiLogin/UiThanhCong/UiTCTao"));
    ASSERT_TRUE(Await("the village choice", 100, [&] { return Only("UiThonLang"); }));
    Frames(1);
    ASSERT_TRUE(Tap("UiLogin/UiThonLang/Khung/GiangTan"));
    ASSERT_TRUE(Tap("UiLogin/UiThonLang/Khung/TiepTuc"));
    ASSERT_TRUE(Await("the series choice", 100, [&] { return Only("UiNguHanh"); }));
    Frames(2);
    ASSERT_TRUE(Tap("UiLogin/UiNguHanh/UiNHThuy"));
    Frames(2);
    ASSERT_TRUE(Type("UiLogin/UiNguHanh/UiNHTen", kNewName));
    Shot();
    ASSERT_TRUE(Tap("UiLogin/UiNguHanh/UiNHXacNhan"));
    ASSERT_TRUE(Await("the list with the new character", 300, [&] { return Models().size() == 3; }));
    EXPECT_EQ(LoginReceived(c2s_newplayer), 1u);
    ASSERT_EQ(Characters().size(), 3u);
    EXPECT_EQ(Characters().back(), kNewName);
    const std::string card = Models().back();
    Frames(2);
    ASSERT_TRUE(Tap("UiLogin/UiThanhCong/" + card + "/Dau"));
    Shot();
    ASSERT_TRUE(Tap("UiLogin/UiThanhCong/UiTCXacNhan"));
    EXPECT_TRUE(Await("the selection", 100, [&] { return LoginReceived(c2s_dbplayerselect) == 1; }));

    Begin("loading_and_game");
    bool bLoadingShot = false;
    ASSERT_TRUE(Await("the game screen with the own character", 1500, [&] {
        if (!bLoadingShot && Find("UiLoad") && Find("UiLoad")->ActiveSelf()) bLoadingShot = true, Shot("loading");
        return Only("UiGame", "") && Own() != nullptr && Seen().bSynced;
    }));
    EXPECT_EQ(Own()->m_strName, kNewName);
    Frames(10);
    Shot();

    Begin("run_with_joystick");
    const int32_t nStartX = Own()->m_nMpsX;
    const int32_t nServerStartX = Seen().nMpsX;
    const std::optional<Vec2> taken = TakeStick();
    ASSERT_TRUE(taken);
    const Vec2 press = *taken;
    // To the right, along the free row the character enters on.
    m_input->FingerMove(1, {press.x + 120, press.y});
    m_input->NextFrame();
    EXPECT_TRUE(Await("runs the server takes, the own character ahead", 300, [&] {
        return Received(c2s_npcrun) > 0 && Own()->m_nMpsX > nStartX + 250 && Seen().nMpsX > nServerStartX + 200;
    }));
    Shot();
    m_input->FingerUp(1, {press.x + 120, press.y});
    m_input->NextFrame();
    Frames(10);
    EXPECT_EQ(Seen().nMpsX, Own()->m_nMpsX) << "the stop puts the server's character where the client's stands";

    Begin("cast_at_a_monster");
    const UiTTSDCayKy* bar = Get<UiTTSDCayKy>("UiGame/UiTrungTam/UiTTSuDung/UiTTSDCayKy");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->m_aUSkillId.at(0), static_cast<uint32_t>(demo::DemoIds::SKILL_FIREBALL));
    MainPlayer* player = Tagged<MainPlayer>("MainPlayer");
    MainCoreShell* shell = Tagged<MainCoreShell>("MainCoreShell");
    ASSERT_TRUE(player && shell);
    // Slot 0 locks the nearest enemy and the own character goes to cast at it; a tap a cast,
    // as a player taps until the monster falls.
    ASSERT_TRUE(Tap("UiGame/UiTrungTam/UiTTSuDung/UiTTSDCayKy/Nut0"));
    GameObject* goTarget = Own()->m_goPeople.Get();
    ASSERT_NE(goTarget, nullptr) << "slot 0 locked no monster";
    Npc* target = goTarget->GetComponent<Npc>();
    const uint32_t uTarget = target->m_uID;
    const int32_t nLifeMax = target->m_nCurrentLifeMax;
    EXPECT_EQ(target->m_nkKind, kind_normal);
    EXPECT_TRUE(Await("a hurt", 300, [&] { return Received(c2s_npcskill) > 0 && target->m_nCurrentLife < nLifeMax; }));
    Shot("hurt");
    auto fallen = [&] {
        const Npc* now = shell->SearchNpc(uTarget);
        return !now || now->m_ncDoing == do_death;
    };
    for (int tap = 0; tap < 12 && !fallen(); ++tap) {
        const int32_t nBefore = target->m_nCurrentLife;
        ASSERT_TRUE(Tap("UiGame/UiTrungTam/UiTTSuDung/UiTTSDCayKy/Nut0"));
        ASSERT_TRUE(Await("the next cast's hurt", 300, [&] { return fallen() || target->m_nCurrentLife < nBefore; }));
    }
    EXPECT_TRUE(Await("the monster's death, the experience and a drop", 300, [&] {
        bool bDrop = false;
        for (const auto& go : shell->m_aGoObjDrop) bDrop = bDrop || (go && go->ActiveSelf());
        return fallen() && player->m_nExp == devserver::GameService::KILL_EXP && bDrop;
    }));
    EXPECT_EQ(Seen().nExp, devserver::GameService::KILL_EXP);
    Shot();

    Begin("walk_to_the_drop");
    const ObjDrop* drop = nullptr;
    for (const auto& go : shell->m_aGoObjDrop)
        if (go && go->ActiveSelf())
            if (const ObjDrop* d = go->GetComponent<ObjDrop>(); d && d->m_nDataID == demo::DemoIds::OBJ_ITEM) drop = d;
    ASSERT_NE(drop, nullptr) << "no item on the ground";
    const std::array<int32_t, 2> dropAt{drop->m_nMpsX, drop->m_nMpsY};
    const size_t uBag = Held(player->m_ilItemList.m_pirEquipment);
    const size_t uServerItems = Seen().uItems;
    ASSERT_TRUE(RunTo(
        "the drop", [&] { return dropAt; }, 8, 600));
    EXPECT_TRUE(Await("the item in the bag", 300, [&] {
        return Held(player->m_ilItemList.m_pirEquipment) == uBag + 1 && Seen().uItems == uServerItems + 1;
    }));

    Shot();

    Begin("use_and_move_an_item");
    // The potion on the quick-use bar is used by a tap.
    GameObject* goPotion = player->m_ilItemList.m_pirImmediacy[0].goUiItem.Get();
    ASSERT_NE(goPotion, nullptr) << "no potion on the quick-use bar";
    const std::optional<Vec2> potionAt = Where(goPotion->GetComponent<platform::Button>());
    ASSERT_TRUE(potionAt);
    TapAt(*potionAt);
    EXPECT_TRUE(Await("the use and its removal", 300, [&] {
        return Received(c2s_playereatitem) == 1 && !player->m_ilItemList.m_pirImmediacy[0].goItem;
    }));
    // In the bag, a first tap on the ring chooses it and shows what it is, a second puts it on.
    ASSERT_TRUE(Tap("UiGame/UiTTSoHuu/HanhTrang"));
    Frames(2);
    GameObject* goRing = nullptr;
    GameObject* goRingIcon = nullptr;
    for (const ST_PlayerItemRoom& cell : player->m_ilItemList.m_pirEquipment)
        if (const Item* item = cell.goItem ? cell.goItem->GetComponent<Item>() : nullptr;
            item && item->GetGenre() == item_equip && item->GetDetailType() == equip_ring)
            goRing = cell.goItem.Get(), goRingIcon = cell.goUiItem.Get();
    ASSERT_TRUE(goRing && goRingIcon) << "no ring in the bag";
    const std::optional<Vec2> ringAt = Where(goRingIcon->GetComponent<platform::Button>());
    ASSERT_TRUE(ringAt);
    TapAt(*ringAt);
    EXPECT_TRUE(Find("UiGame/UiTuongTac/UiTTVatPham")->ActiveSelf());
    Shot("chosen");
    TapAt(*ringAt);
    EXPECT_TRUE(Await("the move and its confirmation", 300, [&] {
        bool bWorn = false;
        for (const ST_PlayerItemRoom& cell : player->m_ilItemList.m_pirEquipItem)
            bWorn = bWorn || cell.goItem.Get() == goRing;
        return Received(c2s_playermoveitemselect) == 1 && bWorn;
    }));
    Shot();
    ASSERT_TRUE(Tap("UiGame/UiHanhTrang/Dong"));

    Begin("sheet_and_point");
    ASSERT_TRUE(Tap("UiGame/UiTTSoHuu/NhanVat"));
    const int32_t nStrength = player->m_nStrength;
    ASSERT_GT(nStrength, 0);
    // The sheet shows the own character's values from its first step on.
    ASSERT_TRUE(Await("the sheet", 30, [&] {
        return Find("UiGame/UiNhanVat")->ActiveSelf() &&
               Label("UiGame/UiNhanVat/Khung/UiNVSucManh/So") == std::to_string(nStrength);
    }));
    ASSERT_TRUE(Tap("UiGame/UiNhanVat/Khung/BangTang"));
    Frames(2);
    ASSERT_TRUE(Tap("UiGame/UiNhanVat/UiNVBangTang/UiNVBTSucManh/Tang"));
    Shot("raised");
    ASSERT_TRUE(Tap("UiGame/UiNhanVat/UiNVBangTang/XacNhan"));
    EXPECT_TRUE(Await("the new strength", 300, [&] {
        return Received(c2s_playeraddbaseattribute) == 1 && player->m_nStrength == nStrength + 1 &&
               Label("UiGame/UiNhanVat/Khung/UiNVSucManh/So") == std::to_string(nStrength + 1);
    }));
    Shot();
    ASSERT_TRUE(Tap("UiGame/UiNhanVat/Dong"));

    Begin("chat");
    const platform::Text* log = Get<platform::Text>("UiGame/UiTTTTKenhChat/NhanGui/Tin");
    ASSERT_NE(log, nullptr);
    // The chat button opens the box's field for typing.
    ASSERT_TRUE(Tap("UiGame/UiTTTTKenhChat/BatDau"));
    ASSERT_TRUE(TypeInto("UiGame/UiTTTTKenhChat/Input", "xin chao"));
    EXPECT_TRUE(Await("the line back in the log", 300, [&] {
        return Received(c2s_playersendchatoneselect) == 1 && log->text.find("xin chao") != std::string::npos;
    }));
    // The other player's marked-up line shows its markup as text.
    EXPECT_TRUE(Await("the marked-up line, escaped", 600,
                      [&] { return log->text.find("<noparse><</noparse>color=#ff0000ff>Ai") != std::string::npos; }));
    Shot();

    Begin("dialog_and_chest");
    const uint32_t uKeeper = 10001;
    ASSERT_TRUE(RunTo(
        "the chest keeper", [&] { return NpcAt(uKeeper); }, 160, 600));
    Frames(6);
    ASSERT_TRUE(TalkTo(uKeeper));
    EXPECT_EQ(Received(c2s_dialognpc), 1u);
    EXPECT_TRUE(Find("UiGame/UiTTNoiChuyen/Khung/Nut2")->ActiveSelf());
    EXPECT_FALSE(Find("UiGame/UiTTNoiChuyen/Khung/Nut3")->ActiveSelf());
    Shot("dialog");
    ASSERT_TRUE(Tap("UiGame/UiTTNoiChuyen/Khung/Nut0"));
    EXPECT_TRUE(Await("the chest and the bag", 300, [&] {
        return Find("UiGame/UiRuongChua")->ActiveSelf() && Find("UiGame/UiHanhTrang")->ActiveSelf();
    }));
    Shot();
    // Both panels closed before the map is used again: a bag left open covers the keeper.
    ASSERT_TRUE(Tap("UiGame/UiRuongChua/Dong"));
    ASSERT_TRUE(Await("the chest closed", 30, [&] { return !Find("UiGame/UiRuongChua")->ActiveSelf(); }));
    Frames(2);
    for (int tap = 0; tap < 3 && Find("UiGame/UiHanhTrang")->ActiveSelf(); ++tap) {
        ASSERT_TRUE(Tap("UiGame/UiHanhTrang/Dong"));
        Frames(2);
    }
    ASSERT_TRUE(Await("the bag closed", 30, [&] { return !Find("UiGame/UiHanhTrang")->ActiveSelf(); }));

    Begin("death_and_revive");
    // The tiger strikes back at every hit and falls after the own character does.
    const uint32_t uTiger = 10004;
    ASSERT_TRUE(RunTo(
        "the tiger", [&] { return NpcAt(uTiger); }, 150, 900));
    Frames(6);
    ASSERT_TRUE(TapNpc(uTiger));
    auto dead = [&] { return Find("UiGame/UiTTVeThanh")->ActiveSelf(); };
    for (int tap = 0; tap < 12 && !dead(); ++tap) {
        const int32_t nBefore = Own()->m_nCurrentLife;
        ASSERT_TRUE(Tap("UiGame/UiTrungTam/UiTTSuDung/UiTTSDCayKy/Nut0"));
        ASSERT_TRUE(Await("the tiger's strike", 300, [&] { return dead() || Own()->m_nCurrentLife < nBefore; }));
    }
    ASSERT_TRUE(Await("the revive box", 300, dead));
    // The death has run its frames and the character lies waiting to be revived.
    EXPECT_EQ(Own()->m_ncDoing, do_revive);
    EXPECT_EQ(Seen().nLife, 0);
    Shot("dead");
    ASSERT_TRUE(Tap("UiGame/UiTTVeThanh/Khung/VeThanh"));
    EXPECT_TRUE(Await("the revive", 300, [&] {
        return Received(c2s_playerrevive) == 1 && Own()->m_ncDoing != do_death && Own()->m_ncDoing != do_revive &&
               Own()->m_nCurrentLife == devserver::GameService::PLAYER_LIFE && !dead();
    }));
    Shot();

    Begin("server_change");
    ASSERT_TRUE(RunTo(
        "the chest keeper", [&] { return NpcAt(uKeeper); }, 160, 900));
    Frames(6);
    ASSERT_TRUE(TalkTo(uKeeper));
    ASSERT_TRUE(Tap("UiGame/UiTTNoiChuyen/Khung/Nut1"));
    EXPECT_TRUE(Await("the second map", 900, [&] {
        const MapWorld* map = shell->m_scMapWorld.Get();
        return map && map->m_nSubWorldID == demo::DemoIds::MAP_BAMBOO && Only("UiGame", "") && Own() && Seen(1).bSynced;
    }));
    Frames(10);
    Shot();

    Begin("leave_for_login");
    ASSERT_TRUE(Tap("UiGame/UiTTSoHuu/Thoat"));
    EXPECT_TRUE(Await("the login screens", 300, [&] { return Only("UiLogin", "") && Only("UiMayChu"); }));
    Frames(4);
    Shot();
}

}  // namespace
