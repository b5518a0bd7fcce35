#pragma once

#include <cstdint>
#include <string_view>

#include "core/WireSize.h"

// Constants of the map. Never instantiated.
class MapWorldDef {
public:
    MapWorldDef() = delete;

    static constexpr int32_t REGION_GRID_WIDTH = 16;
    static constexpr int32_t REGION_GRID_HEIGHT = 32;
    static constexpr int32_t CELL_WIDTH = 32;
    static constexpr int32_t CELL_HEIGHT = 32;
    // A region in map pixels, and a cell in 1/1024 map pixel.
    static constexpr int32_t REGION_PIXEL_WIDTH = REGION_GRID_WIDTH * CELL_WIDTH;
    static constexpr int32_t REGION_PIXEL_HEIGHT = REGION_GRID_HEIGHT * CELL_HEIGHT;
    static constexpr int32_t CELL_FINE_SIZE = CELL_WIDTH * 1024;
    static constexpr int32_t CELLS_PER_REGION = REGION_GRID_WIDTH * REGION_GRID_HEIGHT;
    // Occupancy counts are kept in 0..255.
    static constexpr int32_t MAX_CELL_REF = 255;
    // The largest map a barrier file may describe: 8192 regions, the size of a 4096-region
    // world twice over. Anything larger is a damaged file, and its grids would not fit.
    static constexpr int64_t MAX_MAP_REGIONS = 8192;
    static constexpr int64_t MAX_MAP_CELLS = MAX_MAP_REGIONS * CELLS_PER_REGION;
    static constexpr int32_t MIN_MAP_ID = 1;
    static constexpr int32_t MAX_MAP_ID = 1024;

    static constexpr std::string_view RS_PREFAB_MAP_FOLDER = "Prefab/Map/";
    static constexpr std::string_view RS_PREFAB_MAP_MAPWORLD = "MapWorld";
    static constexpr std::string_view RS_AUDIO_MAP_FOLDER = "Audio/Map/";
    static constexpr std::string_view STA_TEXTASSET_MAP_FOLDER = "TextAsset/Map/";
    static constexpr std::string_view STA_TEXTASSET_MAP_ABNAME = "textasset_map_barrier";
    static constexpr std::string_view AB_TEXTASSET_MAP_FOLDER = "Assets/AssetBundles/TextAsset/Map/";
    static constexpr std::string_view AB_TEXTASSET_MAP_BARRIER = "Barrier";
    static constexpr std::string_view AB_TEXTASSET_MAP_EXTENSION = ".bytes";
    static constexpr std::string_view STA_SCENE_FOLDER = "Scene/";
    static constexpr std::string_view STA_SCENE_MAP_ABNAME = "scene_map";
    static constexpr std::string_view AB_SCENE_FOLDER = "Assets/AssetBundles/Scene/";
    static constexpr std::string_view AB_SCENE_MAP = "Map";
    static constexpr std::string_view AB_SCENE_EXTENSION = ".scene";
};

// Selects an occupancy grid: characters on the first, ground objects and missiles sharing the
// second.
enum EN_MOVE_OBJ_KIND : int32_t {
    obj_npc = 0,
    obj_object = 1,
    obj_missle = 2,
};

// Low 4 bits of a barrier value.
enum EN_Obstacle_Kind : int32_t {
    Obstacle_NULL = 0,
    Obstacle_Normal = 1,
    Obstacle_Fly = 2,
    Obstacle_Jump = 3,
    Obstacle_JumpFly = 4,
    Obstacle_Kind_Num = 5,
};

// Bits 4..7 of a barrier value: types 2..5 block one triangle of the cell cut by a diagonal,
// every other type the whole cell.
enum EN_Obstacle_Type : int32_t {
    Obstacle_Empty = 0,
    Obstacle_Full = 1,
    Obstacle_LT = 2,
    Obstacle_RT = 3,
    Obstacle_LB = 4,
    Obstacle_RB = 5,
    Obstacle_Type_Num = 6,
};

// The head of a barrier file; the cells follow, one int32 each in cell-index order.
struct ST_MapBarrierHead {
    int32_t nMapID = 0;
    int32_t nMapLeft = 0;
    int32_t nMapTop = 0;
    int32_t nMapRight = 0;
    int32_t nMapBottom = 0;
    template <class V> constexpr void Fields(V& v) {
        v(nMapID);
        v(nMapLeft);
        v(nMapTop);
        v(nMapRight);
        v(nMapBottom);
    }
};
static_assert(WireSize<ST_MapBarrierHead>() == 20);
