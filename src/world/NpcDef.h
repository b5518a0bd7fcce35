#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/GameDef.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector.h"
#include "platform/render/OrthoCamera.h"

namespace platform {
class Camera;
class Canvas;
}  // namespace platform

// Constants of the characters. Never instantiated.
class NpcDef {
public:
    NpcDef() = delete;

    static constexpr std::string_view RS_SPRITE_NPCRES_FOLDER = "Sprite/NpcRes/";
    static constexpr std::string_view RS_TEXTASSET_NPCRES_FOLDER = "TextAsset/NpcRes/";
    static constexpr std::string_view AB_PREFAB_NPCRES_FOLDER = "Assets/AssetBundles/Prefab/NpcRes/";
    static constexpr std::array<std::string_view, 2> NPC_SEX = {"Man", "Woman"};
    static constexpr std::array<std::string_view, 11> PART_NPCRES_SPECIAL = {
        "Helm0", "Helm1", "Armor0", "Armor1", "Armor2", "Armor3", "Weapon0", "Weapon1", "Horse0", "Horse1", "Horse2"};
    static constexpr int32_t START_PART_HELMRES_SPECIAL = 0;
    static constexpr int32_t FINISH_PART_HELMRES_SPECIAL = 1;
    static constexpr int32_t START_PART_ARMORRES_SPECIAL = 2;
    static constexpr int32_t FINISH_PART_ARMORRES_SPECIAL = 5;
    static constexpr int32_t START_PART_WEAPONRES_SPECIAL = 6;
    static constexpr int32_t FINISH_PART_WEAPONRES_SPECIAL = 7;
    static constexpr int32_t START_PART_HORSERES_SPECIAL = 8;
    static constexpr int32_t FINISH_PART_HORSERES_SPECIAL = 10;
    static constexpr std::string_view DEFAULT_NORMAL_TYPE = "ani061";
    static constexpr std::string_view RS_PREFAB_NPC_FOLDER = "Prefab/Npc/";
    static constexpr std::string_view RS_PREFAB_NPC_GAMEOBJECT = "Npc";
    static constexpr std::string_view RS_PREFAB_SELECT_GAMEOBJECT = "Select";
    static constexpr int32_t MAX_NPC_DIR = 64;
    static constexpr int32_t MAX_FIX_LAG_NPC_POSITION = 1;
    static constexpr int32_t MAX_DINSTANTE_NPC_REMOVE = 1600;
    static constexpr int32_t MAX_DINSTANTE_NPC_ATTAC = 600;
    static constexpr int32_t ATTACKACTION_EFFECT_PERCENT = 60;
    static constexpr int32_t MAX_NPC = 256;
    static constexpr int32_t GAME_UPDATE_TIME = 10;
    static constexpr platform::Color ADJUST_COLOR_PHYSICS = {1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color ADJUST_COLOR_POISON = {0.196078f, 0.501961f, 0.784314f, 1.0f};
    static constexpr platform::Color ADJUST_COLOR_FREEZE = {0.980392f, 1.0f, 0.0f, 1.0f};
    static constexpr int32_t STATE_FREEZE = 1;
    static constexpr int32_t STATE_POISON = 2;
    static constexpr int32_t STATE_STUN = 8;
    static constexpr std::array<std::string_view, 11> STATE_UI_NPC_NAME = {
        "ThongThuongMacDinh", "ThongThuongThuLinh", "ThongThuongHoangKim", "ThongThuongSuKien",
        "NguoiChoiMacDinh",   "NguoiChoiBatDau",    "NguoiChoiChinhPhai",  "NguoiChoiTaPhai",
        "NguoiChoiTrungLap",  "NguoiChoiTuDo",      "NoiChuyenMacDinh"};
    static constexpr std::array<std::string_view, 5> STATE_UI_NPC_SERIES = {"Kim", "Moc", "Thuy", "Hoa", "Tho"};
    static constexpr std::array<std::string_view, 5> STATE_UI_NPC_LIFE_PECENT = {"Cao", "Trung", "Thap", "DoSat",
                                                                                 "ToiDa"};
    static constexpr std::array<std::string_view, 48> ACTION_NPCRES = {
        "Ac_0",  "Ac_1",  "Ac_2",  "Ac_3",  "Ac_4",  "Ac_5",  "Ac_6",  "Ac_7",  "Ac_8",  "Ac_9",  "Ac_10", "Ac_11",
        "Ac_12", "Ac_13", "Ac_14", "Ac_15", "Ac_16", "Ac_17", "Ac_18", "Ac_19", "Ac_20", "Ac_21", "Ac_22", "Ac_23",
        "Ac_24", "Ac_25", "Ac_26", "Ac_27", "Ac_28", "Ac_29", "Ac_30", "Ac_31", "Ac_32", "Ac_33", "Ac_34", "Ac_35",
        "Ac_36", "Ac_37", "Ac_38", "Ac_39", "Ac_40", "Ac_41", "Ac_42", "Ac_43", "Ac_44", "Ac_45", "Ac_46", "Ac_47"};

    // The head display made for every character, and its parts found by name.
    static constexpr std::string_view RS_PREFAB_UI_NPC = "Prefab/Ui/Game/TrungTam/CanhVat/UiTTCVNpc";
    static constexpr std::string_view UI_GAME = "UiGame";
    static constexpr std::string_view UI_TRUNG_TAM = "UiTrungTam";
    static constexpr std::string_view UI_TT_CANH_VAT = "UiTTCanhVat";
    static constexpr std::string_view UI_NPC_NAME = "UiTTCVNTen";
    static constexpr std::string_view UI_NPC_SERIES = "UiTTCVNNguHanh";
    static constexpr std::string_view UI_NPC_LIFE = "UiTTCVNSinhLuc";
    static constexpr std::string_view UI_NPC_BLOOD = "UiTTCVNTonThat";

    // The skill a stunned or frozen character may still cast.
    static constexpr int32_t SKILL_ID_THROUGH_STATES = 416;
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

// The animation a character shows.
enum EN_CLIENTACTION : int32_t {
    cdo_fightstand = 0,
    cdo_stand = 1,
    cdo_stand1 = 2,
    cdo_fightwalk = 3,
    cdo_walk = 4,
    cdo_fightrun = 5,
    cdo_run = 6,
    cdo_hurt = 7,
    cdo_death = 8,
    cdo_attack = 9,
    cdo_attack1 = 10,
    cdo_magic = 11,
    cdo_sit = 12,
    cdo_jump = 13,
    cdo_none = 14,
    cdo_count = 15,
};

// The pool a skill costs.
enum EN_NPCATTRIB : int32_t {
    attrib_mana = 0,
    attrib_stamina = 1,
    attrib_life = 2,
    attrib_maxmana = 3,
    attrib_maxstamina = 4,
    attrib_maxlife = 5,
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
    bool operator==(const ST_NPC_COMMAND&) const = default;
};

// Frames of the current action, one per fixed step.
struct ST_DOING_FRAME {
    int32_t nTotalFrame = 0;
    int32_t nCurrentFrame = 0;
    bool operator==(const ST_DOING_FRAME&) const = default;
};

// A normal state the server flags: poison, freeze or stun. nTime is non-zero while it is on.
struct ST_KState {
    int32_t nMagicAttrib = 0;
    std::array<int32_t, 2> nValue{};
    int32_t nTime = 0;
    bool operator==(const ST_KState&) const = default;
};

// What the head displays of one refresh share: the canvas and the camera that place them, the
// camera's view and the screen. A refresh of the whole pool takes it once instead of once per
// character; a character whose own canvas or camera differs takes its own.
struct ST_HeadDisplayView {
    const platform::Canvas* cvCanvas = nullptr;
    const platform::Camera* caCamera = nullptr;
    platform::OrthoCamera ocView;
    float fReferenceHeight = 0;
    float fScreenWidth = 0;
    float fScreenHeight = 0;
    float fAspect = 0;
};

// One state slot. m_StateGraphics is the 1-based row of the state effects table, 0 for none.
struct ST_KStateNode {
    int32_t m_SkillID = 0;
    int32_t m_Level = 0;
    int32_t m_LeftTime = 0;
    // Beside the time: the state step and the effect refresh read both of every slot each
    // step, and the attributes between would put them on separate cache lines.
    int32_t m_StateGraphics = 0;
    std::array<ST_KMagicAttrib, GameDef::MAX_SKILL_STATE> m_State{};
    bool operator==(const ST_KStateNode&) const = default;
};

// A position and action the server reported.
struct ST_KSyncPosMps {
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
    EN_NPCCMD ncDoing = do_none;
    bool operator==(const ST_KSyncPosMps&) const = default;
};
