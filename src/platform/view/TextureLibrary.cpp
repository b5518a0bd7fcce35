/*
 * Serves sprites from two sources, scene paths and pixels the game already holds, and puts both
 * into the one TextureCache. ResolveSprite takes its texture from Resolve, and CutShared takes its
 * texture from Upload; each then fits a rectangle to it. Results by path stay in m_byPath,
 * failures included, so a bundle has to be added before the first request for a path it holds.
 * Shared uploads last as long as their pixels and are given back by ReleaseUnheld, or by Upload
 * when a new block turns up at an old address.
 */
#include "platform/view/TextureLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"
#include "platform/sdl/TextureCache.h"

namespace platform {

TextureLibrary::TextureLibrary(TextureCache& cache) : m_cache(cache) {}

// Bundles are asked in the order they were added, so for a path held by two of them the earlier
// one wins.
void TextureLibrary::AddBundle(std::shared_ptr<AssetBundle> bundle) {
    if (bundle) m_bundles.push_back(std::move(bundle));
}

Texture TextureLibrary::Resolve(std::string_view path) {
    if (path.empty()) return {};
    if (auto it = m_byPath.find(path); it != m_byPath.end()) return it->second;
    EN_TEXTURE_LOAD result = EN_TEXTURE_LOAD::Loaded;
    const Texture t = Load(path, result);
    if (result == EN_TEXTURE_LOAD::NotFound) Log::Line("Loi View texture ", path, ": not found");
    else if (result == EN_TEXTURE_LOAD::NotDecodable) Log::Line("Loi View texture ", path, ": not decodable");
    else if (result == EN_TEXTURE_LOAD::NotUploaded) Log::Line("Loi View texture ", path, ": decoded but not uploaded");
    m_byPath.emplace(std::string(path), t);
    return t;
}

Texture TextureLibrary::Load(std::string_view path, EN_TEXTURE_LOAD& result) {
    std::shared_ptr<const Asset> asset;
    bool present = false;
    for (const auto& bundle : m_bundles) {
        if (!bundle->IsOpen()) continue;
        // Remembers that an open bundle lists the path even when its load gives no texture. That
        // is what separates NotDecodable from NotFound once every source has failed.
        present = present || bundle->Contains(path, EN_ASSET_KIND::Texture);
        asset = bundle->Load(path, EN_ASSET_KIND::Texture);
        if (asset && asset->Texture()) break;
        asset.reset();
    }
    if (!asset) asset = Resources::Load(path, EN_ASSET_KIND::Texture);
    const TextureData* data = asset ? asset->Texture() : nullptr;
    if (!data) {
        present = present || Resources::Exists(path, EN_ASSET_KIND::Texture);
        result = present ? EN_TEXTURE_LOAD::NotDecodable : EN_TEXTURE_LOAD::NotFound;
        return {};
    }
    const TextureHandle h = m_cache.Upload(data->width, data->height, data->rgba);
    if (!h) {
        result = EN_TEXTURE_LOAD::NotUploaded;
        return {};
    }
    result = EN_TEXTURE_LOAD::Loaded;
    return Texture{h.id, data->width, data->height};
}

Texture TextureLibrary::Upload(const std::shared_ptr<const TextureData>& pixels) {
    if (!pixels) return {};
    auto it = m_shared.find(pixels.get());
    if (it != m_shared.end()) {
        // An expired handle under the same address means the old pixels are gone and these are new
        // ones, so the old texture is released before the entry is replaced.
        if (!it->second.pixels.expired()) return it->second.texture;
        if (it->second.texture.id != 0) m_cache.Release(TextureHandle{it->second.texture.id});
        m_shared.erase(it);
    }
    Texture t;
    if (const TextureHandle h = m_cache.Upload(pixels->width, pixels->height, pixels->rgba))
        t = Texture{h.id, pixels->width, pixels->height};
    else Log::Line("Loi View shared texture ", pixels->width, "x", pixels->height, ": not uploaded");
    // A refused upload is stored too, with id 0, so the same pixels are neither tried nor logged
    // again while they live.
    m_shared.emplace(pixels.get(), ST_SharedUpload{pixels, t});
    return t;
}

Sprite TextureLibrary::CutShared(const std::shared_ptr<const TextureData>& pixels, const RectI& rect, Vec2 pivot) {
    Sprite s;
    s.texture = Upload(pixels);
    if (s.texture.IsNone()) return s;
    // A sheet's frame table is outside input: its rectangle is held to the texture.
    const int64_t w = s.texture.width, h = s.texture.height;
    // Both edges are clamped, not the size, in 64 bits so that x + w cannot overflow. With x = -4
    // and w = 10 on a texture 64 wide, the edges become 0 and 6 and the cut is 6 wide.
    const int64_t x0 = std::clamp<int64_t>(rect.x, 0, w), y0 = std::clamp<int64_t>(rect.y, 0, h);
    const int64_t x1 = std::clamp<int64_t>(static_cast<int64_t>(rect.x) + rect.w, x0, w);
    const int64_t y1 = std::clamp<int64_t>(static_cast<int64_t>(rect.y) + rect.h, y0, h);
    if (x1 == x0 || y1 == y0) return Sprite{};
    s.rect = RectI{static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
                   static_cast<int32_t>(y1 - y0)};
    s.pivot = Vec2{std::isfinite(pivot.x) ? pivot.x : 0.5f, std::isfinite(pivot.y) ? pivot.y : 0.5f};
    return s;
}

void TextureLibrary::ReleaseUnheld() {
    for (auto it = m_shared.begin(); it != m_shared.end();) {
        if (!it->second.pixels.expired()) {
            ++it;
            continue;
        }
        if (it->second.texture.id != 0) m_cache.Release(TextureHandle{it->second.texture.id});
        it = m_shared.erase(it);
    }
}

Sprite TextureLibrary::ResolveSprite(std::string_view path, const RectF& rect, Vec2 pivot) {
    Sprite s;
    s.texture = Resolve(path);
    if (s.texture.IsNone()) return s;
    // A scene's rectangle is held to the texture's size before it becomes texels; the
    // renderer clips it to the texture in turn.
    auto texel = [](float v, int32_t limit) {
        // A value that is not finite becomes 0 before the clamp, because rounding NaN to an
        // integer has no defined result.
        const float c = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, static_cast<float>(limit));
        return static_cast<int32_t>(std::lround(c));
    };
    if (rect.w > 0 && rect.h > 0)
        s.rect = RectI{texel(rect.x, s.texture.width), texel(rect.y, s.texture.height), texel(rect.w, s.texture.width),
                       texel(rect.h, s.texture.height)};
    else s.rect = RectI{0, 0, s.texture.width, s.texture.height};
    s.pivot = pivot;
    return s;
}

}  // namespace platform
