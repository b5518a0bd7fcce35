#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace platform {

// Where a frame is drawn: a window (accelerated renderer, drawn at its pixel size so HiDPI
// screens stay sharp) or an off-screen surface with the software renderer, which needs no
// display. Sizes are in pixels and follow the window when it is resized.
class RenderTarget {
public:
    static std::unique_ptr<RenderTarget> CreateWindowTarget(const std::string& title, int width, int height);
    static std::unique_ptr<RenderTarget> CreateOffscreen(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int PixelWidth() const { return m_width; }
    int PixelHeight() const { return m_height; }
    bool IsOffscreen() const { return m_window == nullptr; }

    // Clears to the colour and takes up the window's current pixel size.
    void BeginFrame(Color clear);
    // Shows the frame in a window; the off-screen frame stays readable until the next begin.
    void EndFrame();
    // Read-back and screenshots see the frame drawn so far; for a window call them before
    // EndFrame, since a presented back buffer is undefined.
    // Rows top to bottom, RGBA8. False (and out emptied) when the renderer cannot read back.
    bool ReadPixels(std::vector<uint8_t>& out) const;
    // One pixel, (0, 0) the top-left; transparent black outside the frame.
    std::array<uint8_t, 4> PixelAt(int x, int y) const;
    bool SavePng(const std::filesystem::path& path) const;
    // RGBA8 rows top to bottom as a PNG file; false with a "Loi" line naming the cause (a
    // folder that is not there, no permission, a full disk), and no half-written file left.
    static bool WritePng(const std::filesystem::path& path, std::span<const uint8_t> rgba, int width, int height);

    // For the drawing classes of this layer and for measuring them against bare SDL calls.
    SDL_Renderer* NativeRenderer() const { return m_renderer; }
    SDL_Window* NativeWindow() const { return m_window; }

private:
    RenderTarget() = default;
    void RefreshSize();

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace platform
