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

#include "platform/render/DrawList.h"
#include "platform/render/OrthoCamera.h"
#include "platform/render/RectLayout.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"

#include "BareCopies.h"

namespace {

using namespace platform;
using namespace benchscene;

// Holds the same frame in two forms: draw structs that are refilled into a DrawList every frame,
// and copies worked out beforehand in `bare`. Both forms draw to the one target.
struct Scene {
    Scene()
        : target(RenderTarget::CreateOffscreen(kWidth, kHeight)),
          textures(*target),
          text(*target, textures),
          renderer(*target, textures, text) {
        // The uploads come first because the build steps copy the sheet and icons handles into
        // each draw. BuildBareCopies comes last because it reads the finished sprites, images and
        // raws.
        const std::vector<uint8_t> px = SheetPixels();
        sheet = textures.Upload(kSheet, kSheet, px);
        icons = textures.Upload(kSheet, kSheet, px);
        BuildSprites();
        BuildInterface();
        BuildBareCopies();
    }

    void BuildSprites() {
        for (int c = 0; c < kCharacters; ++c) {
            // Characters stand in rows of 16. Character 17 is in column 1 of row 1, so x = 0.7 -
            // 5.2 = -4.5 and y = 0.4 - 3.0 = -2.6.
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
                // Rounding keeps float error from shifting the order by one: y = -2.6 gives 260,
                // while the bottom row at y = -3.0 gives 300.
                s.sortingGroupOrder = -static_cast<int>(std::lround(y * 100.0f));  // lower on screen, in front
                // 5 and 12 share no factor, so the 12 layers get distinct orders 0, 5, 10, 3, 8, 1
                // and so on. Layers are therefore added out of order and sorting has real work to
                // do.
                s.sortingOrder = (l * 5) % kLayers;
                sprites.push_back(s);
            }
        }
    }

    void BuildInterface() {
        const RectF canvas = RectLayout::CanvasRect(kWidth, kHeight, 640);
        for (int i = 0; i < kUiElements; ++i) {
            ST_RectAnchors a;
            // Elements fill a grid of 20 columns and 10 rows: element 37 is anchored at 17/20 =
            // 0.85 and 1/10 = 0.1.
            a.anchorMin = a.anchorMax = Vec2{static_cast<float>(i % 20) / 20.0f, static_cast<float>(i / 20) / 10.0f};
            a.pivot = Vec2{0, 0};
            a.sizeDelta = Vec2{48, 48};
            // Every tenth element is a raw image, which makes 20 raws and 180 images. Fill and
            // BuildBareCopies repeat this test to merge the two vectors back into element order,
            // so a change here must be made in all three or their indexes run past the end.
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
            if (i % 10 == 9) list.AddRawImage(raws[raw++]);
            else list.AddImage(images[image++]);
        }
    }

    // The copies the frame makes, worked out once: sorted, placed and cut.
    void BuildBareCopies() {
        SDL_Texture* iconTexture = textures.Native(icons);
        bare.AddSprites(sprites, camera, textures.Native(sheet));
        size_t image = 0, raw = 0;
        for (int i = 0; i < kUiElements; ++i) {
            if (i % 10 == 9) bare.AddRawImage(raws[raw++], iconTexture);
            else bare.AddImage(images[image++], iconTexture);
        }
    }

    // Refilling the list is part of the measured frame, so the ratio includes the cost of building
    // it as well as drawing it.
    void DrawListFrame(DrawList& list) {
        Fill(list);
        target->BeginFrame(Color{0, 0, 0, 1});
        renderer.Draw(list, camera);
        target->EndFrame();
    }

    void BareFrame() { bare.DrawFrame(*target); }

    // The baseline is only fair when it draws exactly the frame the draw list draws.
    bool SamePixels(DrawList& list) {
        std::vector<uint8_t> a, b;
        DrawListFrame(list);
        target->ReadPixels(a);
        BareFrame();
        target->ReadPixels(b);
        // Two failed reads would leave equal empty buffers, so an empty result counts as a
        // mismatch.
        return !a.empty() && a == b;
    }

    // Members are constructed in this order and destroyed in reverse. The target must stay ahead
    // of the textures, text and renderer, which are constructed from it.
    std::unique_ptr<RenderTarget> target;
    TextureCache textures;
    TextRenderer text;
    FrameRenderer renderer;
    OrthoCamera camera = ScreenCamera();
    TextureHandle sheet;
    TextureHandle icons;
    std::vector<ST_SpriteDraw> sprites;
    std::vector<ST_UiImageDraw> images;
    std::vector<ST_UiRawImageDraw> raws;
    BareCopies bare;
};

Scene& TheScene() {
    // Built on the first call and shared by both benchmarks, before either enters its timing loop.
    static Scene scene;
    return scene;
}

void BM_DrawListFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    DrawList list;
    TimeAgainstBare(
        state, [&] { scene.DrawListFrame(list); }, [&] { scene.BareFrame(); });
    state.counters["copies"] = static_cast<double>(scene.bare.Size());
    // Compared after the timing, so the pixel reads do not count towards it.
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
