/*
 * Creates and owns the SDL objects a frame is drawn with, either a window and its renderer or a
 * memory surface with a software renderer, and reads finished pixels back. Both factories end by
 * taking the renderer's output size, which later bounds the pixel reads. A frame runs from
 * BeginFrame, through drawing on the native renderer, to EndFrame. Screenshots go through
 * ReadPixels into WritePng, which needs no target and can store any RGBA buffer.
 */
#include "platform/sdl/RenderTarget.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"
#include "platform/sdl/SdlRuntime.h"

namespace platform {

namespace {
// Beyond this a surface would be hundreds of megabytes; a size from a bad option is refused.
constexpr int kMaxSide = 16384;

bool SizeIsSane(int width, int height) { return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide; }
}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::CreateWindowTarget(const std::string& title, int width, int height) {
    if (!SizeIsSane(width, height)) {
        Log::Line("Loi RenderTarget CreateWindow size ", width, "x", height);
        return nullptr;
    }
    if (!SdlRuntime::Init(false)) return nullptr;
    // The constructor is private, so make_unique cannot be used. From here on an early return
    // destroys the partly built target, and the destructor skips whatever is still null.
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!target->m_window) {
        Log::Line("Loi RenderTarget CreateWindow ", SDL_GetError());
        return nullptr;
    }
    target->m_renderer = SDL_CreateRenderer(target->m_window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software drawing where no accelerated renderer can be had.
    if (!target->m_renderer) target->m_renderer = SDL_CreateRenderer(target->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!target->m_renderer) {
        Log::Line("Loi RenderTarget CreateRenderer ", SDL_GetError());
        return nullptr;
    }
    // This mode governs filled rectangles, so translucent boxes blend with what lies below;
    // texture copies follow each texture's own mode.
    SDL_SetRenderDrawBlendMode(target->m_renderer, SDL_BLENDMODE_BLEND);
    // The output size in pixels can exceed the requested window size on a HiDPI screen.
    target->RefreshSize();
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateOffscreen(int width, int height) {
    if (!SizeIsSane(width, height)) {
        Log::Line("Loi RenderTarget CreateOffscreen size ", width, "x", height);
        return nullptr;
    }
    if (!SdlRuntime::Init(true)) return nullptr;
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target->m_surface) {
        Log::Line("Loi RenderTarget CreateOffscreen ", SDL_GetError());
        return nullptr;
    }
    // The renderer draws straight into the surface's memory, so the surface has to outlive it.
    target->m_renderer = SDL_CreateSoftwareRenderer(target->m_surface);
    if (!target->m_renderer) {
        Log::Line("Loi RenderTarget CreateSoftwareRenderer ", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(target->m_renderer, SDL_BLENDMODE_BLEND);
    target->RefreshSize();
    return target;
}

RenderTarget::~RenderTarget() {
    // The renderer goes first because it still refers to the surface or window it draws on.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
}

void RenderTarget::RefreshSize() {
    int w = 0;
    int h = 0;
    // If the query fails, the last known size stays in force.
    if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0) {
        m_width = w;
        m_height = h;
    }
}

void RenderTarget::BeginFrame(Color clear) {
    // Done before the frame is drawn, so drawing code that asks for the size sees a resize from
    // this frame on.
    RefreshSize();
    SDL_SetRenderDrawColor(m_renderer, ColorChannelToByte(clear.r), ColorChannelToByte(clear.g),
                           ColorChannelToByte(clear.b), ColorChannelToByte(clear.a));
    SDL_RenderClear(m_renderer);
}

void RenderTarget::EndFrame() {
    // An off-screen frame already lies in its surface and has nothing to present.
    if (m_window) SDL_RenderPresent(m_renderer);
}

bool RenderTarget::ReadPixels(std::vector<uint8_t>& out) const {
    // Four bytes per pixel: an 800 x 600 frame takes 1,920,000 bytes.
    out.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4u);
    if (out.empty() ||
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), m_width * 4) != 0) {
        Log::Line("Loi RenderTarget ReadPixels ", SDL_GetError());
        out.clear();
        return false;
    }
    return true;
}

// Each call is a separate read-back from the renderer, so ReadPixels suits larger areas better.
std::array<uint8_t, 4> RenderTarget::PixelAt(int x, int y) const {
    std::array<uint8_t, 4> px{0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return px;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, px.data(), 4);
    return px;
}

bool RenderTarget::SavePng(const std::filesystem::path& path) const {
    std::vector<uint8_t> pixels;
    if (!ReadPixels(pixels)) return false;
    return WritePng(path, pixels, m_width, m_height);
}

bool RenderTarget::WritePng(const std::filesystem::path& path, std::span<const uint8_t> rgba, int width, int height) {
    const std::string name = path.string();
    // The signs are tested first, since a negative size cast to size_t would become huge. A buffer
    // larger than needed is accepted.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        Log::Line("Loi RenderTarget WritePng ", name, ": no frame to write");
        return false;
    }
    // Opened here rather than by SDL_image, whose message for a file it cannot open leaves
    // out why (no such folder, no permission), which is what the user needs to know.
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) {
        Log::Line("Loi RenderTarget WritePng ", name, ": ", std::strerror(errno));
        return false;
    }
    // SDL_TRUE makes the stream own the file, so closing the stream closes both. Only when no
    // stream was made is the file closed by hand.
    SDL_RWops* out = SDL_RWFromFP(file, SDL_TRUE);
    if (!out) {
        std::fclose(file);
        std::remove(name.c_str());
        Log::Line("Loi RenderTarget WritePng ", name, ": ", SDL_GetError());
        return false;
    }
    // SDL only reads from the surface; the const is cast away for its signature alone.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    // The final 1 makes the save close the stream even on failure. Without a surface the save is
    // never called, which is why the next line closes it.
    const bool ok = shot && IMG_SavePNG_RW(shot, out, 1) == 0;
    if (!shot) SDL_RWclose(out);
    // The surface only borrows the caller's pixels, so freeing it leaves them intact.
    if (shot) SDL_FreeSurface(shot);
    if (!ok) {
        Log::Line("Loi RenderTarget WritePng ", name, ": ", IMG_GetError());
        // By now the file is closed on either path, so it can be removed.
        std::remove(name.c_str());
    }
    return ok;
}

}  // namespace platform
