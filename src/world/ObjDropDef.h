#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/MainDataDef.h"

// Constants of the ground objects. Never instantiated.
class ObjDropDef {
public:
    ObjDropDef() = delete;

    static constexpr std::string_view RS_PREFAB_OBJDROP_FOLDER = "Prefab/ObjDrop/";
    static constexpr std::string_view RS_PREFAB_OBJDROP_GAMEOBJECT = "ObjDrop";
    static constexpr std::string_view RS_SPRITE_OBJDROPRES_FOLDER = "Sprite/ObjDropRes/";
    static constexpr std::string_view RS_TEXTASSET_OBJDROPRES_FOLDER = "TextAsset/ObjDropRes/";
    static constexpr int32_t MAX_OBJECT = 256;
    static constexpr int32_t OBJ_BOX_STATE_CLOSE = 0;
    static constexpr int32_t OBJ_BOX_STATE_OPEN = 1;
    static constexpr int32_t OBJ_DOOR_STATE_CLOSE = 0;
    static constexpr int32_t OBJ_DOOR_STATE_OPEN = 1;
    static constexpr int32_t OBJ_PROP_STATE_DISPLAY = 0;
    static constexpr int32_t OBJ_PROP_STATE_HIDE = 1;
    static constexpr int32_t OBJ_TRAP_STATE_STOP = 0;
    static constexpr int32_t OBJ_TRAP_STATE_ACTIV = 1;
    static constexpr int32_t OBJ_TRAP_STATE_ACTING = 2;

    // The child of a ground object whose renderer shows its sheet.
    static constexpr std::string_view OBJDROPRES_CHILD = "ObjDropRes";
    // An item, money or a prop lies this many steps past its lifetime before it goes.
    static constexpr int32_t LIFETIME_GRACE = -100;
};

// One frame of a ground-object sheet: its rectangle in sheet pixels from the lower-left
// corner and its pivot as a fraction of the rectangle, laid out as every sheet's frame table.
using ST_ObjDropResFrameTextureData = MainDataDef::ST_NpcResSpecialEquipActionFrameTextureData;

// The frame table beside a ground-object sheet: the frames of its 2, 4 or 8 directions one
// direction after the other.
struct ST_ObjDropResTextureData {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nNumDir = 0;
    std::vector<ST_ObjDropResFrameTextureData> aStObjDropResFrameTextureData;
    template <class V> void Fields(V& v) {
        v("nWidth", nWidth);
        v("nHeight", nHeight);
        v("nNumDir", nNumDir);
        v("aStObjDropResFrameTextureData", aStObjDropResFrameTextureData);
    }
};
