// Taking every frame out of a full receive buffer must cost in proportion to the bytes taken.
// The figure that matters is `ratio_vs_single_copy`: the time to take all 65,536 frames of 16
// bytes out of a full 1 MiB buffer over the time of one memcpy of that buffer, both measured
// in the same iterations. It must stay within 20.

#include "core/NetWorkClient.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int kFrame = 16;
constexpr int kBuffer = NetWorkClient::SIZE_DATA_CLIENT;
constexpr int kFrames = kBuffer / kFrame;

std::vector<uint8_t> FullOfFrames() {
    std::vector<uint8_t> bytes(kBuffer);
    for (int i = 0; i < kBuffer; i += kFrame) {
        bytes[static_cast<size_t>(i)] = kFrame;
        bytes[static_cast<size_t>(i) + 1] = 0;
        for (int j = 2; j < kFrame; ++j) bytes[static_cast<size_t>(i + j)] = static_cast<uint8_t>(i + j);
    }
    return bytes;
}

using Clock = std::chrono::steady_clock;

void BM_TakeEveryFrame(benchmark::State& state) {
    const std::vector<uint8_t> source = FullOfFrames();
    std::vector<uint8_t> copy(kBuffer);
    std::vector<uint8_t> body(NetWorkClient::MAX_SIZE_FRAME_BODY);
    NetWorkClient client;
    client.Create();
    double takeSeconds = 0, copySeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        client.AddDataClient(source, kBuffer);

        const auto t0 = Clock::now();
        int n = 0;
        int taken = 0;
        while (client.ReadDataClient(body, n)) ++taken;
        client.CompactDataClient();
        benchmark::DoNotOptimize(body.data());
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), source.data(), kBuffer);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();

        if (taken != kFrames) state.SkipWithError("not every frame was taken");
        frames += taken;
        const double take = std::chrono::duration<double>(t1 - t0).count();
        takeSeconds += take;
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(take);
    }
    const double ratio = copySeconds > 0 ? takeSeconds / copySeconds : 0;
    state.counters["ratio_vs_single_copy"] = ratio;
    state.counters["within_20x"] = ratio <= 20.0 ? 1 : 0;
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(frames * kFrame);
}
BENCHMARK(BM_TakeEveryFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Baseline: one memcpy per frame taken, of that frame's body out of the same buffer: the
// copy floor of any extraction.
void BM_CopyPerFrameTaken(benchmark::State& state) {
    const std::vector<uint8_t> source = FullOfFrames();
    std::vector<uint8_t> body(NetWorkClient::MAX_SIZE_FRAME_BODY);
    for (auto _ : state) {
        for (int i = 0; i < kBuffer; i += kFrame) {
            std::memcpy(body.data(), source.data() + i + 2, kFrame - 2);
            benchmark::DoNotOptimize(body.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBuffer);
}
BENCHMARK(BM_CopyPerFrameTaken)->Unit(benchmark::kMicrosecond);

// Baseline: a single memcpy of the whole buffer.
void BM_SingleCopyOfTheBuffer(benchmark::State& state) {
    const std::vector<uint8_t> source = FullOfFrames();
    std::vector<uint8_t> copy(kBuffer);
    for (auto _ : state) {
        std::memcpy(copy.data(), source.data(), kBuffer);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBuffer);
}
BENCHMARK(BM_SingleCopyOfTheBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
