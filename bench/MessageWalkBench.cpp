// The game message walk over a 1 MiB backlog of server frames full of mixed fixed-size
// messages: the figure is bytes walked per second, with `ratio_vs_copy` the time of the walk
// over the time of one memcpy of the same bytes, both measured in the same iterations.

#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

uint64_t g_calls = 0;

bool Count(MainNetAgent&, std::span<const uint8_t>, int32_t nSize) {
    g_calls += static_cast<uint64_t>(nSize);
    return true;
}

// Frames of up to 60000 bytes, each filled with a repeating mix of fixed-size messages, until
// the backlog holds 1 MiB.
std::vector<uint8_t> Backlog(const MainNetAgent& agent) {
    const uint8_t mix[] = {78, 86, 87, 142, 85, 92, 69, 116, 79, 93};
    std::vector<uint8_t> bytes;
    const size_t target = static_cast<size_t>(NetWorkClient::SIZE_DATA_CLIENT);
    size_t k = 0;
    while (bytes.size() + 64 < target) {
        const size_t frameStart = bytes.size();
        bytes.push_back(0);
        bytes.push_back(0);
        for (;;) {
            const uint8_t code = mix[k % sizeof mix];
            const size_t size = static_cast<size_t>(agent.GetProtocolSize(code));
            if (bytes.size() - frameStart + size > 60000 || bytes.size() + size > target) break;
            ++k;
            bytes.push_back(code);
            for (size_t i = 1; i < size; ++i) bytes.push_back(static_cast<uint8_t>(i * 7 + k));
        }
        const size_t len = bytes.size() - frameStart;
        bytes[frameStart] = static_cast<uint8_t>(len & 0xFF);
        bytes[frameStart + 1] = static_cast<uint8_t>(len >> 8);
    }
    return bytes;
}

using Clock = std::chrono::steady_clock;

void BM_MessageWalk(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::World world;
    MainCoreShell* core = world.CreateObject("MainCoreShell")->AddComponent<MainCoreShell>();
    MainNetAgent* agent = world.CreateObject("MainNetAgent")->AddComponent<MainNetAgent>();
    agent->m_scMainCoreShell = core;
    for (int32_t code = 65; code < MainNetAgent::PROTOCOL_FUNC_COUNT; ++code)
        agent->SetProtocolProcessFunc(code, &Count);
    NetWorkClient& client = *agent->GetNetWorkClient();
    const std::vector<uint8_t> source = Backlog(*agent);
    std::vector<uint8_t> copy(source.size());
    double walkSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        client.AddDataClient(source, static_cast<int>(source.size()));
        agent->m_mnAgentStatus = ma_NetGame;
        g_calls = 0;
        const auto t0 = Clock::now();
        agent->WalkServerFrames();
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), source.data(), source.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        if (client.GetSizeDataClient() != 0) state.SkipWithError("the backlog was not walked whole");
        const double walk = std::chrono::duration<double>(t1 - t0).count();
        walkSeconds += walk;
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(walk);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
    state.counters["message_bytes"] = static_cast<double>(g_calls);
    state.counters["ratio_vs_copy"] = copySeconds > 0 ? walkSeconds / copySeconds : 0;
}
BENCHMARK(BM_MessageWalk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
