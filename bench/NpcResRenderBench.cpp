// A crowded map of players stepped and drawn: 256 player characters of 11 equipment layers
// each take their fixed step (the character's step, then its sprite layers, which give every
// layer a new frame of the shared equipment sheet each step) and the scene view draws the
// world headless, against the bare SDL texture copies of the same frame in the same run (the
// baseline of SceneRenderBench, worked out again from each frame, untimed). Counters: "ratio"
// is step and frame over the bare copies, "same_pixels" whether both draw the same frame,
// "allocs_per_step_and_frame" the heap allocations of one steady step and frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/SceneView.h"
#include "support/WorldBench.h"
#include "world/NpcResDef.h"

#include "BareCopies.h"

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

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
using MDD = MainDataDef;

constexpr int32_t kPlayers = NpcDef::MAX_NPC;
constexpr int32_t kActions = 3;
// As many frames a direction as the stand lasts, so every layer turns to another frame each
// step.
constexpr int32_t kFramesPerDir = 25;

// Frame f of sprite action a on layer l, one of the 64 frames of the 512-texel sheet.
int32_t SheetFrame(int32_t l, int32_t a, int32_t f) { return (l * 7 + a * 3 + f) % 64; }

struct Bench {
    Bench() : target(RenderTarget::CreateOffscreen(kWidth, kHeight)), textures(*target), text(*target, textures) {
        view = std::make_unique<SceneView>(*target, textures, text);
        auto pixels = std::make_shared<TextureData>();
        pixels->width = pixels->height = kSheet;
        pixels->rgba = SheetPixels();
        sheet = pixels;
        FillTables();
        world.MakeMap(4, 2);
        PlacePlayers();
        world.camera->gameObject()->GetComponent<Camera>()->orthographicSize =
            static_cast<float>(kHeight) / (2.0f * OrthoCamera::kPixelsPerUnit);
        for (int i = 0; i < 30; ++i) StepAndDraw();
        sheetTexture = textures.Native(TextureHandle{view->Textures().Upload(sheet).id});
    }

    void FillTables() {
        MainData& data = *world.data;
        auto& layers = data.m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad;
        layers.assign(NpcResDef::PLAYER_LAYERS, {});
        for (int32_t l = 0; l < NpcResDef::PLAYER_LAYERS; ++l) {
            MDD::ST_NpcResEquipPathDataFullLoad entry;
            entry.texManTexture = entry.texWomanTexture = sheet;
            for (int32_t a = 0; a < kActions; ++a) {
                auto& action =
                    entry.stManNpcResSpecialEquipTextureData.aStNpcResSpecialEquipActionTextureData.emplace_back();
                action.nNumDir = 8;
                for (int32_t f = 0; f < 8 * kFramesPerDir; ++f) {
                    const int32_t s = SheetFrame(l, a, f);
                    action.aStNpcResSpecialEquipActionFrameTextureData.push_back(
                        {(s % 8) * kFrame, (s / 8) * kFrame, kFrame, kFrame, 0.5f, 0.25f});
                }
            }
            entry.stWomanNpcResSpecialEquipTextureData = entry.stManNpcResSpecialEquipTextureData;
            // The armour layers wear entry 18.
            layers[static_cast<size_t>(l)].aNpcResEquipPathDataFullLoad.assign(19, entry);
        }
        auto& sexes = data.m_stNpcResActionData.aNpcResActionSexData;
        sexes.assign(2, {});
        for (auto& sex : sexes) {
            sex.aNpcResActionHorseData.assign(2, {});
            for (auto& horse : sex.aNpcResActionHorseData) {
                horse.aNpcResActionWeaponEquipData.assign(1, {});
                for (int32_t c = 0; c < cdo_count; ++c)
                    horse.aNpcResActionWeaponEquipData[0].aClientDoing.push_back(c % kActions);
            }
        }
        // Half-way through each animation the layers change places.
        auto& layerSexes = data.m_stNpcResLayerData.aNpcResLayerSexData;
        layerSexes.assign(2, {});
        for (auto& sex : layerSexes) {
            sex.aNpcResLayerActionData.assign(kActions, {});
            for (auto& action : sex.aNpcResLayerActionData) {
                action.aNpcResLayerDirData.assign(8, {});
                for (auto& dir : action.aNpcResLayerDirData)
                    for (float t : {0.0f, 0.5f}) {
                        auto& e = dir.aNpcResLayerFrameData.emplace_back();
                        e.fTime = t;
                        for (int32_t i = 0; i < NpcResDef::PLAYER_LAYERS; ++i)
                            e.aLayer.push_back(t == 0.0f ? (i * 5) % NpcResDef::PLAYER_LAYERS : i);
                    }
            }
        }
    }

    // A 16 x 16 grid around the own player, 70 map pixels across and 80 down apart.
    void PlacePlayers() {
        for (int32_t i = 0; i < kPlayers; ++i) {
            const int32_t x = 499 + 70 * (i % 16);
            const int32_t y = 424 + 80 * (i / 16);
            GameObject* go = world.shell->AddNpc(Wrap32(0xFFFF0001u), x, y);
            if (!go) continue;
            Npc* npc = go->GetComponent<Npc>();
            npc->m_nHelmType = npc->m_nWeaponType = npc->m_nHorseType = 0;
            npc->m_nArmorType = 18;
            npc->m_nDir = npc->m_nDirRes = (i * 8) % 64;
            npc->SendCommand(do_stand, 0, 0, 0, 0, 0, 0, nullptr);
            ++players;
            if (i == 8 * 16 + 8) world.player->m_goNpc = go;
        }
    }

    void StepAndDraw() {
        world.world.RunFixedStep();
        view->Draw(world.world);
        view->Present();
    }

    // The copies the view's last frame made, worked out from the list it built.
    void BuildBareCopies() {
        bare.Clear();
        bare.AddSprites(view->List().Sprites(), Camera::Main()->View(), sheetTexture);
    }

    bool SamePixels() {
        std::vector<uint8_t> a, b;
        StepAndDraw();
        target->ReadPixels(a);
        BuildBareCopies();
        bare.DrawFrame(*target);
        target->ReadPixels(b);
        return !a.empty() && a == b;
    }

    // The pools' partner lines of a world without its scene are not the figures.
    bool quiet = (Log::SetEcho(false), true);
    testsupport::WorldBench world;
    std::unique_ptr<RenderTarget> target;
    TextureCache textures;
    TextRenderer text;
    std::unique_ptr<SceneView> view;
    std::shared_ptr<const TextureData> sheet;
    SDL_Texture* sheetTexture = nullptr;
    BareCopies bare;
    int32_t players = 0;
};

void BM_NpcResStepAndFrame(benchmark::State& state) {
    Bench bench;
    if (bench.players != kPlayers || !bench.sheetTexture) {
        state.SkipWithError("the pool or the sheet could not be had");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration frames{}, bares{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bench.StepAndDraw();
        const auto t1 = Clock::now();
        bench.BuildBareCopies();
        const auto t2 = Clock::now();
        bench.bare.DrawFrame(*bench.target);
        const auto t3 = Clock::now();
        frames += t1 - t0;
        bares += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    const double frameUs = std::chrono::duration<double, std::micro>(frames).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bares).count() / n;
    state.counters["frame_us"] = frameUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0.0 ? frameUs / bareUs : 0.0;
    state.counters["sprites"] = static_cast<double>(bench.view->List().Sprites().size());
    state.counters["copies"] = static_cast<double>(bench.bare.Size());
    state.counters["same_pixels"] = bench.SamePixels() ? 1.0 : 0.0;
    const uint64_t before = g_allocations.load();
    bench.StepAndDraw();
    state.counters["allocs_per_step_and_frame"] = static_cast<double>(g_allocations.load() - before);
}
BENCHMARK(BM_NpcResStepAndFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
