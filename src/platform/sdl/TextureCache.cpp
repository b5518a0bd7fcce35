/*
 * Owns the textures of one render target and hands out numeric handles for them. PNG loads go
 * through Adopt, which brings the surface to one pixel format and passes it to Upload, where the
 * checks are made and the id is given. A second map leads from path to id, and Release keeps the
 * two maps in step.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <limits>

#include "platform/Log.h"
#include "platform/sdl/RenderTarget.h"

namespace platform {

namespace {
// Bounds each side, so tightly packed pixels come to at most 65536 * 16384 bytes, 1 GiB.
constexpr int kMaxTextureSide = 16384;
}

TextureCache::TextureCache(RenderTarget& target) : m_target(target) {}

TextureCache::~TextureCache() {
    for (auto& [id, entry] : m_textures) SDL_DestroyTexture(entry.texture);
}

TextureHandle TextureCache::Upload(int width, int height, std::span<const uint8_t> rgba, int spanBytes) {
    // Zero stands for rows packed without padding.
    if (spanBytes == 0) spanBytes = width * 4;
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide || spanBytes < width * 4) {
        Log::Line("Loi TextureCache Upload size ", width, "x", height, " span ", spanBytes);
        return {};
    }
    // The last row needs no padding after it: 2 x 3 pixels with a span of 16 need 16 * 2 + 8 = 40
    // bytes, not 48.
    const uint64_t needed =
        static_cast<uint64_t>(spanBytes) * static_cast<uint64_t>(height - 1) + static_cast<uint64_t>(width) * 4u;
    if (rgba.size() < needed) {
        Log::Line("Loi TextureCache Upload bytes ", rgba.size(), " < ", needed);
        return {};
    }
    SDL_Texture* texture =
        SDL_CreateTexture(m_target.NativeRenderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba.data(), spanBytes) != 0) {
        // The error is read before the texture is destroyed, as a later SDL call may replace it.
        Log::Line("Loi TextureCache Upload ", SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const uint32_t id = m_nextId++;
    m_textures.emplace(id, Entry{texture, width, height, {}});
    return TextureHandle{id};
}

// Takes over the surface and frees it on every path, so the caller must not touch it again. Null
// is accepted and means that the load before it failed.
TextureHandle TextureCache::Adopt(SDL_Surface* surface, const char* what) {
    if (!surface) {
        Log::Line("Loi TextureCache ", what, " ", IMG_GetError());
        return {};
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the layout Upload
    // expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        Log::Line("Loi TextureCache ", what, " ", SDL_GetError());
        return {};
    }
    TextureHandle handle;
    if (SDL_LockSurface(rgba) == 0) {
        // The pitch can be larger than width * 4, so it is passed on as the span.
        const size_t bytes = static_cast<size_t>(rgba->pitch) * static_cast<size_t>(rgba->h);
        handle = Upload(rgba->w, rgba->h, std::span<const uint8_t>(static_cast<const uint8_t*>(rgba->pixels), bytes),
                        rgba->pitch);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return handle;
}

TextureHandle TextureCache::LoadPngBytes(std::span<const uint8_t> png) {
    // SDL_RWFromConstMem takes its size as an int.
    if (png.empty() || png.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Line("Loi TextureCache LoadPngBytes size ", png.size());
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 makes SDL_image close the stream, even when decoding fails.
    return Adopt(rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr, "LoadPngBytes");
}

TextureHandle TextureCache::LoadPngFile(const std::filesystem::path& path) {
    // Paths are compared as written, so two spellings of one file load two textures. A failed load
    // is not remembered and is tried again next time.
    const std::string key = path.string();
    if (auto it = m_byPath.find(key); it != m_byPath.end()) return TextureHandle{it->second};
    TextureHandle handle = Adopt(IMG_Load(key.c_str()), "LoadPngFile");
    if (handle) {
        m_textures[handle.id].path = key;
        m_byPath.emplace(key, handle.id);
    }
    return handle;
}

// Holders are not counted: releasing a handle shared by path ends it for all of them. An unknown
// or already released handle is ignored.
void TextureCache::Release(TextureHandle handle) {
    auto it = m_textures.find(handle.id);
    if (it == m_textures.end()) return;
    // Has to go before the entry, which owns the path string; if it stayed, LoadPngFile would
    // return a dead id.
    if (!it->second.path.empty()) m_byPath.erase(it->second.path);
    SDL_DestroyTexture(it->second.texture);
    m_textures.erase(it);
}

// On false, width and height are left as they were.
bool TextureCache::Size(TextureHandle handle, int& width, int& height) const {
    auto it = m_textures.find(handle.id);
    if (it == m_textures.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

SDL_Texture* TextureCache::Native(TextureHandle handle) const {
    auto it = m_textures.find(handle.id);
    return it == m_textures.end() ? nullptr : it->second.texture;
}

}  // namespace platform
