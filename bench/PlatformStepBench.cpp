// One fixed step of the world over the pooled objects of a full map, against a plain loop of
// the same virtual calls; and a count of the allocations a steady step makes (must be 0).
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/World.h"

using benchsupport::g_allocations;

namespace {

using namespace platform;

// Stand-ins for the pooled world objects: a little integer work per step, as a character,
// missile or ground object does on an idle step.
struct Pooled : Component {
    int32_t x = 0, y = 0, frame = 0;
    void FixedUpdate() override {
        frame = frame + 1 == 16 ? 0 : frame + 1;
        x += frame & 1;
        y += frame & 2;
    }
};
struct Npc : Pooled {};
struct Missle : Pooled {};
struct ObjDrop : Pooled {};

constexpr int NPC = 256, MISSLE = 500, OBJDROP = 256;

struct Pools {
    World world;
    std::vector<Pooled*> active;
    Pools() {
        GameObject* shell = world.CreateObject("MainCoreShell");
        int i = 0;
        auto make = [&](auto* tag, int count, const char* name) {
            using T = std::remove_pointer_t<decltype(tag)>;
            for (int k = 0; k < count; ++k, ++i) {
                GameObject* o = world.CreateObject(name, shell);
                T* c = o->AddComponent<T>();
                if (i % 3 == 0) active.push_back(c);
                else o->SetActive(false);
            }
        };
        make(static_cast<Npc*>(nullptr), NPC, "Npc");
        make(static_cast<Missle*>(nullptr), MISSLE, "Missle");
        make(static_cast<ObjDrop*>(nullptr), OBJDROP, "ObjDrop");
        world.RunFixedStep();  // runs the Starts; from here every step is steady
    }
};

// The baseline makes the same virtual call through the base class, as the world does (a
// call through the derived type would let the compiler guess the target and inline it).
struct StepAccess : Component {
    static void Call(Component* c) { (c->*(&StepAccess::FixedUpdate))(); }
};
void CallVirtual(Pooled* c) { StepAccess::Call(c); }

void BM_WorldFixedStep(benchmark::State& state) {
    Pools pools;
    // Baseline: the same virtual calls over a plain list of the active components, timed
    // in alternation with the world's step; the best of several rounds of each is compared,
    // so a burst of machine noise does not decide the ratio.
    using Clock = std::chrono::steady_clock;
    double plain = 1e30, world = 1e30;
    for (int sample = 0; sample < 15; ++sample) {
        constexpr int ROUNDS = 500;
        auto t0 = Clock::now();
        for (int r = 0; r < ROUNDS; ++r) {
            for (Pooled* c : pools.active) CallVirtual(c);
            benchmark::ClobberMemory();
        }
        auto t1 = Clock::now();
        for (int r = 0; r < ROUNDS; ++r) {
            pools.world.RunFixedStep();
            benchmark::ClobberMemory();
        }
        auto t2 = Clock::now();
        plain = std::min(plain, std::chrono::duration<double>(t1 - t0).count());
        world = std::min(world, std::chrono::duration<double>(t2 - t1).count());
    }
    for (auto _ : state) pools.world.RunFixedStep();
    // Counted outside the timing loop, which may allocate for its own bookkeeping.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) pools.world.RunFixedStep();
    const uint64_t allocations = g_allocations.load() - before;

    state.counters["objects"] = NPC + MISSLE + OBJDROP;
    state.counters["active"] = static_cast<double>(pools.active.size());
    state.counters["ratio_vs_plain_loop"] = plain > 0 ? world / plain : 0;
    state.counters["allocations_in_1000_steps"] = static_cast<double>(allocations);
}
BENCHMARK(BM_WorldFixedStep);

// Staged routines waiting on frames, seconds and a predicate: resuming them every frame must
// allocate nothing once they are started.
struct Staged : Component {
    int32_t stages = 0;
    uint32_t polls = 0;
    Routine Loop(int kind) {
        for (;;) {
            ++stages;
            if (kind == 0) co_await NextFrame();
            else if (kind == 1) co_await WaitSeconds(0.01f);
            else co_await Until([this] { return stages > 0 && (++polls & 1) == 0; });
        }
    }
};

void BM_RoutineFrames(benchmark::State& state) {
    World world;
    GameObject* o = world.CreateObject("Routines");
    Staged* s = o->AddComponent<Staged>();
    for (int i = 0; i < 300; ++i) s->StartRoutine(s->Loop(i % 3));
    const ST_FrameTime frame{0, 1.0f / 60, 1.0f / 18};
    world.RunFrame(frame);
    for (auto _ : state) world.RunFrame(frame);
    // Counted outside the timing loop, which may allocate for its own bookkeeping.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) world.RunFrame(frame);
    const uint64_t allocations = g_allocations.load() - before;
    state.counters["routines"] = static_cast<double>(world.RoutineCount());
    state.counters["allocations_in_1000_frames"] = static_cast<double>(allocations);
}
BENCHMARK(BM_RoutineFrames);

void BM_PlainVirtualLoop(benchmark::State& state) {
    Pools pools;
    for (auto _ : state) {
        for (Pooled* c : pools.active) CallVirtual(c);
        benchmark::ClobberMemory();
    }
    state.counters["active"] = static_cast<double>(pools.active.size());
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace

BENCHMARK_MAIN();
