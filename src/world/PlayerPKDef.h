#pragma once

#include <cstdint>

// Constants of the player-kill state. Never instantiated.
class PlayerPKDef {
public:
    PlayerPKDef() = delete;
};

enum EN_PK_ENMITY_STATE : int32_t {
    enumPK_ENMITY_STATE_CLOSE = 0,
    enumPK_ENMITY_STATE_TIME = 1,
    enumPK_ENMITY_STATE_PKING = 2,
    enumPK_ENMITY_STATE_NUM = 3,
};
