// wavloop FILE: writes the login music, a short loop of plucked notes on a pentatonic scale
// over a soft drone, as 16-bit mono WAV. Every note dies away before the loop turns over and
// the drone ends where it began, so the loop repeats without a click.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kBeats = 32;
constexpr double kBeat = 0.25;  // seconds
constexpr double kLength = kBeats * kBeat;

// Semitones above A3 of a Vietnamese-sounding pentatonic scale (do re fa sol la), and the
// melody by beat (-1 rests).
constexpr std::array<int, 5> kScale = {0, 2, 5, 7, 9};
constexpr std::array<int, kBeats> kMelody = {4, -1, 3, 2, 3, -1, 1, -1, 0, 1, 2, -1, 4, 3,  -1, -1,
                                             5, -1, 4, 3, 2, -1, 3, -1, 1, 0, 1, -1, 0, -1, -1, -1};

double Pitch(int degree) {
    const int octave = degree / 5, step = degree % 5;
    return 220.0 * std::pow(2.0, (kScale[static_cast<size_t>(step)] + 12 * octave) / 12.0);
}

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavloop FILE\n");
        return 2;
    }
    const size_t count = static_cast<size_t>(kLength * kRate);
    std::vector<double> mix(count, 0.0);
    const double tau = 2.0 * std::numbers::pi;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Whole cycles over the loop, so the drone meets itself at the seam.
        mix[i] += 0.10 * std::sin(tau * 110.0 * t) + 0.05 * std::sin(tau * 165.0 * t);
    }
    for (int beat = 0; beat < kBeats; ++beat) {
        const int degree = kMelody[static_cast<size_t>(beat)];
        if (degree < 0) continue;
        const double f = Pitch(degree + 5);
        const size_t start = static_cast<size_t>(beat * kBeat * kRate);
        const size_t len = std::min(count - start, static_cast<size_t>(0.9 * kRate));
        for (size_t k = 0; k < len; ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double envelope = std::exp(-4.5 * t) * std::min(1.0, t * 400.0) * (1.0 - double(k) / double(len));
            mix[start + k] +=
                0.30 * envelope *
                (std::sin(tau * f * t) + 0.35 * std::sin(2 * tau * f * t) + 0.1 * std::sin(3 * tau * f * t));
        }
    }

    const std::filesystem::path file = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = static_cast<uint32_t>(count * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (double v : mix) {
        const double s = std::clamp(v, -1.0, 1.0) * 32000.0;
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s))));
    }
    if (!out) {
        std::fprintf(stderr, "Loi wavloop %s: cannot write\n", file.string().c_str());
        return 1;
    }
    return 0;
}
