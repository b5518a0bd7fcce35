#pragma once

#include <cstdint>

// Constants of the own character. Never instantiated.
class MainPlayerDef {
public:
    MainPlayerDef() = delete;

    // What the own character's synchronisation sets beside the server's maxima.
    static constexpr int32_t PLAYER_LIFE_REPLENISH = 0;
    static constexpr int32_t PLAYER_MANA_REPLENISH = 0;
    static constexpr int32_t PLAYER_STAMINA_GAIN = 0;
    static constexpr int32_t PLAYER_STAMINA_LOSS = 4;
    // The highest level that still earns resists.
    static constexpr int32_t MAX_LEVEL = 200;
    static constexpr int32_t BASE_FIRE_RESIST_MAX = 75;
    static constexpr int32_t BASE_COLD_RESIST_MAX = 75;
    static constexpr int32_t BASE_POISON_RESIST_MAX = 75;
    static constexpr int32_t BASE_LIGHT_RESIST_MAX = 75;
    static constexpr int32_t BASE_PHYSICS_RESIST_MAX = 75;
    static constexpr int32_t BASE_WALK_SPEED = 5;
    static constexpr int32_t BASE_RUN_SPEED = 10;
    static constexpr int32_t BASE_ATTACK_SPEED = 0;
    static constexpr int32_t BASE_CAST_SPEED = 0;
    static constexpr int32_t BASE_VISION_RADIUS = 120;
    static constexpr int32_t BASE_HIT_RECOVER = 0;
    // Attribute points per point of damage.
    static constexpr int32_t STRENGTH_SET_DAMAGE_VALUE = 5;
    static constexpr int32_t DEXTERITY_SET_DAMAGE_VALUE = 5;
};

// The attribute an update or a spending of points is about.
enum EN_ATTRIBUTE_POINT_POS : int32_t {
    ATTRIBUTE_STRENGTH = 0,
    ATTRIBUTE_DEXTERITY = 1,
    ATTRIBUTE_VITALITY = 2,
    ATTRIBUTE_ENGERGY = 3,
};

// What a script action of the server asks for.
enum EN_SCRIPTACTION : int32_t {
    SCRIPTACTION_UISHOW = 0,
    SCRIPTACTION_EXESCRIPT = 1,
};

// Which interface a script action or a choice of the player belongs to.
enum EN_UIInfo : int32_t {
    UI_SELECTDIALOG = 0,
    UI_TRADEDIALOG = 1,
    UI_TALKDIALOG = 2,
    UI_NOTEINFO = 3,
    UI_MSGINFO = 4,
    UI_NEWSINFO = 5,
    UI_PLAYMUSIC = 6,
    UI_OPENTONGUI = 7,
};
