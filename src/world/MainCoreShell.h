#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/GameComponent.h"
#include "core/PoolDataType.h"
#include "data/MainDataDef.h"
#include "items/ItemGenerator.h"
#include "skills/MissleLib.h"
#include "skills/SkillDef.h"
#include "skills/SkillManager.h"

namespace platform {
class GameObject;
class TypeRegistry;
}  // namespace platform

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
    void LoadGameDataStart(const MainDataDef::ST_SkillData& stSkillData,
                           const MainDataDef::ST_MissleData& stMissleData);

    // A new item object for one item message, rebuilt by the generator of its genre from the
    // message's seed; none when the item template cannot be made. The caller owns it.
    platform::GameObject* AddItem(int32_t nItemGenre, int32_t nSeries, int32_t nLevel, int32_t nLuck,
                                  int32_t nDetailType, int32_t nParticularType, std::span<const int32_t> aNMagicLevel,
                                  int32_t nVersion, uint32_t uRandomSeed);

    // Set by the end-of-synchronisation message; the map loader shows the game screen only
    // once it is set.
    bool m_bEnterGamePlaying = false;
    ItemGenerator m_igItemGen;
    SkillManager m_smSkillManager;
    std::array<MissleLib, SkillDef::MAX_MISSLESTYLE> m_mlMisslesLib;
    PoolDataType m_pdtPoolDataType;

protected:
    void Create() override;
};
