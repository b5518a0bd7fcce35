// One rendered frame of a crowded map drawn THROUGH the scene: 256 character objects with a
// sorting group and 12 sprite layers each, and a canvas of 200 interface elements, walked and
// drawn headless by the scene view, against a bare loop of the same SDL texture copies in the
// same run. The counter "ratio" is scene view / bare loop; "allocs_per_frame" counts the heap
// allocations of one steady frame through the view.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "platform/render/OrthoCamera.h"
#include "platform/render/RectLayout.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/SceneView.h"

#include "BareCopies.h"

namespace {

// Every allocation of the program is counted, so the figures show whether a steady frame
// through the view allocates.
std::atomic<uint64_t> g_allocations{0};

}  // namespace

// Kept out of line: inlined into the static initialisers, GCC takes the malloc and free pair
// for a mismatched one.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;
using namespace benchscene;

struct Bench {
    Bench()
        : target(RenderTarget::CreateOffscreen(kWidth, kHeight)),
          textures(*target),
          text(*target, textures),
          view(*target, textures, text) {
        const std::vector<uint8_t> px = SheetPixels();
        sheet = Texture{textures.Upload(kSheet, kSheet, px).id, kSheet, kSheet};
        icons = Texture{textures.Upload(kSheet, kSheet, px).id, kSheet, kSheet};
        BuildScene();
        view.Draw(world);
        target->EndFrame();
        BuildBareCopies();
    }

    void BuildScene() {
        GameObject* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize =
            static_cast<float>(kHeight) / (2.0f * OrthoCamera::kPixelsPerUnit);
        for (int c = 0; c < kCharacters; ++c) {
            const float x = static_cast<float>(c % 16) * 0.7f - 5.2f;
            const float y = static_cast<float>(c / 16) * 0.4f - 3.0f;
            GameObject* ch = world.CreateObject("Character");
            ch->SetLocalPosition(Vec3{x, y, 0});
            ch->AddComponent<SortingGroup>()->sortingOrder = -static_cast<int>(std::lround(y * 100.0f));
            for (int l = 0; l < kLayers; ++l) {
                auto* sr = world.CreateObject("Layer", ch)->AddComponent<SpriteRenderer>();
                sr->sprite =
                    Sprite{sheet, RectI{(l % 8) * kFrame, (l / 8) * kFrame, kFrame, kFrame}, Vec2{0.5f, 0.25f}};
                sr->color = Color{1.0f, 1.0f, c % 5 == 0 ? 0.5f : 1.0f, 1.0f};
                sr->sortingOrder = (l * 5) % kLayers;
            }
        }
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = Vec2{1136, 640};
        for (int i = 0; i < kUiElements; ++i) {
            GameObject* e = world.CreateObject("Element", canvas);
            auto* rt = e->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax =
                Vec2{static_cast<float>(i % 20) / 20.0f, static_cast<float>(i / 20) / 10.0f};
            rt->pivot = Vec2{0, 0};
            rt->sizeDelta = Vec2{48, 48};
            if (i % 10 == 9) {
                auto* raw = e->AddComponent<RawImage>();
                raw->texture = icons;
                raw->uvRect = RectF{0.25f, 0.25f, 0.125f, 0.125f};
            } else {
                auto* img = e->AddComponent<Image>();
                img->sprite = Sprite{icons, RectI{(i % 8) * kFrame, 0, kFrame, kFrame}, Vec2{0.5f, 0.5f}};
                img->filled = true;
                img->fillAmount = i % 7 == 0 ? 0.5f : 1.0f;
            }
        }
    }

    // The copies the view's frame makes, worked out once from the list it built: sorted,
    // placed and cut.
    void BuildBareCopies() {
        const DrawList& list = view.List();
        SDL_Texture* iconTexture = textures.Native(TextureHandle{icons.id});
        bare.AddSprites(list.Sprites(), ScreenCamera(), textures.Native(TextureHandle{sheet.id}));
        for (const DrawList::UiItem& item : list.UiItems()) {
            if (item.kind == EN_UI_ITEM_KIND::RawImage) bare.AddRawImage(item.raw, iconTexture);
            else if (item.kind == EN_UI_ITEM_KIND::Image) bare.AddImage(item.image, iconTexture);
        }
    }

    void ViewFrame() {
        view.Draw(world);
        view.Present();
    }

    void BareFrame() { bare.DrawFrame(*target); }

    // The baseline is only fair when it draws exactly the frame the view draws.
    bool SamePixels() {
        std::vector<uint8_t> a, b;
        ViewFrame();
        target->ReadPixels(a);
        BareFrame();
        target->ReadPixels(b);
        return !a.empty() && a == b;
    }

    World world;
    std::unique_ptr<RenderTarget> target;
    TextureCache textures;
    TextRenderer text;
    SceneView view;
    Texture sheet;
    Texture icons;
    BareCopies bare;
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

void BM_SceneViewFrame(benchmark::State& state) {
    Bench& bench = TheBench();
    TimeAgainstBare(
        state, [&] { bench.ViewFrame(); }, [&] { bench.BareFrame(); });
    state.counters["copies"] = static_cast<double>(bench.bare.Size());
    state.counters["sprites"] = static_cast<double>(bench.view.List().Sprites().size());
    state.counters["ui_items"] = static_cast<double>(bench.view.List().UiItems().size());
    state.counters["same_pixels"] = bench.SamePixels() ? 1.0 : 0.0;
    const uint64_t before = g_allocations.load();
    bench.ViewFrame();
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before);
}
BENCHMARK(BM_SceneViewFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
