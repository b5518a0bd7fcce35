#pragma once

// The client's own first scene, from the asset folder the build makes, run in the test
// process the way the client shell runs it: scripted touches and typing routed over the frame
// drawn before, the world's frame on a manual clock, then the drawing into an off-screen
// frame of 1280 x 720. Only the deployment values of the scene are pointed at the test's own
// servers: the update address and the login servers' ports.

#include <boost/json.hpp>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/GameTypes.h"
#include "core/GameDef.h"
#include "data/MainData.h"
#include "platform/Button.h"
#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/MainThread.h"
#include "platform/ManualClock.h"
#include "platform/SceneDescription.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/DataFolder.h"
#include "platform/content/Files.h"
#include "platform/content/Resources.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/RectLayout.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/InputRouter.h"
#include "platform/view/SceneView.h"
#include "platform/view/TextMeasurement.h"
#include "support/DrawnControls.h"

namespace testsupport {

class FirstScene {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    struct ST_Config {
        std::string strUpdateAddress;  // as the scene holds it; the client appends "Android/"
        uint16_t nLoginPort = 0;  // every server button's port
        std::filesystem::path data;  // the persistent data folder
        std::filesystem::path keys;  // where the remembered login's key is kept
    };

    explicit FirstScene(const ST_Config& config) {
        platform::MainThread::Reset();
        m_strResourceRoot = platform::Resources::Root();
        platform::Resources::SetRoot(CLIENT_ASSETS_DIR);
        platform::DataFolder::SetOverride(config.data.string());
        RegisterGameTypes(platform::TypeRegistry::Instance());
        target = platform::RenderTarget::CreateOffscreen(kWidth, kHeight);
        textures = std::make_unique<platform::TextureCache>(*target);
        text = std::make_unique<platform::TextRenderer>(*target, *textures);
        view = std::make_unique<platform::SceneView>(*target, *textures, *text);
        router = std::make_unique<platform::InputRouter>(*view, input);
        platform::TextMeasurement::Install(text.get());
        world = std::make_unique<platform::World>();
        clock = std::make_unique<platform::ManualClock>(GameDef::GAME_FPS);
        loop = std::make_unique<platform::FrameLoop>(*world, *clock);

        const std::string scenes = std::string(CLIENT_ASSETS_DIR) + "/scenes/";
        world->Scenes().Add("Main", platform::SceneDescription::Parse("Main.json", PointedScene(scenes, config)));
        world->Scenes().Add("Login", platform::SceneDescription::ReadFile(scenes + "Login.json"));
        if (!world->LoadScene("Main")) return;
        world->EndOfFrame();
        ui = world->FindWithTag("MainUi");
        if (platform::GameObject* go = world->FindWithTag("MainData")) data = go->GetComponent<MainData>();
        if (data) data->LoginKeyStore().SetDirectory(config.keys);
    }

    ~FirstScene() {
        loop.reset();
        world.reset();
        platform::TextMeasurement::Uninstall(text.get());
        router.reset();
        view.reset();
        text.reset();
        textures.reset();
        target.reset();
        platform::MainThread::Reset();
        platform::DataFolder::SetOverride("");
        platform::Resources::SetRoot(m_strResourceRoot);
    }

    bool Loaded() const { return ui != nullptr && data != nullptr; }

    // One frame as the client shell runs it.
    void Frame() {
        router->Update();
        loop->RunFrame();
        view->Draw(*world);
        view->Present();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the condition holds, at most `limit` of wall time (the servers answer in
    // real time). Each frame is drawn in software, so the bound allows a machine busy with the
    // whole suite at once.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // An object by its path below the interface root ("UiLogin/UiMayChu").
    platform::GameObject* Find(std::string_view path) const { return ui ? ui->Find(path) : nullptr; }
    template <class T> T* Get(std::string_view path) const {
        platform::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The screens shown under a root ("" for the interface root itself), in child order.
    std::vector<std::string> Shown(std::string_view root = "UiLogin") const {
        std::vector<std::string> out;
        if (platform::GameObject* go = root.empty() ? ui : Find(root))
            for (platform::GameObject* c : go->Children())
                if (c->ActiveSelf()) out.push_back(c->Name());
        return out;
    }
    std::string Label(std::string_view path) const {
        platform::Text* t = Get<platform::Text>(path);
        return t ? t->text : "<no label " + std::string(path) + ">";
    }

    // Where a tap target lies in the frame drawn last: its centre in screen pixels with the
    // origin at the lower left, as touches are given; none when it was not drawn.
    std::optional<platform::Vec2> Where(const platform::Component* control) const {
        return WhereDrawn(*view, control, static_cast<float>(kHeight));
    }

    // A finger down and up again over a point, over two frames.
    void TapAt(platform::Vec2 pixel) {
        input.FingerDown(1, pixel);
        input.NextFrame();
        input.FingerUp(1, pixel);
        input.NextFrame();
        Frames(2);
    }
    // Taps the button or input field of the object at the path where it is drawn; false when
    // it is not on screen.
    bool Tap(std::string_view path) {
        platform::GameObject* go = Find(path);
        if (!go) return false;
        platform::Component* control = go->GetComponent<platform::InputField>();
        if (!control) control = go->GetComponent<platform::Button>();
        const std::optional<platform::Vec2> at = control ? Where(control) : std::nullopt;
        if (!at) return false;
        TapAt(*at);
        return true;
    }
    // Taps the field, takes back what it holds, types the text and ends the edit with Enter.
    bool Type(std::string_view path, std::string_view utf8) {
        if (!Tap(path)) return false;
        platform::InputField* field = Get<platform::InputField>(path);
        if (!field || !field->IsFocused()) return false;
        const size_t held = platform::InputField::CountCharacters(field->text);
        for (size_t i = 0; i < held; ++i) input.Backspace();
        input.NextFrame();
        Frames(1);
        // One text event carries little; long texts come in several, as from a keyboard.
        for (size_t at = 0; at < utf8.size(); at += 8) {
            input.Type(utf8.substr(at, 8));
            input.NextFrame();
        }
        input.Enter();
        input.NextFrame();
        Frames(static_cast<int>((utf8.size() + 7) / 8) + 1);
        return !field->IsFocused();
    }

    bool Screenshot(const std::string& name) const {
        const std::filesystem::path folder = ScreenFolder();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        return view->SaveScreenshot(folder / (name + ".png"));
    }
    static std::filesystem::path ScreenFolder() { return std::filesystem::path(CLIENT_TEST_OUTPUT_DIR) / "screens"; }
    // A pixel of the frame drawn last, x from the left and y from the top.
    std::array<uint8_t, 3> Pixel(int x, int y) const {
        const auto p = target->PixelAt(x, y);
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<platform::RenderTarget> target;
    std::unique_ptr<platform::TextureCache> textures;
    std::unique_ptr<platform::TextRenderer> text;
    std::unique_ptr<platform::SceneView> view;
    platform::ScriptedInputSource input;
    std::unique_ptr<platform::InputRouter> router;
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::ManualClock> clock;
    std::unique_ptr<platform::FrameLoop> loop;
    platform::GameObject* ui = nullptr;
    MainData* data = nullptr;

private:
    // The scene as the build made it, with the deployment values pointed at the test's servers.
    static std::string PointedScene(const std::string& folder, const ST_Config& config) {
        const std::optional<std::string> text = platform::Files::ReadAllText(folder + "Main.json", 1u << 24);
        if (!text) return {};
        boost::json::value scene = boost::json::parse(*text);
        std::function<void(boost::json::object&)> walk = [&](boost::json::object& object) {
            if (boost::json::value* components = object.if_contains("components"))
                for (boost::json::value& c : components->as_array()) {
                    boost::json::object& component = c.as_object();
                    if (component["type"] == "MainData") component["m_strUpdateFloderURL"] = config.strUpdateAddress;
                    if (boost::json::value* clicks = component.if_contains("onClick"))
                        for (boost::json::value& b : clicks->as_array())
                            if (b.at("method") == "SetPortLogin") b.as_object()["arg"] = config.nLoginPort;
                }
            if (boost::json::value* children = object.if_contains("children"))
                for (boost::json::value& child : children->as_array()) walk(child.as_object());
        };
        for (boost::json::value& o : scene.at("objects").as_array()) walk(o.as_object());
        return boost::json::serialize(scene);
    }

    std::string m_strResourceRoot;
};

}  // namespace testsupport
