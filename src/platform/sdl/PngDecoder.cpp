/*
 * Checks a PNG's header, lets SDL_image decode it, and copies the result into tightly packed RGBA
 * rows owned by a TextureData. The size limit is applied to the header's numbers, so an oversized
 * image is refused before memory is spent on its pixels. Each SDL surface is freed before Decode
 * returns.
 */
#include "platform/sdl/PngDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <mutex>

#include "platform/Log.h"
#include "platform/content/AssetDef.h"

namespace platform {

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers with the highest byte first. The caller makes sure that four bytes exist
// from `at`.
uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

// The first chunk of every PNG is IHDR: signature(8) length(4) "IHDR"(4) width(4) height(4).
bool HeaderFits(std::span<const uint8_t> png) {
    // 24 bytes reach exactly to the end of the height field, so the reads at 16 and 20 stay
    // inside.
    if (png.size() < 24 || std::memcmp(png.data(), PNG_SIGNATURE, 8) != 0) return false;
    if (std::memcmp(png.data() + 12, "IHDR", 4) != 0) return false;
    uint32_t width = ReadBigEndian32(png, 16);
    uint32_t height = ReadBigEndian32(png, 20);
    return width >= 1 && height >= 1 && width <= uint32_t(AssetDef::MAX_TEXTURE_SIDE) &&
           height <= uint32_t(AssetDef::MAX_TEXTURE_SIDE);
}

}  // namespace

std::shared_ptr<TextureData> PngDecoder::Decode(std::span<const uint8_t> png, std::string_view what) {
    if (!HeaderFits(png)) {
        Log::Line("Loi PngDecoder not a PNG within bounds ", AssetDef::Printable(what));
        return nullptr;
    }
    static std::once_flag init;
    std::call_once(init, [] { IMG_Init(IMG_INIT_PNG); });

    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The argument 1 hands the stream to SDL_image, which closes it on success and failure alike.
    SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    SDL_Surface* rgba = decoded;
    // RGBA32 means bytes in the order R, G, B, A on either endianness.
    if (decoded && decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
    }
    if (!rgba || rgba->w < 1 || rgba->h < 1 || rgba->pitch < rgba->w * 4) {
        if (rgba) SDL_FreeSurface(rgba);
        Log::Line("Loi PngDecoder cannot decode ", AssetDef::Printable(what));
        return nullptr;
    }

    auto texture = std::make_shared<TextureData>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    const size_t row = size_t(rgba->w) * 4;
    texture->rgba.resize(row * size_t(rgba->h));
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may include padding after the pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->rgba.data() + row * size_t(y), pixels + size_t(rgba->pitch) * size_t(y), row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace platform
