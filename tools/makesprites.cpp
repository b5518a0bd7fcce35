// Writes the small pictures of the starting scene into a folder: two frames of a figure
// ("hero_0", "hero_1") and a white panel for interface pictures to tint. Run once when the
// pictures change: makesprites content/Textures
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 32;

struct Rgba {
    uint8_t r, g, b, a;
};

bool Save(const std::filesystem::path& file, int w, int h, std::vector<Rgba>& px) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    if (!ok) std::fprintf(stderr, "Loi makesprites %s: %s\n", file.string().c_str(), SDL_GetError());
    return ok;
}

// A round head over a body, the body one texel lower in the second frame so the figure bobs.
std::vector<Rgba> Figure(int bob) {
    std::vector<Rgba> px(static_cast<size_t>(kSide * kSide), Rgba{0, 0, 0, 0});
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - 9 - bob;
            Rgba& p = px[static_cast<size_t>(y * kSide + x)];
            if (dx * dx + dy * dy <= 36) p = Rgba{250, 210, 160, 255};
            else if (y >= 16 + bob && y < 30 && std::abs(dx) <= 7 - (y - 16 - bob) / 4) p = Rgba{40, 110, 220, 255};
        }
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesprites FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    for (int f = 0; f < 2; ++f) {
        std::vector<Rgba> px = Figure(f);
        ok = Save(folder / ("hero_" + std::to_string(f) + ".png"), kSide, kSide, px) && ok;
    }
    std::vector<Rgba> white(16, Rgba{255, 255, 255, 255});
    ok = Save(folder / "panel.png", 4, 4, white) && ok;
    return ok ? 0 : 1;
}
