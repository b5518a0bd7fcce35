#pragma once

#include <cstdint>

// Constants of the own character. Never instantiated.
class MainPlayerDef {
public:
    MainPlayerDef() = delete;

    // Bare-hand damage is current strength / STRENGTH_SET_DAMAGE_VALUE + 1; a melee weapon
    // adds strength / STRENGTH_SET_DAMAGE_VALUE, a ranged one dexterity /
    // DEXTERITY_SET_DAMAGE_VALUE.
    static constexpr int32_t STRENGTH_SET_DAMAGE_VALUE = 5;
    static constexpr int32_t DEXTERITY_SET_DAMAGE_VALUE = 5;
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
