// A 1 MiB burst of the messages a crowded map sends most (short synchronisations, walks and
// runs) for 256 known characters, walked with the game's own handlers against the walk of
// the same bytes with handlers that do nothing, measured in the same iterations. Every
// message looks its character up by id among the pooled characters, which is the cost to
// watch. The figures are `ratio_vs_bare` (the handlers' walk over the bare walk) and the
// allocations of one whole burst walked with the handlers (must be 0).
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/MainNetAgent.h"
#include "platform/Log.h"
#include "core/GameMath.h"
#include "core/ProtocolDef.h"
#include "support/WorldBench.h"

using benchsupport::g_allocations;

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::WorldBench;

constexpr int32_t kNpc = NpcDef::MAX_NPC;
constexpr uint32_t kFirstId = 1000;

bool Nothing(MainNetAgent&, std::span<const uint8_t>, int32_t) { return true; }

template <class T> void Put(std::vector<uint8_t>& bytes, const T& record) {
    const size_t at = bytes.size();
    bytes.resize(at + WireSize<T>());
    int32_t n = 0;
    GameMath::ConvertStructureToByteArray(record, std::span<uint8_t>(bytes).subspan(at), n);
}

// Frames of up to 60000 bytes of 78, 86 and 87 in turn, each for the next of the 256
// characters, at points within their own region, until the burst holds 1 MiB.
std::vector<uint8_t> Burst() {
    std::vector<uint8_t> bytes;
    const size_t target = static_cast<size_t>(NetWorkClient::SIZE_DATA_CLIENT);
    uint32_t k = 0;
    while (bytes.size() + 64 < target) {
        const size_t frameStart = bytes.size();
        bytes.push_back(0);
        bytes.push_back(0);
        for (;;) {
            const uint32_t id = kFirstId + k % kNpc;
            const int32_t x = static_cast<int32_t>(16 + (k * 37) % 480);
            const int32_t y = static_cast<int32_t>(16 + (k * 53) % 990);
            const size_t before = bytes.size();
            if (k % 3 == 0) {
                ST_NPC_NORMAL_SYNC st;
                st.ProtocolType = s2c_syncnpcmin;
                st.ID = id;
                st.MapX = static_cast<uint32_t>(x);
                st.MapY = static_cast<uint32_t>(y);
                st.CurrentLife = 100 - static_cast<int32_t>(k % 50);
                st.CurrentLifeMax = 100;
                st.Doing = do_stand;
                Put(bytes, st);
            } else if (k % 3 == 1) {
                ST_NPC_WALK_SYNC st;
                st.ProtocolType = s2c_npcwalk;
                st.ID = id;
                st.nMpsX = x;
                st.nMpsY = y;
                Put(bytes, st);
            } else {
                ST_NPC_RUN_SYNC st;
                st.ProtocolType = s2c_npcrun;
                st.ID = id;
                st.nMpsX = st.nMpsPx = x;
                st.nMpsY = st.nMpsPy = y;
                Put(bytes, st);
            }
            if (bytes.size() - frameStart > 60000 || bytes.size() > target) {
                bytes.resize(before);
                break;
            }
            ++k;
        }
        const size_t len = bytes.size() - frameStart;
        bytes[frameStart] = static_cast<uint8_t>(len & 0xFF);
        bytes[frameStart + 1] = static_cast<uint8_t>(len >> 8);
    }
    return bytes;
}

void BM_HandlerBurst(benchmark::State& state) {
    platform::Log::SetEcho(false);
    WorldBench bench;
    bench.MakeMap(1, 1);
    for (int32_t i = 0; i < kNpc; ++i) {
        platform::GameObject* go = bench.shell->AddNpc(0, 16 + (i % 16) * 30, 16 + (i / 16) * 60);
        if (!go) {
            state.SkipWithError("the pool did not take 256 characters");
            return;
        }
        go->GetComponent<Npc>()->m_uID = kFirstId + static_cast<uint32_t>(i);
    }
    MainNetAgent& agent = *bench.agent;
    NetWorkClient& client = *agent.GetNetWorkClient();
    std::vector<MainNetAgent::ProtocolProcessFunc> aFcReal;
    for (int32_t code = 0; code < MainNetAgent::PROTOCOL_FUNC_COUNT; ++code)
        aFcReal.push_back(agent.GetProtocolProcessFunc(code));
    const std::vector<uint8_t> source = Burst();
    auto walk = [&](bool bReal) {
        for (int32_t code = 0; code < MainNetAgent::PROTOCOL_FUNC_COUNT; ++code)
            agent.SetProtocolProcessFunc(code, bReal ? aFcReal[static_cast<size_t>(code)] : &Nothing);
        client.AddDataClient(source, static_cast<int>(source.size()));
        agent.m_mnAgentStatus = ma_NetGame;
        const auto t0 = Clock::now();
        agent.WalkServerFrames();
        const auto t1 = Clock::now();
        if (client.GetSizeDataClient() != 0) state.SkipWithError("the burst was not walked whole");
        return std::chrono::duration<double>(t1 - t0).count();
    };
    double realSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const double real = walk(true);
        realSeconds += real;
        bareSeconds += walk(false);
        state.SetIterationTime(real);
    }
    for (int32_t code = 0; code < MainNetAgent::PROTOCOL_FUNC_COUNT; ++code)
        agent.SetProtocolProcessFunc(code, aFcReal[static_cast<size_t>(code)]);
    client.AddDataClient(source, static_cast<int>(source.size()));
    agent.m_mnAgentStatus = ma_NetGame;
    const uint64_t before = g_allocations.load();
    agent.WalkServerFrames();
    state.counters["allocations_in_burst"] = static_cast<double>(g_allocations.load() - before);
    state.counters["characters"] = kNpc;
    state.counters["ratio_vs_bare"] = bareSeconds > 0 ? realSeconds / bareSeconds : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_HandlerBurst)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
