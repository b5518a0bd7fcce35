/*
 * Holds compile-time constants only, with no instances: prefab paths, cell sizes and capacities;
 * MAX_MISSLE_NPC and MAX_MISSLE_COLI set the length of arrays inside each Missle, so raising them
 * grows every missile.
 */
#pragma once

#include <cstdint>
#include <string_view>

class MissleDef {
public:
    MissleDef() = delete;

    static constexpr std::string_view RS_PREFAB_MISSLE_FOLDER = "Prefab/Missle/";
    static constexpr std::string_view RS_PREFAB_MISSLE_GAMEOBJECT = "Missle";
    static constexpr std::string_view AB_PREFAB_MISSLERES_FOLDER = "Assets/AssetBundles/Prefab/MissleRes/";
    static constexpr int32_t CellWidth = 0x8000;
    static constexpr int32_t CellHeight = 0x8000;
    static constexpr int32_t MAX_MISSLE_COLI = 20;
    static constexpr int32_t MAX_MISSLE_NPC = 20;
    static constexpr int32_t MAX_MISSLE = 500;
};
