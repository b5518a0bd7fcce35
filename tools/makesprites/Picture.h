/*
 * Paints in memory and writes the result out as a PNG. A Picture starts fully transparent, and
 * Fill and Draw both reach its pixels through Blend, the one place that clips to the bounds and
 * mixes colours. Later calls therefore lie over earlier ones, and Save turns the floats into bytes
 * at the end.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/sdl/RenderTarget.h"

namespace paint {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Colour Rgb(int r, int g, int b, float a = 1.0f) {
    return Colour{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

// Moves each channel, alpha included, linearly from x at t = 0 to y at t = 1. t isn't clamped
// here, so callers keep it in range.
inline Colour Mix(Colour x, Colour y, float t) {
    return Colour{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Scales brightness and leaves alpha alone. A k above 1 can push channels past 1, which Save
// clamps.
inline Colour Shade(Colour c, float k) { return Colour{c.r * k, c.g * k, c.b * k, c.a}; }

// A picture of straight-alpha colours, row 0 at the top; shapes are blended over it with
// their coverage of each pixel, so edges come out smooth.
class Picture {
public:
    Picture(int w, int h) : m_w(w), m_h(h), m_px(static_cast<size_t>(w * h), Colour{0, 0, 0, 0}) {}
    int W() const { return m_w; }
    int H() const { return m_h; }

    void Blend(int x, int y, Colour c, float coverage) {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
        // Coverage acts as extra transparency.
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (a <= 0.0f) return;
        Colour& d = m_px[static_cast<size_t>(y * m_w + x)];
        // Source-over for straight alpha: the weighted colours are divided by the new alpha.
        // Half-covering white on an empty pixel gives alpha 0.5 and still pure white, so edges
        // don't darken; on opaque black it gives opaque mid-grey.
        const float out = a + d.a * (1.0f - a);
        if (out <= 0.0f) return;
        d.r = (c.r * a + d.r * d.a * (1.0f - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1.0f - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1.0f - a)) / out;
        d.a = out;
    }

    // Fills the shape whose signed distance (negative inside, in pixels) the function gives,
    // coloured by position.
    void Fill(const std::function<float(float, float)>& distance, const std::function<Colour(float, float)>& colour) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                // Sampled at the pixel's centre.
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // The edge is one pixel wide: distance 0 covers half, -0.5 or less covers all, 0.5
                // or more nothing.
                const float cover = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
                if (cover > 0.0f) Blend(x, y, colour(px, py), cover);
            }
    }
    void Fill(const std::function<float(float, float)>& distance, Colour c) {
        Fill(distance, [c](float, float) { return c; });
    }

    // Lays another picture over this one with its top-left corner at (x, y).
    void Draw(const Picture& src, int x, int y) {
        for (int sy = 0; sy < src.m_h; ++sy)
            for (int sx = 0; sx < src.m_w; ++sx) {
                const Colour& c = src.m_px[static_cast<size_t>(sy * src.m_w + sx)];
                if (c.a > 0.0f) Blend(x + sx, y + sy, c, 1.0f);
            }
    }

    bool Save(const std::filesystem::path& file) const {
        std::vector<uint8_t> rgba;
        rgba.reserve(m_px.size() * 4);
        // Clamping comes before scaling, so an overbright channel becomes 255 instead of wrapping
        // round in the byte.
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (const Colour& c : m_px) {
            rgba.push_back(byte(c.r));
            rgba.push_back(byte(c.g));
            rgba.push_back(byte(c.b));
            rgba.push_back(byte(c.a));
        }
        std::error_code ec;
        // With ec passed, a filesystem error doesn't throw here; the caller learns the outcome
        // from WritePng's result alone.
        std::filesystem::create_directories(file.parent_path(), ec);
        return platform::RenderTarget::WritePng(file, rgba, m_w, m_h);
    }

private:
    int m_w, m_h;
    std::vector<Colour> m_px;
};

}  // namespace paint
