#pragma once

#include <filesystem>

namespace paint {

// The demo world's pictures below the asset folder: "Textures/Map/..." (grounds, obstacles,
// walls, mini-maps), "Textures/Effect/..." (effect frames), and the sheets that the sprite
// layers and ground objects load, "Sprite/NpcRes/..." and "Sprite/ObjDropRes/...", each with
// its frame table under "TextAsset/...".
class DemoArt {
public:
    DemoArt() = delete;
    static bool Paint(const std::filesystem::path& assets);
};

}  // namespace paint
