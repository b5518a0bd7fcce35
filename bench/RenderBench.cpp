// One rendered frame of a crowded map: 256 characters of 12 sprite layers each and an
// interface of 200 images, drawn headless through the draw list, against a bare loop of the
// same SDL texture copies in the same run. The counter "ratio" is draw list / bare loop.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/OrthoCamera.h"
#include "platform/sdl/RectLayout.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"

namespace {

using namespace platform;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kCharacters = 256;
constexpr int kLayers = 12;
constexpr int kUiElements = 200;
constexpr int kFrame = 64;  // sprite frame side in texels
constexpr int kSheet = 512;

struct Copy {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_Rect dst;
    Color color;
};

struct Scene {
    Scene()
        : target(RenderTarget::CreateOffscreen(kWidth, kHeight)),
          textures(*target),
          text(*target, textures),
          renderer(*target, textures, text) {
        camera.orthographicSize = static_cast<float>(kHeight) / (2.0f * OrthoCamera::kPixelsPerUnit);
        std::vector<uint8_t> px(static_cast<size_t>(kSheet) * kSheet * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(i * 7);
            px[i + 1] = static_cast<uint8_t>(i >> 9);
            px[i + 2] = 200;
            px[i + 3] = static_cast<uint8_t>((i / 4) % 3 == 0 ? 0 : 255);
        }
        sheet = textures.Upload(kSheet, kSheet, px);
        icons = textures.Upload(kSheet, kSheet, px);
        BuildSprites();
        BuildInterface();
        BuildBareCopies();
    }

    void BuildSprites() {
        for (int c = 0; c < kCharacters; ++c) {
            const float x = static_cast<float>(c % 16) * 0.7f - 5.2f;
            const float y = static_cast<float>(c / 16) * 0.4f - 3.0f;
            for (int l = 0; l < kLayers; ++l) {
                ST_SpriteDraw s;
                s.texture = sheet;
                s.source = RectI{(l % 8) * kFrame, (l / 8) * kFrame, kFrame, kFrame};
                s.pivot = Vec2{0.5f, 0.25f};
                s.position = Vec2{x, y};
                s.tint = Color{1.0f, 1.0f, c % 5 == 0 ? 0.5f : 1.0f, 1.0f};
                s.sortingGroup = static_cast<uint32_t>(c + 1);
                s.sortingGroupOrder = -static_cast<int>(std::lround(y * 100.0f));  // lower on screen, in front
                s.sortingOrder = (l * 5) % kLayers;
                sprites.push_back(s);
            }
        }
    }

    void BuildInterface() {
        const RectF canvas = RectLayout::CanvasRect(kWidth, kHeight, 640);
        for (int i = 0; i < kUiElements; ++i) {
            ST_RectAnchors a;
            a.anchorMin = a.anchorMax = Vec2{static_cast<float>(i % 20) / 20.0f, static_cast<float>(i / 20) / 10.0f};
            a.pivot = Vec2{0, 0};
            a.sizeDelta = Vec2{48, 48};
            if (i % 10 == 9) {
                ST_UiRawImageDraw raw;
                raw.rect = RectLayout::Resolve(canvas, a);
                raw.texture = icons;
                raw.uvRect = RectF{0.25f, 0.25f, 0.125f, 0.125f};
                raws.push_back(raw);
            } else {
                ST_UiImageDraw img;
                img.rect = RectLayout::Resolve(canvas, a);
                img.texture = icons;
                img.source = RectI{(i % 8) * kFrame, 0, kFrame, kFrame};
                img.fillAmount = i % 7 == 0 ? 0.5f : 1.0f;
                img.hitId = static_cast<uint32_t>(i + 1);
                images.push_back(img);
            }
        }
    }

    void Fill(DrawList& list) const {
        list.Clear();
        for (const ST_SpriteDraw& s : sprites) list.AddSprite(s);
        list.BeginCanvas(1136, 640);
        size_t image = 0, raw = 0;
        for (int i = 0; i < kUiElements; ++i) {
            if (i % 10 == 9)
                list.AddRawImage(raws[raw++]);
            else
                list.AddImage(images[image++]);
        }
    }

    // The copies the frame makes, worked out once: sorted, placed and cut.
    void BuildBareCopies() {
        std::vector<size_t> order(sprites.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
            const ST_SpriteDraw& a = sprites[l];
            const ST_SpriteDraw& b = sprites[r];
            if (a.sortingGroupOrder != b.sortingGroupOrder) return a.sortingGroupOrder < b.sortingGroupOrder;
            if (a.sortingGroup != b.sortingGroup) return a.sortingGroup < b.sortingGroup;
            return a.sortingOrder < b.sortingOrder;
        });
        SDL_Texture* sheetTexture = textures.Native(sheet);
        SDL_Texture* iconTexture = textures.Native(icons);
        for (size_t i : order) {
            const ST_SpriteDraw& s = sprites[i];
            const Vec2 corner = camera.WorldToDrawPixels(
                Vec2{s.position.x - s.pivot.x * 0.64f, s.position.y + (1.0f - s.pivot.y) * 0.64f}, kWidth, kHeight);
            const SDL_Rect dst{static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y)), kFrame, kFrame};
            if (dst.x >= kWidth || dst.y >= kHeight || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) continue;
            bare.push_back(Copy{sheetTexture, SDL_Rect{s.source.x, kSheet - s.source.y - kFrame, kFrame, kFrame}, dst, s.tint});
        }
        size_t image = 0, raw = 0;
        for (int i = 0; i < kUiElements; ++i) {
            if (i % 10 == 9) {
                const ST_UiRawImageDraw& r = raws[raw++];
                const RectF px = RectLayout::CanvasToDrawPixels(r.rect, kHeight, 640);
                bare.push_back(Copy{iconTexture, SDL_Rect{128, 320, 64, 64},
                                    SDL_Rect{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)), 48, 48},
                                    r.color});
            } else {
                const ST_UiImageDraw& m = images[image++];
                const RectF px = RectLayout::CanvasToDrawPixels(m.rect, kHeight, 640);
                const int w = static_cast<int>(std::lround(48.0f * m.fillAmount));
                bare.push_back(Copy{iconTexture,
                                    SDL_Rect{m.source.x, kSheet - kFrame, static_cast<int>(std::lround(64.0f * m.fillAmount)), kFrame},
                                    SDL_Rect{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)), w, 48},
                                    m.color});
            }
        }
    }

    void DrawListFrame(DrawList& list) {
        Fill(list);
        target->BeginFrame(Color{0, 0, 0, 1});
        renderer.Draw(list, camera);
        target->EndFrame();
    }

    void BareFrame() {
        target->BeginFrame(Color{0, 0, 0, 1});
        SDL_Renderer* r = target->NativeRenderer();
        for (const Copy& c : bare) {
            SDL_SetTextureColorMod(c.texture, ColorChannelToByte(c.color.r), ColorChannelToByte(c.color.g),
                                   ColorChannelToByte(c.color.b));
            SDL_SetTextureAlphaMod(c.texture, ColorChannelToByte(c.color.a));
            SDL_RenderCopyEx(r, c.texture, &c.src, &c.dst, 0.0, nullptr, SDL_FLIP_NONE);
        }
        target->EndFrame();
    }

    // The baseline is only fair when it draws exactly the frame the draw list draws.
    bool SamePixels(DrawList& list) {
        std::vector<uint8_t> a, b;
        DrawListFrame(list);
        target->ReadPixels(a);
        BareFrame();
        target->ReadPixels(b);
        return !a.empty() && a == b;
    }

    std::unique_ptr<RenderTarget> target;
    TextureCache textures;
    TextRenderer text;
    FrameRenderer renderer;
    OrthoCamera camera;
    TextureHandle sheet;
    TextureHandle icons;
    std::vector<ST_SpriteDraw> sprites;
    std::vector<ST_UiImageDraw> images;
    std::vector<ST_UiRawImageDraw> raws;
    std::vector<Copy> bare;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_DrawListFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    DrawList list;
    using Clock = std::chrono::steady_clock;
    Clock::duration frames{}, bares{};
    for (auto _ : state) {
        // Both in every iteration, alternating, so drift of the machine touches them alike.
        const auto t0 = Clock::now();
        scene.DrawListFrame(list);
        const auto t1 = Clock::now();
        scene.BareFrame();
        const auto t2 = Clock::now();
        frames += t1 - t0;
        bares += t2 - t1;
    }
    const double frameUs = std::chrono::duration<double, std::micro>(frames).count() / static_cast<double>(state.iterations());
    const double bareUs = std::chrono::duration<double, std::micro>(bares).count() / static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0.0 ? frameUs / bareUs : 0.0;
    state.counters["copies"] = static_cast<double>(scene.bare.size());
    state.counters["same_pixels"] = scene.SamePixels(list) ? 1.0 : 0.0;
}
BENCHMARK(BM_DrawListFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareCopies(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) scene.BareFrame();
}
BENCHMARK(BM_BareCopies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
