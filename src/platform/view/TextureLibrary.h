#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Sprite.h"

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
};

}  // namespace platform
