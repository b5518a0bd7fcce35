#pragma once

#include <cstdint>

#include "core/GameDef.h"
#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "world/NpcDef.h"

namespace platform {
class TypeRegistry;
}

// A character on the map, held in a pool slot of the world owner. So far it carries what the
// world owner, the map and the relations read and write; its step, actions, looks and head
// display come with the characters themselves.
class Npc : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // Reuse when the world owner takes the slot, and release when it gives the slot back.
    void CreateAgain() {}
    void UnCreateAgain() {}
    // Template values of a settings row or a player template.
    void Load(int32_t nNpcSettingIdx, int32_t nLevel) {
        static_cast<void>(nNpcSettingIdx);
        static_cast<void>(nLevel);
    }
    // Refreshes the head display.
    void UpdateUi() {}

    uint32_t m_uID = 0;
    EN_NPCKIND m_nkKind = kind_normal;
    EN_NPCCAMP m_ncaCurrentCamp = camp_free;
    int32_t m_nTypeNpc = 0;
    int32_t m_nMpsX = 0;
    int32_t m_nMpsY = 0;
    int32_t m_nOriginX = 0;
    int32_t m_nOriginY = 0;
    int32_t m_nPrevX = 0;
    int32_t m_nPrevY = 0;
    EN_NPCCMD m_ncDoing = do_stand;
    bool m_bProcessState = true;
    bool m_bProcessAI = true;
    ST_NPC_COMMAND m_ncdCommand;
    // Map tick of the last refresh by the server.
    int32_t m_nSyncSignal = 0;
    int32_t m_nFightMode = 0;
    int32_t m_nPKValue = 0;
    int32_t m_nPKFlag = 0;
    platform::Ref<platform::GameObject> m_goUiNpc;
};
