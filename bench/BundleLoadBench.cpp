// Loading every asset of a 50 MiB bundle of small PNG textures, against reading the same PNG
// bytes from one plain file in the same run. The bundle stores PNGs as they are, so the
// archive should cost little beyond the decoding that every texture needs anyway:
//   x_plain_read            bundle load-all time / plain read time
//   x_plain_read_and_decode bundle load-all time / (plain read + decoding the same PNGs)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/BundlePacker.h"
#include "platform/sdl/PngDecoder.h"
#include "support/ContentTestSupport.h"

namespace {

constexpr int SIDE = 64;  // 16 KiB of pixels per texture
// Compared with the summed size of the encoded PNGs, not of their pixels, so the loop in
// MakeContent stops at the first texture that reaches it and overshoots by less than one PNG.
constexpr uint64_t TOTAL_BYTES = 50ull << 20;

struct Content {
    std::filesystem::path folder;
    std::filesystem::path bundle;
    std::filesystem::path plain;
    // Offset and size in bytes, in the order written.
    std::vector<std::pair<size_t, size_t>> slices;  // each PNG in the plain file
    size_t textures = 0;
};

// Made on first use and empty until MakeContent fills it, so main must call that before any
// benchmark runs.
Content& TheContent() {
    static Content content;
    return content;
}

// The process id keeps two runs at once out of each other's folder; what an earlier process with
// the same id left there is removed first.
void MakeContent() {
    Content& c = TheContent();
    c.folder = std::filesystem::temp_directory_path() / ("bundle-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(c.folder);
    std::filesystem::create_directories(c.folder / "in");
    std::ofstream plain(c.folder / "plain.bin", std::ios::binary);
    uint32_t seed = 42;
    uint64_t total = 0;
    size_t offset = 0;
    for (size_t i = 0; total < TOTAL_BYTES; ++i) {
        // The callback ignores the coordinates and the seed carries on from one texture to the
        // next, so no two PNGs hold the same noise and there is little for compression to win.
        auto png = contenttest::EncodePng(SIDE, SIDE, [&](int, int) { return seed = seed * 3877u + 29573u; });
        char name[32];
        std::snprintf(name, sizeof name, "Sprite/t%05zu.png", i);
        contenttest::WriteFile(c.folder / "in" / name, png);
        plain.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // The slice is taken before the offset moves on: PNGs of 100 and 120 bytes give (0, 100)
        // and (100, 120).
        c.slices.emplace_back(offset, png.size());
        offset += png.size();
        total += png.size();
        ++c.textures;
    }
    plain.close();
    c.plain = c.folder / "plain.bin";
    c.bundle = c.folder / "bundle";
    platform::BundlePacker::Pack(c.folder / "in", c.bundle);
    std::filesystem::remove_all(c.folder / "in");
}

std::vector<uint8_t> ReadPlain() {
    std::ifstream in(TheContent().plain, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::vector<uint8_t> bytes(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

double Seconds(const std::function<void()>& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opening, loading and closing all fall inside the measured time. The wait pumps the main thread's
// work instead of blocking, and the value is read before the bundle is closed.
void LoadAllFromBundle() {
    auto bundle = platform::AssetBundle::Open(TheContent().bundle.string());
    auto all = bundle->LoadAllAsync();
    while (!all->IsDone()) {
        platform::MainThread::Pump();
        std::this_thread::yield();
    }
    benchmark::DoNotOptimize(all->Value().size());
    bundle->Close(true);
}

void BM_PlainFileRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadPlain().data());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(TheContent().plain)));
}

void BM_BundleLoadAll(benchmark::State& state) {
    double bundleSeconds = 0;
    for (auto _ : state) bundleSeconds += Seconds(LoadAllFromBundle);
    bundleSeconds /= double(state.iterations());

    // Baselines in the same run, on the same bytes.
    constexpr int ROUNDS = 3;
    // Measured after the timing loop, so the baselines stay out of the reported time.
    double plainSeconds = 0, decodeSeconds = 0;
    for (int i = 0; i < ROUNDS; ++i) {
        // Declared outside both timed calls: the decoding works on bytes already in memory, and
        // freeing them is charged to neither figure.
        std::vector<uint8_t> bytes;
        plainSeconds += Seconds([&] { bytes = ReadPlain(); });
        decodeSeconds += Seconds([&] {
            for (auto [at, size] : TheContent().slices)
                benchmark::DoNotOptimize(platform::PngDecoder::Decode(std::span(bytes).subspan(at, size), "bench"));
        });
    }
    plainSeconds /= ROUNDS;
    decodeSeconds /= ROUNDS;
    state.counters["textures"] = double(TheContent().textures);
    // With 0.9 s for the bundle, 0.1 s for the read and 0.5 s for the decoding, the ratios are 9
    // and 1.5.
    state.counters["x_plain_read"] = bundleSeconds / plainSeconds;
    state.counters["x_plain_read_and_decode"] = bundleSeconds / (plainSeconds + decodeSeconds);
    // Counts the plain file's bytes, not the bundle's, so the throughput of both benchmarks has
    // the same base.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(TheContent().plain)));
}

BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleLoadAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    // Returns before any content is made, so there is no folder to remove.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MakeContent();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(TheContent().folder);
    return 0;
}
