#pragma once

#include <cstdint>

#include "world/PlayerPKDef.h"

// The own player's player-kill settings: the normal flag the server gives, and the duel and
// enmity opponents that make one particular character an enemy. So far it holds the values
// the relations read; the flag's request and the server's answer come with the own
// character's commands.
class PlayerPK {
public:
    void Create() { CreateAgain(); }
    void CreateAgain() {
        m_nExercisePKAim = 0;
        m_pesEnmityPKState = enumPK_ENMITY_STATE_CLOSE;
        m_nEnmityPKAim = 0;
        m_nNormalPKFlag = 1;
    }

    int32_t GetExercisePKAim() const { return m_nExercisePKAim; }
    EN_PK_ENMITY_STATE GetEnmityPKState() const { return m_pesEnmityPKState; }
    int32_t GetEnmityPKAimNpcID() const { return m_nEnmityPKAim; }
    int32_t GetNormalPKState() const { return m_nNormalPKFlag; }

    int32_t m_nExercisePKAim = 0;
    EN_PK_ENMITY_STATE m_pesEnmityPKState = enumPK_ENMITY_STATE_CLOSE;
    int32_t m_nEnmityPKAim = 0;
    int32_t m_nNormalPKFlag = 1;
};
