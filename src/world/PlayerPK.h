#pragma once

#include <cstdint>

#include "platform/Ref.h"
#include "world/PlayerPKDef.h"

class MainCoreShell;
class MainNetAgent;

// The own player's player-kill settings: the normal flag, which whom the own character may
// attack depends on, and the duel and enmity opponents that make one particular character an
// enemy. The flag follows the server alone: the player's choice goes out as a request, and
// only the server's answer changes it.
class PlayerPK {
public:
    // The owner hands over the partners its scene gives it; a missing one is looked up by its
    // tag. A root object of the first scene made after the owner is not yet there to be found.
    void Create(MainCoreShell* scMainCoreShell = nullptr, MainNetAgent* scMainNetAgent = nullptr);
    void CreateAgain();

    int32_t GetExercisePKAim() const { return m_nExercisePKAim; }
    EN_PK_ENMITY_STATE GetEnmityPKState() const { return m_pesEnmityPKState; }
    int32_t GetEnmityPKAimNpcID() const { return m_nEnmityPKAim; }
    int32_t GetNormalPKState() const { return m_nNormalPKFlag; }

    // Asks the server for another flag; only the low byte goes out.
    void ApplySetNormalPKState(int32_t nFlag);
    // The server's flag. bShowMsg is the server message's and changes nothing.
    void SetNormalPKState(int32_t bFlag, bool bShowMsg);

    int32_t m_nExercisePKAim = 0;
    EN_PK_ENMITY_STATE m_pesEnmityPKState = enumPK_ENMITY_STATE_CLOSE;
    int32_t m_nEnmityPKAim = 0;
    int32_t m_nNormalPKFlag = 1;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
};
