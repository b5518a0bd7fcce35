#pragma once

#include <array>

#include "core/GameComponent.h"
#include "core/PoolDataType.h"
#include "data/MainDataDef.h"
#include "skills/MissleLib.h"
#include "skills/SkillDef.h"
#include "skills/SkillManager.h"

namespace platform {
class TypeRegistry;
}

// The world owner. For now it holds the shared services that the server link and the game
// data need: the record pool, the skill table and the missile templates. The pools of world
// objects, the relation table and the map come with the world itself.
class MainCoreShell : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // Resets the world when the client leaves a game server or changes to another one.
    void CreateAgain();

    // The end of the table load: builds the skill table and every missile template from the
    // rows, which the caller drops afterwards.
    void LoadGameDataStart(const MainDataDef::ST_SkillData& stSkillData, const MainDataDef::ST_MissleData& stMissleData);

    // Set by the end-of-synchronisation message; the map loader shows the game screen only
    // once it is set.
    bool m_bEnterGamePlaying = false;
    SkillManager m_smSkillManager;
    std::array<MissleLib, SkillDef::MAX_MISSLESTYLE> m_mlMisslesLib;
    PoolDataType m_pdtPoolDataType;

protected:
    void Create() override;
};
