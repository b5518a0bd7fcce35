#pragma once

// The baseline of the drawing benchmarks: the SDL texture copies one frame of the crowded
// map makes, worked out once (sorted, placed, cut), then replayed with nothing around them.
// A benchmark is only fair when this baseline draws exactly the pixels of the path it
// measures, so the benchmarks compare both frames' pixels too.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/OrthoCamera.h"
#include "platform/render/RectLayout.h"
#include "platform/sdl/RenderTarget.h"
#include "common/AllocationCounter.h"
#include "common/SdlCopyRecorder.h"

namespace benchscene {

using namespace platform;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kCharacters = 256;
constexpr int kLayers = 12;
constexpr int kUiElements = 200;
constexpr int kFrame = 64;  // sprite frame side in texels
constexpr int kSheet = 512;

// The texels of the sprite sheet and the icon sheet: varied colours, a third transparent.
inline std::vector<uint8_t> SheetPixels() {
    std::vector<uint8_t> px(static_cast<size_t>(kSheet) * kSheet * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(i * 7);
        px[i + 1] = static_cast<uint8_t>(i >> 9);
        px[i + 2] = 200;
        px[i + 3] = static_cast<uint8_t>((i / 4) % 3 == 0 ? 0 : 255);
    }
    return px;
}

inline OrthoCamera ScreenCamera() {
    OrthoCamera camera;
    camera.orthographicSize = static_cast<float>(kHeight) / (2.0f * OrthoCamera::kPixelsPerUnit);
    return camera;
}

class BareCopies {
public:
    // Sprites in drawing order (sorting group order, group, own order), placed through the
    // camera; those off screen are left out, as the renderer leaves them out.
    void AddSprites(std::span<const ST_SpriteDraw> sprites, const OrthoCamera& camera, SDL_Texture* sheet) {
        std::vector<size_t> order(sprites.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
            const ST_SpriteDraw& a = sprites[l];
            const ST_SpriteDraw& b = sprites[r];
            if (a.sortingGroupOrder != b.sortingGroupOrder) return a.sortingGroupOrder < b.sortingGroupOrder;
            if (a.sortingGroup != b.sortingGroup) return a.sortingGroup < b.sortingGroup;
            return a.sortingOrder < b.sortingOrder;
        });
        for (size_t i : order) {
            const ST_SpriteDraw& s = sprites[i];
            const Vec2 corner = camera.WorldToDrawPixels(
                Vec2{s.position.x - s.pivot.x * 0.64f, s.position.y + (1.0f - s.pivot.y) * 0.64f}, kWidth, kHeight);
            const SDL_Rect dst{static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)), kFrame,
                               kFrame};
            if (dst.x >= kWidth || dst.y >= kHeight || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) continue;
            m_copies.push_back(
                Copy{sheet, SDL_Rect{s.source.x, kSheet - s.source.y - kFrame, kFrame, kFrame}, dst, s.tint});
        }
    }

    // A 48-unit raw image showing the UV rectangle (0.25, 0.25, 0.125, 0.125) of the icons.
    void AddRawImage(const ST_UiRawImageDraw& raw, SDL_Texture* icons) {
        const RectF px = RectLayout::CanvasToDrawPixels(raw.rect, kHeight, 640);
        m_copies.push_back(Copy{
            icons, SDL_Rect{128, 320, 64, 64},
            SDL_Rect{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)), 48, 48}, raw.color});
    }

    // A 48-unit image of one icon frame, cut by its horizontal fill.
    void AddImage(const ST_UiImageDraw& image, SDL_Texture* icons) {
        const RectF px = RectLayout::CanvasToDrawPixels(image.rect, kHeight, 640);
        const int w = static_cast<int>(std::lround(48.0f * image.fillAmount));
        m_copies.push_back(Copy{
            icons,
            SDL_Rect{image.source.x, kSheet - kFrame, static_cast<int>(std::lround(64.0f * image.fillAmount)), kFrame},
            SDL_Rect{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)), w, 48}, image.color});
    }

    void DrawFrame(RenderTarget& target) const {
        target.BeginFrame(Color{0, 0, 0, 1});
        SDL_Renderer* r = target.NativeRenderer();
        for (const Copy& c : m_copies) {
            SDL_SetTextureColorMod(c.texture, ColorChannelToByte(c.color.r), ColorChannelToByte(c.color.g),
                                   ColorChannelToByte(c.color.b));
            SDL_SetTextureAlphaMod(c.texture, ColorChannelToByte(c.color.a));
            SDL_RenderCopyEx(r, c.texture, &c.src, &c.dst, 0.0, nullptr, SDL_FLIP_NONE);
        }
        target.EndFrame();
    }

    size_t Size() const { return m_copies.size(); }
    // For a frame that changes each time: its copies are worked out again, keeping the space.
    void Clear() { m_copies.clear(); }

private:
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_Rect dst;
        Color color;
    };
    std::vector<Copy> m_copies;
};

// Times `frame` against `bare` in every iteration, alternating, so drift of the machine
// touches both alike; sets the counters frame_us, bare_us and ratio (frame / bare).
template <class Frame, class Bare> void TimeAgainstBare(benchmark::State& state, Frame&& frame, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    Clock::duration frames{}, bares{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        bare();
        const auto t2 = Clock::now();
        frames += t1 - t0;
        bares += t2 - t1;
    }
    const double frameUs =
        std::chrono::duration<double, std::micro>(frames).count() / static_cast<double>(state.iterations());
    const double bareUs =
        std::chrono::duration<double, std::micro>(bares).count() / static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0.0 ? frameUs / bareUs : 0.0;
}

// A steady frame of the client's first scene against the bare replay of the copies it was seen
// to make. `bench` gives Frame, BareFrame, SamePixels (which also records the copies into
// `bare`) and whether its scene loaded; the counters say how many copies the baseline makes,
// how many draws were not copies, whether both drew the same pixels, and the allocations of
// one more frame.
template <class Bench> void TimeSceneFrame(benchmark::State& state, Bench& bench) {
    if (!bench.client || !bench.client->Loaded()) {
        state.SkipWithError("the first scene did not load");
        return;
    }
    TimeAgainstBare(
        state, [&] { bench.Frame(); }, [&] { bench.BareFrame(); });
    state.counters["copies"] = static_cast<double>(bench.bare.size());
    state.counters["other_draws"] = static_cast<double>(benchsupport::g_others);
    state.counters["same_pixels"] = bench.SamePixels() ? 1.0 : 0.0;
    const uint64_t before = benchsupport::g_allocations.load();
    bench.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(benchsupport::g_allocations.load() - before);
}

}  // namespace benchscene
