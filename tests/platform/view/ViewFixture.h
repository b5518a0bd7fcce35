/*
 * Builds a scene in a world, draws it into an off-screen target and reads single pixels back.
 * SetUp makes a fresh resource folder, builds the drawing objects and writes four plain pictures
 * that scenes can name. A test then calls Load, Frame and At in that order, since At only sees
 * what the last Frame drew. Target, textures, text and view are each built from the ones before,
 * so they are released in the opposite order.
 */
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneDescription.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/SceneView.h"

using Rgba = std::array<uint8_t, 4>;
using Rgb = std::array<uint8_t, 3>;
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// A world drawn by a scene view into an off-screen frame, with a resource folder of its own
// where tests put the pictures and sounds their scenes name.
class ViewTest : public ::testing::Test {
protected:
    // With kCamera this frame shows two units by one, so world x -0.3 lands on pixel 100 - 30 =
    // 70.
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        root =
            std::filesystem::temp_directory_path() / ("view_tests_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that broke off may bear the same
        // name.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::Resources::SetRoot(root.string());
        MakeView(kWidth, kHeight);
        WritePng("red", 10, 10, {255, 0, 0, 255});
        WritePng("green", 10, 10, {0, 255, 0, 255});
        WritePng("blue", 10, 10, {0, 0, 255, 255});
        WritePng("white", 10, 10, {255, 255, 255, 255});
    }
    void TearDown() override {
        view.reset();
        text.reset();
        textures.reset();
        target.reset();
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(root, ec);
    }

    // May be called again for another frame size: whatever was built on the old target goes before
    // the assignment frees it.
    void MakeView(int width, int height) {
        view.reset();
        text.reset();
        textures.reset();
        target = platform::RenderTarget::CreateOffscreen(width, height);
        ASSERT_TRUE(target);
        textures = std::make_unique<platform::TextureCache>(*target);
        text = std::make_unique<platform::TextRenderer>(*target, *textures);
        view = std::make_unique<platform::SceneView>(*target, *textures, *text);
    }

    // Texels given top row first.
    void WritePngTexels(const std::string& name, int w, int h, const std::vector<Rgba>& texels) {
        std::vector<uint8_t> px;
        for (const Rgba& t : texels) px.insert(px.end(), t.begin(), t.end());
        // The surface borrows px instead of copying it, so px must outlive it and hold w x h
        // texels of four bytes.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        const auto file = root / (name + ".png");
        // A name such as "a/b" needs its subfolder first.
        std::filesystem::create_directories(file.parent_path());
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    void WritePng(const std::string& name, int w, int h, Rgba colour) {
        WritePngTexels(name, w, h, std::vector<Rgba>(static_cast<size_t>(w * h), colour));
    }

    platform::GameObject* Load(std::string_view json) {
        auto file = platform::SceneDescription::Parse("test.json", json);
        EXPECT_TRUE(file);
        if (!file) return nullptr;
        // Shares ownership, so the parsed scene outlives this call.
        files.push_back(file);
        return world.Instantiate(*file);
    }

    // One frame as the client runs it, without the input: the world's frame, then the drawing.
    void Frame(float dt = 1.0f / 60.0f) {
        world.RunFrame(platform::ST_FrameTime{0, dt, 1.0f / 18.0f});
        view->Draw(world);
    }
    // Drops alpha, so the result compares directly with kRed and the others.
    Rgb At(int x, int y) const {
        const auto p = target->PixelAt(x, y);
        return {p[0], p[1], p[2]};
    }

    std::filesystem::path root;
    platform::World world;
    std::vector<std::shared_ptr<const platform::SceneFile>> files;
    std::unique_ptr<platform::RenderTarget> target;
    std::unique_ptr<platform::TextureCache> textures;
    std::unique_ptr<platform::TextRenderer> text;
    std::unique_ptr<platform::SceneView> view;
};

// A camera that shows 100 screen pixels per unit on a 100-pixel-high frame.
inline constexpr std::string_view kCamera =
    R"({ "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [ { "type": "Camera", "orthographicSize": 0.5 } ] })";
