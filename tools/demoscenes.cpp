// demoscenes ASSETS WORK_FOLDER: packs the demo world's bundles into the application's asset
// folder ASSETS: per map its map scene, its barrier file and its mini-map, and the two
// resident effect bundles with the missile and skill effects. The pictures they name are
// makesprites' (--demo); the maps and their obstacles are the demo content's one description.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "democontent/DemoIds.h"
#include "democontent/DemoMap.h"
#include "platform/content/BundlePacker.h"
#include "world/MapWorldDef.h"

namespace {

namespace fs = std::filesystem;
using demo::DemoIds;
using demo::DemoMap;
using MWD = MapWorldDef;

bool Write(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

// Scene position of a map point: 100 map pixels a unit across, 200 down, from the map's
// top-left corner.
std::string Position(const DemoMap& m, int32_t x, int32_t y) {
    return "[" + Num((x - m.PixelLeft()) / 100.0) + ", " + Num((m.PixelTop() - y) / 200.0) + ", 0]";
}

// The draw order of a point on the map, as the world objects give theirs.
int32_t DrawOrder(const DemoMap& m, int32_t y) { return y - m.PixelTop() - 32768; }

std::string Sprite(const std::string& name, const std::string& position, const std::string& scale,
                   const std::string& sprite, const std::string& pivot, int32_t order) {
    return "{\"name\": \"" + name + "\", \"position\": " + position + ", \"scale\": " + scale +
           ", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"" + sprite + "\", \"pivot\": " + pivot +
           ", \"sortingOrder\": " + std::to_string(order) + "}]}";
}

// The ground one region a tile, the walls as strips along the edges, each obstacle block one
// picture standing on its lower edge and drawn in order with the characters.
std::string MapScene(const DemoMap& m) {
    const std::string tex = "Textures/Map/" + std::string(m.strFile) + "/";
    std::vector<std::string> objects;
    for (int32_t ry = m.nTop; ry <= m.nBottom; ++ry)
        for (int32_t rx = m.nLeft; rx <= m.nRight; ++rx)
            objects.push_back(Sprite("Nen" + std::to_string(rx) + "_" + std::to_string(ry),
                                     Position(m, rx * 512, ry * 1024), "[1, 1, 1]", tex + "Nen", "[0, 1]", -1000000));
    const std::string across = "[" + Num(m.RegionsWide()) + ", 1, 1]";
    const std::string down = "[1, " + Num(m.RegionsHigh()) + ", 1]";
    objects.push_back(Sprite("TuongTren", Position(m, m.PixelLeft(), m.PixelTop()), across, tex + "TuongNgang",
                             "[0, 1]", -500000));
    objects.push_back(Sprite("TuongDuoi", Position(m, m.PixelLeft(), m.PixelBottom() - 32), across,
                             tex + "TuongNgang", "[0, 1]", -500000));
    objects.push_back(Sprite("TuongTrai", Position(m, m.PixelLeft(), m.PixelTop()), down, tex + "TuongDoc", "[0, 1]",
                             -500000));
    objects.push_back(Sprite("TuongPhai", Position(m, m.PixelRight() - 32, m.PixelTop()), down, tex + "TuongDoc",
                             "[0, 1]", -500000));
    for (size_t i = 0; i < m.aBlocks.size(); ++i) {
        const DemoMap::ST_Block& b = m.aBlocks[i];
        const int32_t x = (b.nX0 + b.nX1 + 1) * 16, y = (b.nY1 + 1) * 32;
        const double k = (b.nX1 - b.nX0 + 1) * 32 / 96.0;
        objects.push_back(Sprite("VatCan" + std::to_string(i), Position(m, x, y),
                                 "[" + Num(k) + ", " + Num(k) + ", 1]", tex + "VatCan", "[0.5, 0]", DrawOrder(m, y)));
    }
    std::string out = "{\"objects\": [\n";
    for (size_t i = 0; i < objects.size(); ++i) out += "  " + objects[i] + (i + 1 < objects.size() ? ",\n" : "\n");
    return out + "]}\n";
}

// The mini-map's picture in a window that the mini-map panel moves over it.
std::string MiniMap(const DemoMap& m) {
    return "{\"objects\": [{\"name\": \"SoLuoc" + std::string(m.strFile) +
           "\", \"components\": [{\"type\": \"RectTransform\", \"sizeDelta\": [120, 64]}, {\"type\": \"RawImage\", "
           "\"texture\": \"Textures/Map/SoLuoc" +
           std::string(m.strFile) + "\"}]}]}\n";
}

std::string Effect(std::string_view name, int order) {
    const std::string n(name);
    std::string frames;
    for (int f = 0; f < DemoIds::EFFECT_FRAMES; ++f) frames += (f ? ", " : "") + ("Textures/Effect/" + n + "_" + std::to_string(f));
    return "{\"objects\": [{\"name\": \"" + n + "\", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": "
           "\"Textures/Effect/" + n + "_0\", \"sortingOrder\": " + std::to_string(order) +
           "}, {\"type\": \"Animator\", \"states\": [\"Play\"], \"stateFrames\": [\"" + frames +
           "\"], \"stateFrameRates\": [12], \"defaultState\": \"Play\"}]}]}\n";
}

struct ST_Bundle {
    fs::path source;  // below the work folder
    fs::path bundle;  // below the asset folder
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: demoscenes ASSETS WORK_FOLDER\n");
        return 2;
    }
    const fs::path assets = argv[1], work = argv[2];
    std::error_code ec;
    fs::remove_all(work, ec);
    std::vector<ST_Bundle> bundles;
    bool ok = true;
    for (const DemoMap& m : DemoMap::All()) {
        const std::string f(m.strFile);
        const fs::path scene = work / ("scene_map" + f), barrier = work / ("barrier" + f), mini = work / ("mini" + f);
        ok &= Write(scene / "Scene" / ("Map" + f + std::string(MWD::AB_SCENE_EXTENSION)), MapScene(m));
        const std::vector<uint8_t> bytes = m.BarrierFile();
        ok &= Write(barrier / "TextAsset/Map" / ("Barrier" + f + std::string(MWD::AB_TEXTASSET_MAP_EXTENSION)),
                    std::string(bytes.begin(), bytes.end()));
        ok &= Write(mini / "Prefab/Ui/Game/TrungTam/BanDo/SoLuoc" / (f + ".prefab"), MiniMap(m));
        bundles.push_back({scene, fs::path(MWD::STA_SCENE_FOLDER) / (std::string(MWD::STA_SCENE_MAP_ABNAME) + f)});
        bundles.push_back({barrier, fs::path(MWD::STA_TEXTASSET_MAP_FOLDER) /
                                        (std::string(MWD::STA_TEXTASSET_MAP_ABNAME) + f)});
        bundles.push_back({mini, fs::path("Ui") / ("prefab_ui_game_trungtam_bando_soluoc_" + f)});
    }
    const fs::path missiles = work / "missleres", skills = work / "skill";
    for (std::string_view e : {DemoIds::EFFECT_FIREBALL, DemoIds::EFFECT_FIREBALL_HIT, DemoIds::EFFECT_ICE,
                               DemoIds::EFFECT_ICE_HIT, DemoIds::EFFECT_CLAW})
        ok &= Write(missiles / "Prefab/MissleRes" / (std::string(e) + ".prefab"), Effect(e, 10));
    for (std::string_view e : {DemoIds::EFFECT_AURA, DemoIds::EFFECT_PRECAST})
        ok &= Write(skills / "Prefab/Skill" / (std::string(e) + ".prefab"), Effect(e, -5));
    bundles.push_back({missiles, "MissleRes/prefab_missleres"});
    bundles.push_back({skills, "Skill/prefab_skill"});
    for (const ST_Bundle& b : bundles) {
        fs::create_directories((assets / b.bundle).parent_path(), ec);
        ok = ok && platform::BundlePacker::Pack(b.source, assets / b.bundle);
    }
    if (!ok) std::fprintf(stderr, "Loi demoscenes %s\n", assets.string().c_str());
    return ok ? 0 : 1;
}
