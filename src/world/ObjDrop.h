#pragma once

#include <cstdint>
#include <string>

#include "core/GameComponent.h"

namespace platform {
class TypeRegistry;
}

// A ground object (corpse, box, item or money on the ground, door, trap, prop, light, sound),
// held in a pool slot of the world owner. So far it carries what the world owner fills from
// the ground-object table and the server's add message; its lifetime, placement and sprite
// come with the ground objects themselves.
class ObjDrop : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    void CreateAgain() {}
    void UnCreateAgain() {}
    // A negative world id becomes 0.
    void SetWorldID(int32_t nID) { m_nID = nID < 0 ? 0 : nID; }
    // A direction outside 0..63 becomes 0.
    void SetDir(int32_t n64Dir) { m_nDir = n64Dir >= 0 && n64Dir < 64 ? n64Dir : 0; }
    // A negative state is ignored; the sound flag is not used.
    void SetState(int32_t nState, int32_t nPlaySoundFlag) {
        static_cast<void>(nPlaySoundFlag);
        if (nState >= 0) m_nState = nState;
    }

    // The server's world id; -1 while the slot is free.
    int32_t m_nID = -1;
    int32_t m_nDataID = 0;
    int32_t m_nKind = 0;
    int32_t m_nState = 0;
    int32_t m_nDropState = 0;
    int32_t m_nLifeTime = 0;
    std::string m_strName;
    std::string m_strImageName;
    int32_t m_nImageTotalFrame = 0;
    int32_t m_nImageTotalDir = 0;
    int32_t m_nImageCurFrame = 0;
    int32_t m_nImageCurDir = 0;
    uint32_t m_uImageInterval = 0;
    std::string m_strSoundName;
    std::string m_strImageDropName;
    int32_t m_nImageDropTotalFrame = 0;
    int32_t m_nImageDropTotalDir = 0;
    int32_t m_nImageDropCurFrame = 0;
    int32_t m_nImageDropCurDir = 0;
    uint32_t m_uImageDropInterval = 0;
    int32_t m_nDrawFlag = 0;
    int32_t m_nMpsX = 0;
    int32_t m_nMpsY = 0;
    int32_t m_nDir = 0;
    int32_t m_nColorID = 0;
};
