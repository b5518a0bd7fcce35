#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/MainDataDef.h"

// Names of a character's sprite layers that the character's constants do not hold, and the
// frame table of a sheet drawn on the normal layer. Never instantiated.
class NpcResDef {
public:
    NpcResDef() = delete;

    // Normal sheets lie in this folder below the character sheets' texture and text folders.
    static constexpr std::string_view RS_NORMAL_FOLDER = "Normal/";
    // The child of a character object whose renderer shows its normal sheet, and the ending
    // that makes a layer name the name of the child whose renderer shows that layer.
    static constexpr std::string_view NORMAL_RES = "NormalRes";
    static constexpr std::string_view LAYER_RES_SUFFIX = "Res";
    // Character sheets lay out eight directions, one after the other.
    static constexpr int32_t SHEET_DIRECTIONS = 8;
    static constexpr int32_t PLAYER_LAYERS = 11;
    // Armour types 21..41 wear the armour sheets of entry 39; every other type those of 18.
    static constexpr int32_t ARMOR_HEAVY_FIRST = 21;
    static constexpr int32_t ARMOR_HEAVY_LAST = 41;
    static constexpr int32_t ARMOR_HEAVY_ENTRY = 39;
    static constexpr int32_t ARMOR_LIGHT_ENTRY = 18;
};

// One frame of a normal sheet: its rectangle in sheet pixels from the lower-left corner and
// its pivot as a fraction of the rectangle. Normal and equipment sheets share one frame-table
// layout, so they share one record.
using ST_NpcResNormalTypeActionFrameTextureData = MainDataDef::ST_NpcResSpecialEquipActionFrameTextureData;

// One sprite action of a normal sheet: its frames direction by direction.
struct ST_NpcResNormalTypeActionTextureData {
    int32_t nNumDir = 0;
    std::vector<ST_NpcResNormalTypeActionFrameTextureData> aStNpcResNormalTypeActionFrameTextureData;
    template <class V> void Fields(V& v) {
        v("nNumDir", nNumDir);
        v("aStNpcResNormalTypeActionFrameTextureData", aStNpcResNormalTypeActionFrameTextureData);
    }
};

// The frame table beside a normal sheet, by sprite action.
struct ST_NpcResNormalTypeTextureData {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    std::vector<ST_NpcResNormalTypeActionTextureData> aStNpcResNormalTypeActionTextureData;
    template <class V> void Fields(V& v) {
        v("nWidth", nWidth);
        v("nHeight", nHeight);
        v("aStNpcResNormalTypeActionTextureData", aStNpcResNormalTypeActionTextureData);
    }
};
