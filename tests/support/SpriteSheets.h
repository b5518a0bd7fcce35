#pragma once

// Sprite sheets of a flat colour per frame, made in code with their frame tables: the sheets
// of characters (by sprite action, eight directions each) and of ground objects (their
// directions one after the other). A test, a benchmark or a screenshot knows from the colour
// alone which frame of which sheet a pixel shows. Frames lie in rows of `columns` from the
// lower-left corner of the sheet, as the frame tables count them.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/MainData.h"
#include "data/MainDataDef.h"
#include "platform/MainThread.h"
#include "platform/World.h"
#include "platform/content/TextureData.h"
#include "platform/sdl/RenderTarget.h"
#include "support/WorldBench.h"
#include "world/NpcResDef.h"
#include "world/ObjDropDef.h"

namespace testsupport {

using Rgba = std::array<uint8_t, 4>;

// One frame's place in its sheet, from the lower-left corner, with its pivot.
struct ST_SheetFrame {
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nW = 0;
    int32_t nH = 0;
    float fPx = 0.5f;
    float fPy = 0.5f;
};

// `count` frames of w x h texels, frame i of colour(i).
class FlatSheet {
public:
    FlatSheet(int32_t count, int32_t w, int32_t h, const std::function<Rgba(int32_t)>& colour, int32_t columns = 16,
              float fPx = 0.5f, float fPy = 0.5f) {
        const int32_t cols = std::max(1, std::min(columns, std::max(count, 1)));
        const int32_t rows = std::max(1, (count + cols - 1) / cols);
        auto data = std::make_shared<platform::TextureData>();
        data->width = cols * w;
        data->height = rows * h;
        data->rgba.assign(static_cast<size_t>(data->width) * static_cast<size_t>(data->height) * 4, 0);
        for (int32_t i = 0; i < count; ++i) {
            const ST_SheetFrame f{(i % cols) * w, (i / cols) * h, w, h, fPx, fPy};
            frames.push_back(f);
            const Rgba c = colour(i);
            for (int32_t y = f.nY; y < f.nY + h; ++y)
                for (int32_t x = f.nX; x < f.nX + w; ++x) {
                    // Pixel rows are stored from the top.
                    const size_t at = (static_cast<size_t>(data->height - 1 - y) * static_cast<size_t>(data->width) +
                                       static_cast<size_t>(x)) *
                                      4;
                    std::copy(c.begin(), c.end(), data->rgba.begin() + static_cast<std::ptrdiff_t>(at));
                }
        }
        pixels = std::move(data);
    }

    bool WritePng(const std::filesystem::path& file) const {
        std::filesystem::create_directories(file.parent_path());
        return platform::RenderTarget::WritePng(file, pixels->rgba, pixels->width, pixels->height);
    }

    std::string FramesJson(size_t first, size_t count) const {
        std::string out = "[";
        for (size_t i = first; i < first + count && i < frames.size(); ++i) {
            const ST_SheetFrame& f = frames[i];
            if (i != first) out += ",";
            out += "{\"nX\":" + std::to_string(f.nX) + ",\"nY\":" + std::to_string(f.nY) +
                   ",\"nW\":" + std::to_string(f.nW) + ",\"nH\":" + std::to_string(f.nH) +
                   ",\"fPx\":" + std::to_string(f.fPx) + ",\"fPy\":" + std::to_string(f.fPy) + "}";
        }
        return out + "]";
    }

    std::shared_ptr<const platform::TextureData> pixels;
    std::vector<ST_SheetFrame> frames;
};

// A character sheet: per sprite action, frames[a] frames laid out over eight directions, one
// frame of colour(action, frame) each. Frame f of an action counts through its directions:
// direction f / (frames / 8), frame f % (frames / 8) within it.
class CharacterSheet {
public:
    CharacterSheet(std::vector<int32_t> framesPerAction, int32_t w, int32_t h,
                   const std::function<Rgba(int32_t, int32_t)>& colour, float fPx = 0.5f, float fPy = 0.5f)
        : actions(std::move(framesPerAction)),
          sheet(
              Total(actions), w, h, [&](int32_t i) { return colour(ActionOf(i), i - First(ActionOf(i))); }, 16, fPx,
              fPy) {}

    // The table of an equipment sheet, as the data hub holds it.
    MainDataDef::ST_NpcResSpecialEquipTextureData EquipTable(int32_t nNumDir = 8) const {
        MainDataDef::ST_NpcResSpecialEquipTextureData t;
        t.nWidth = sheet.pixels->width;
        t.nHeight = sheet.pixels->height;
        for (size_t a = 0; a < actions.size(); ++a) {
            auto& action = t.aStNpcResSpecialEquipActionTextureData.emplace_back();
            action.nNumDir = nNumDir;
            for (int32_t f = 0; f < actions[a]; ++f) {
                const ST_SheetFrame& s = sheet.frames[static_cast<size_t>(First(static_cast<int32_t>(a)) + f)];
                action.aStNpcResSpecialEquipActionFrameTextureData.push_back({s.nX, s.nY, s.nW, s.nH, s.fPx, s.fPy});
            }
        }
        return t;
    }

    // The frame table text beside a normal sheet.
    std::string NormalJson(int32_t nNumDir = 8) const {
        std::string out = "{\"nWidth\":" + std::to_string(sheet.pixels->width) +
                          ",\"nHeight\":" + std::to_string(sheet.pixels->height) +
                          ",\"aStNpcResNormalTypeActionTextureData\":[";
        for (size_t a = 0; a < actions.size(); ++a) {
            if (a) out += ",";
            out +=
                "{\"nNumDir\":" + std::to_string(nNumDir) + ",\"aStNpcResNormalTypeActionFrameTextureData\":" +
                sheet.FramesJson(static_cast<size_t>(First(static_cast<int32_t>(a))), static_cast<size_t>(actions[a])) +
                "}";
        }
        return out + "]}";
    }

    // A normal sheet of that name in a resource folder: its picture and its frame table.
    void WriteNormal(const std::filesystem::path& root, const std::string& name) const {
        sheet.WritePng(root / ("Sprite/NpcRes/Normal/" + name + ".png"));
        WriteText(root / ("TextAsset/NpcRes/Normal/" + name + ".json"), NormalJson());
    }

    std::vector<int32_t> actions;
    FlatSheet sheet;

private:
    static int32_t Total(const std::vector<int32_t>& a) {
        int32_t n = 0;
        for (int32_t v : a) n += v;
        return n;
    }
    int32_t First(int32_t action) const {
        int32_t n = 0;
        for (int32_t a = 0; a < action; ++a) n += actions[static_cast<size_t>(a)];
        return n;
    }
    int32_t ActionOf(int32_t i) const {
        int32_t a = 0;
        while (a + 1 < static_cast<int32_t>(actions.size()) && i >= First(a + 1)) ++a;
        return a;
    }
};

// A ground-object sheet of `count` frames over nNumDir directions, frame i of colour(i).
inline void WriteObjDropSheet(const std::filesystem::path& root, const std::string& name, int32_t count,
                              int32_t nNumDir, int32_t w, int32_t h, const std::function<Rgba(int32_t)>& colour,
                              float fPx = 0.5f, float fPy = 0.5f) {
    const FlatSheet sheet(count, w, h, colour, 16, fPx, fPy);
    sheet.WritePng(root / (std::string(ObjDropDef::RS_SPRITE_OBJDROPRES_FOLDER) + name + ".png"));
    WriteText(root / (std::string(ObjDropDef::RS_TEXTASSET_OBJDROPRES_FOLDER) + name + ".json"),
              "{\"nWidth\":" + std::to_string(sheet.pixels->width) +
                  ",\"nHeight\":" + std::to_string(sheet.pixels->height) + ",\"nNumDir\":" + std::to_string(nNumDir) +
                  ",\"aStObjDropResFrameTextureData\":" + sheet.FramesJson(0, static_cast<size_t>(count)) + "}");
}

// The colour of a frame of an equipment sheet: layer, entry of the layer's list, sex (0 man,
// 1 woman), sprite action and frame within the action.
using EquipColour = std::function<Rgba(int32_t, int32_t, int32_t, int32_t, int32_t)>;

// What the data hub holds for drawing players: per layer i `entries[i]` equipment entries,
// each with a man's and a woman's sheet of the given frame counts per sprite action; the
// player action table giving every client action its own number as the sprite action, for
// both sexes, riding or not, and weapon types 0..weapons-1; and a layer table of one entry
// from the start of each (sex, action, direction) that orders the layers as `order(sex, i)`.
// Frames are w x h texels, or widthOf(layer) wide when that is given.
inline void FillPlayerTables(MainData& data, const std::array<int32_t, 11>& entries,
                             const std::vector<int32_t>& framesPerAction, int32_t w, int32_t h,
                             const EquipColour& colour, int32_t weapons = 4,
                             const std::function<int32_t(int32_t, int32_t)>& order = {}, float fPx = 0.5f,
                             float fPy = 0.5f, const std::function<int32_t(int32_t)>& widthOf = {}) {
    auto& layers = data.m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad;
    layers.assign(entries.size(), {});
    for (size_t i = 0; i < entries.size(); ++i)
        for (int32_t m = 0; m < entries[i]; ++m) {
            auto& e = layers[i].aNpcResEquipPathDataFullLoad.emplace_back();
            for (int32_t sex = 0; sex < 2; ++sex) {
                const int32_t layer = static_cast<int32_t>(i);
                const CharacterSheet sheet(
                    framesPerAction, widthOf ? widthOf(layer) : w, h,
                    [&](int32_t a, int32_t f) { return colour(layer, m, sex, a, f); }, fPx, fPy);
                (sex ? e.texWomanTexture : e.texManTexture) = sheet.sheet.pixels;
                (sex ? e.stWomanNpcResSpecialEquipTextureData : e.stManNpcResSpecialEquipTextureData) =
                    sheet.EquipTable();
            }
        }

    auto& sexes = data.m_stNpcResActionData.aNpcResActionSexData;
    sexes.assign(2, {});
    for (auto& sex : sexes) {
        sex.aNpcResActionHorseData.assign(2, {});
        for (auto& horse : sex.aNpcResActionHorseData) {
            horse.aNpcResActionWeaponEquipData.assign(static_cast<size_t>(weapons), {});
            for (auto& weapon : horse.aNpcResActionWeaponEquipData)
                for (int32_t a = 0; a < 15; ++a) weapon.aClientDoing.push_back(a);
        }
    }

    auto& layerSexes = data.m_stNpcResLayerData.aNpcResLayerSexData;
    layerSexes.assign(2, {});
    for (int32_t sex = 0; sex < 2; ++sex) {
        auto& actions = layerSexes[static_cast<size_t>(sex)].aNpcResLayerActionData;
        actions.assign(framesPerAction.size(), {});
        for (auto& action : actions) {
            action.aNpcResLayerDirData.assign(8, {});
            for (auto& dir : action.aNpcResLayerDirData) {
                auto& entry = dir.aNpcResLayerFrameData.emplace_back();
                entry.fTime = 0.0f;
                for (int32_t i = 0; i < 11; ++i) entry.aLayer.push_back(order ? order(sex, i) : i);
            }
        }
    }
}

// Frames of the world without a fixed step, so that staged loads resume and the platform's
// completions come in while no character moves on; until `done` holds, for at most `limit`
// of real time, as a loaded machine may take its time over a file.
inline bool LoadFramesUntil(platform::World& world, const std::function<bool()>& done,
                            std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world.RunFrame(platform::ST_FrameTime{0, 1.0f / 60.0f, 1.0f / 18.0f});
        platform::MainThread::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
