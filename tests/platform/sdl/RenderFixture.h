/*
 * Draws lists of commands into an off-screen target and reads single pixels back, so tests can
 * check what was really painted. A test makes textures with Solid or Texels, fills a DrawList,
 * hands it to Frame and then samples the result. The renderer, the text and the texture cache
 * share one target, so uploads and drawing meet in the same place.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/OrthoCamera.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"

// An off-screen frame of a chosen size with its textures, text and renderer, and the
// colours tests paint with.
struct RenderRig {
    RenderRig(int width, int height)
        : target(platform::RenderTarget::CreateOffscreen(width, height)),
          textures(*target),
          text(*target, textures),
          renderer(*target, textures, text) {}

    platform::TextureHandle Solid(std::array<uint8_t, 4> rgba, int w = 4, int h = 4) {
        // Four bytes a texel: the default 4 by 4 size gives 64 bytes, filled in RGBA order.
        std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4);
        for (size_t i = 0; i < px.size(); i += 4)
            for (size_t c = 0; c < 4; ++c) px[i + c] = rgba[c];
        return textures.Upload(w, h, px);
    }
    // Rows given top to bottom, one colour per texel.
    platform::TextureHandle Texels(int w, int h, const std::vector<std::array<uint8_t, 4>>& texels) {
        std::vector<uint8_t> px;
        for (const auto& t : texels) px.insert(px.end(), t.begin(), t.end());
        return textures.Upload(w, h, px);
    }
    void Frame(const platform::DrawList& list) {
        // Opaque black behind the list lets a test tell painted pixels from untouched ones.
        target->BeginFrame(platform::Color{0, 0, 0, 1});
        renderer.Draw(list, camera);
        target->EndFrame();
    }
    std::array<uint8_t, 3> Rgb(int x, int y) const {
        const auto p = target->PixelAt(x, y);
        return {p[0], p[1], p[2]};
    }

    // Members are built in this order and destroyed in reverse. The target has to come first,
    // because the three below are constructed from it, and so it also outlives them.
    std::unique_ptr<platform::RenderTarget> target;
    platform::TextureCache textures;
    platform::TextRenderer text;
    platform::FrameRenderer renderer;
    platform::OrthoCamera camera;
};

using Rgb = std::array<uint8_t, 3>;
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kYellow{255, 255, 0};
