#pragma once

#include <cstdint>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Ref.h"

// Constants of the characters. Never instantiated.
class NpcDef {
public:
    NpcDef() = delete;

    static constexpr std::string_view RS_PREFAB_NPC_FOLDER = "Prefab/Npc/";
    static constexpr std::string_view RS_PREFAB_NPC_GAMEOBJECT = "Npc";
    static constexpr std::string_view RS_PREFAB_SELECT_GAMEOBJECT = "Select";
    static constexpr int32_t MAX_NPC = 256;
};

// Command kinds and action states of a character; the server's action codes use the same
// numbers.
enum EN_NPCCMD : int32_t {
    do_none = 0,
    do_stand = 1,
    do_walk = 2,
    do_run = 3,
    do_ride = 4,
    do_jump = 5,
    do_skill = 6,
    do_magic = 7,
    do_attack = 8,
    do_sit = 9,
    do_hurt = 10,
    do_death = 11,
    do_defense = 12,
    do_idle = 13,
    do_specialskill = 14,
    do_special1 = 15,
    do_special2 = 16,
    do_special3 = 17,
    do_special4 = 18,
    do_runattack = 19,
    do_manyattack = 20,
    do_jumpattack = 21,
    do_revive = 22,
    do_goattack = 23,
};

// A character's one-slot command buffer.
struct ST_NPC_COMMAND {
    EN_NPCCMD CmdKind = do_none;
    int32_t Param_X = 0;
    int32_t Param_Y = 0;
    int32_t Param_Z = 0;
    int32_t Param_Px = 0;
    int32_t Param_Py = 0;
    int32_t Param_Tc = 0;
    platform::Ref<platform::GameObject> Param_Go;
};
