#pragma once

#include "core/WireSize.h"
#include "platform/Ref.h"

#include <array>
#include <cstdint>

namespace platform {
class GameObject;
}

// Game-wide constants of the core. Never instantiated.
class GameDef {
public:
    GameDef() = delete;

    // Design rate of the fixed step; missile and state-effect animation speeds scale by it.
    static constexpr int32_t GAME_FPS = 18;
    static constexpr int32_t PLAYER_MALE_NPCTEMPLATEID = -1;
    static constexpr int32_t PLAYER_FEMALE_NPCTEMPLATEID = -2;
    // Steps the own character waits after a move command before sending the next; its step
    // counter starts here so the first command goes out at once.
    static constexpr int32_t defMAX_PLAYER_SEND_MOVE_FRAME = 5;
    static constexpr int32_t MAX_DEATH_PUNISH_PK_VALUE = 10;
    static constexpr int32_t MAX_SKILL_STATE = 10;
    static constexpr int32_t MAX_NPC_RECORDER_STATE = 20;
    static constexpr int32_t REMOTE_REVIVE_TYPE = 0;
    static constexpr int32_t LOCAL_REVIVE_TYPE = 1;
    static constexpr int32_t MAX_MELEE_WEAPON = 6;

    // Item rooms: the counts follow the widths and heights, so a room that changes shape
    // resizes every cell array sized by its count.
    static constexpr int32_t EQUIPMENT_ROOM_WIDTH = 5;
    static constexpr int32_t EQUIPMENT_ROOM_HEIGHT = 4;
    static constexpr int32_t MAX_EQUIPMENT_ITEM = EQUIPMENT_ROOM_WIDTH * EQUIPMENT_ROOM_HEIGHT;
    static constexpr int32_t REPOSITORY_ROOM_WIDTH = 5;
    static constexpr int32_t REPOSITORY_ROOM_HEIGHT = 4;
    static constexpr int32_t MAX_REPOSITORY_ITEM = REPOSITORY_ROOM_WIDTH * REPOSITORY_ROOM_HEIGHT;
    static constexpr int32_t TRADE_ROOM_WIDTH = 10;
    static constexpr int32_t TRADE_ROOM_HEIGHT = 4;
    static constexpr int32_t MAX_TRADE_ITEM = TRADE_ROOM_WIDTH * TRADE_ROOM_HEIGHT;
    static constexpr int32_t MAX_TRADE1_ITEM = MAX_TRADE_ITEM;
    static constexpr int32_t IMMEDIACY_ROOM_WIDTH = 3;
    static constexpr int32_t IMMEDIACY_ROOM_HEIGHT = 1;
    static constexpr int32_t MAX_IMMEDIACY_ITEM = IMMEDIACY_ROOM_WIDTH * IMMEDIACY_ROOM_HEIGHT;
    static constexpr int32_t CHECKBOX_ROOM_WIDTH = 6;
    static constexpr int32_t CHECKBOX_ROOM_HEIGHT = 4;
    static constexpr int32_t MAX_CHECKBOX_ITEM = CHECKBOX_ROOM_WIDTH * CHECKBOX_ROOM_HEIGHT;
    static constexpr int32_t MAX_PGBOX_ITEM = 27;
    static constexpr int32_t MAX_BUYSHOP_ITEM = MAX_EQUIPMENT_ITEM;
    static constexpr int32_t RPNEW_ROOM_WIDTH = 5;
    static constexpr int32_t RPNEW_ROOM_HEIGHT = 4;
    static constexpr int32_t MAX_RPNEW_ITEM = RPNEW_ROOM_WIDTH * RPNEW_ROOM_HEIGHT;
};

// The series (five elements) of characters and items.
enum EN_OBJ_ATTRIBYTE_TYPE : int32_t {
    series_metal = 0,
    series_wood = 1,
    series_water = 2,
    series_fire = 3,
    series_earth = 4,
    series_num = 5,
};

enum EN_NPCKIND : int32_t {
    kind_normal = 0,
    kind_player = 1,
    kind_partner = 2,
    kind_dialoger = 3,
    kind_bird = 4,
    kind_mouse = 5,
    kind_num = 6,
};

enum EN_NPCCAMP : int32_t {
    camp_begin = 0,
    camp_justice = 1,
    camp_evil = 2,
    camp_balance = 3,
    camp_free = 4,
    camp_animal = 5,
    camp_event = 6,
    camp_num = 7,
};

// Bit flags: a target search takes a mask of them.
enum EN_NPC_RELATION : int32_t {
    relation_none = 1,
    relation_self = 2,
    relation_ally = 4,
    relation_enemy = 8,
    relation_dialog = 16,
    relation_all = 31,
    relation_num = 32,
};

enum EN_ITEM_PART : int32_t {
    itempart_head = 0,
    itempart_body = 1,
    itempart_belt = 2,
    itempart_weapon = 3,
    itempart_foot = 4,
    itempart_cuff = 5,
    itempart_amulet = 6,
    itempart_ring1 = 7,
    itempart_ring2 = 8,
    itempart_pendant = 9,
    itempart_horse = 10,
    itempart_num = 11,
};

// No value 0, so a zeroed item position names no place.
enum EN_ITEM_POSITION : int32_t {
    pos_hand = 1,
    pos_equip = 2,
    pos_equiproom = 3,
    pos_repositoryroom = 4,
    pos_traderoom = 5,
    pos_trade1 = 6,
    pos_immediacy = 7,
    pos_checkbox = 8,
    pos_pgbox = 9,
    pos_buyshop = 10,
    pos_rpnew = 11,
};

enum EN_ObjDrop_Kind : int32_t {
    Obj_Kind_MapObj = 0,
    Obj_Kind_Body = 1,
    Obj_Kind_Box = 2,
    Obj_Kind_Item = 3,
    Obj_Kind_Money = 4,
    Obj_Kind_LoopSound = 5,
    Obj_Kind_RandSound = 6,
    Obj_Kind_Light = 7,
    Obj_Kind_Door = 8,
    Obj_Kind_Trap = 9,
    Obj_Kind_Prop = 10,
    Obj_Kind_Num = 11,
};

// One magic attribute: an EN_MAGIC_ATTRIB id (or INVALID_ATTRIB) and its three values. It
// travels inside the state-effect message, 16 bytes.
struct ST_KMagicAttrib {
    int32_t nAttribType = 0;
    std::array<int32_t, 3> nValue{};
    template <class V> constexpr void Fields(V& v) {
        v(nAttribType);
        v(nValue);
    }
    bool operator==(const ST_KMagicAttrib&) const = default;
};
static_assert(WireSize<ST_KMagicAttrib>() == 16);

// An item position: the place (EN_ITEM_POSITION), then x and y in it. In a grid room the cell
// index is x + y * width; on the equipment place x is the EN_ITEM_PART.
struct ST_ItemPos {
    int32_t nPlace = 0;
    int32_t nX = 0;
    int32_t nY = 0;
    bool operator==(const ST_ItemPos&) const = default;
};

// One cell of an item room of the own character: the item's object and its icon in the
// interface, both none while the cell is empty. Handles rather than pointers, because the
// item and its icon are destroyed when the item leaves the room.
struct ST_PlayerItemRoom {
    platform::Ref<platform::GameObject> goItem;
    platform::Ref<platform::GameObject> goUiItem;
};
