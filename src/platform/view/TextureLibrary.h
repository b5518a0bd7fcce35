#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Sprite.h"
#include "platform/content/TextureData.h"

namespace platform {

class AssetBundle;
class TextureCache;

// Turns the texture paths of the scene (sprites, images, raw images, clip frames) into
// textures of the cache, once per path: the bundles added here are asked first, then the
// application's resources. A path that gives no texture is remembered too, so a missing or
// undecodable picture costs one "Loi" line and not one search a frame.
class TextureLibrary {
public:
    explicit TextureLibrary(TextureCache& cache);

    void AddBundle(std::shared_ptr<AssetBundle> bundle);
    // None (id 0) for a path that names no texture.
    Texture Resolve(std::string_view path);
    // The texture cut by rect (texels from its lower-left corner; width 0: all of it).
    Sprite ResolveSprite(std::string_view path, const RectF& rect, Vec2 pivot);
    size_t Count() const { return m_byPath.size(); }

    // Decoded pixels the game holds and shares, uploaded once for as long as anyone holds
    // them; none for pixels the cache refuses (one "Loi" line each time they are new).
    Texture Upload(const std::shared_ptr<const TextureData>& pixels);
    // `rect` of the shared pixels (texels from the lower-left corner, held to the texture).
    Sprite CutShared(const std::shared_ptr<const TextureData>& pixels, const RectI& rect, Vec2 pivot);
    // Gives back the uploads of pixels nobody holds any more.
    void ReleaseUnheld();
    size_t SharedCount() const { return m_shared.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    enum class EN_TEXTURE_LOAD { Loaded, NotFound, NotDecodable, NotUploaded };
    Texture Load(std::string_view path, EN_TEXTURE_LOAD& result);

    TextureCache& m_cache;
    std::vector<std::shared_ptr<AssetBundle>> m_bundles;
    std::unordered_map<std::string, Texture, Hash, std::equal_to<>> m_byPath;
    // By the pixels' address; the weak handle tells a live holder from a new block that
    // happens to take the address of one gone.
    struct ST_SharedUpload {
        std::weak_ptr<const TextureData> pixels;
        Texture texture;
    };
    std::unordered_map<const TextureData*, ST_SharedUpload> m_shared;
};

}  // namespace platform
