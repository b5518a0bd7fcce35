#pragma once

#include <cstdint>
#include <string_view>

// Constants of the ground objects. Never instantiated.
class ObjDropDef {
public:
    ObjDropDef() = delete;

    static constexpr std::string_view RS_PREFAB_OBJDROP_FOLDER = "Prefab/ObjDrop/";
    static constexpr std::string_view RS_PREFAB_OBJDROP_GAMEOBJECT = "ObjDrop";
    static constexpr int32_t MAX_OBJECT = 256;
};
