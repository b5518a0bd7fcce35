#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderTypes.h"

struct SDL_Texture;
struct SDL_Surface;

namespace platform {

class RenderTarget;

// The textures of one render target. Handles stay valid until released; a released id is
// never handed out again, so a stale handle draws nothing instead of another picture.
// Textures loaded by path are shared: a second load of the same path returns the same handle.
class TextureCache {
public:
    explicit TextureCache(RenderTarget& target);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Rows top to bottom, RGBA8, spanBytes bytes a row (at least width * 4). A size or span
    // that does not fit the bytes logs "Loi ..." and gives no texture.
    TextureHandle Upload(int width, int height, std::span<const uint8_t> rgba, int spanBytes = 0);
    TextureHandle LoadPngBytes(std::span<const uint8_t> png);
    TextureHandle LoadPngFile(const std::filesystem::path& path);
    void Release(TextureHandle handle);

    bool Size(TextureHandle handle, int& width, int& height) const;
    SDL_Texture* Native(TextureHandle handle) const;
    size_t Count() const { return m_textures.size(); }

private:
    TextureHandle Adopt(SDL_Surface* surface, const char* what);

    RenderTarget& m_target;
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::string path;
    };
    std::unordered_map<uint32_t, Entry> m_textures;
    std::unordered_map<std::string, uint32_t> m_byPath;
    uint32_t m_nextId = 1;
};

}  // namespace platform
