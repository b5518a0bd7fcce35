#include "world/MainCoreShell.h"

#include <memory>
#include <string>

#include "core/PlatformTextGenerator.h"
#include "items/Item.h"
#include "items/ItemDef.h"
#include "platform/GameObject.h"
#include "platform/SceneFile.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/Resources.h"

void MainCoreShell::Register(platform::TypeRegistry& registry) { registry.Add<MainCoreShell>("MainCoreShell"); }

void MainCoreShell::Create() {
    m_bEnterGamePlaying = false;
    m_igItemGen.Create();
    m_smSkillManager.Create();
    for (MissleLib& lib : m_mlMisslesLib) lib.Create();
    m_pdtPoolDataType.Create(PlatformTextGenerator::Make());
}

void MainCoreShell::CreateAgain() { m_bEnterGamePlaying = false; }

void MainCoreShell::LoadGameDataStart(const MainDataDef::ST_SkillData& stSkillData,
                                      const MainDataDef::ST_MissleData& stMissleData) {
    m_igItemGen.LoadGameDataStart();
    m_smSkillManager.LoadGameDataStart(stSkillData);
    for (int32_t i = 0; i < SkillDef::MAX_MISSLESTYLE; ++i)
        m_mlMisslesLib[static_cast<size_t>(i)].LoadMissleData(stMissleData, i);
}

platform::GameObject* MainCoreShell::AddItem(int32_t nItemGenre, int32_t nSeries, int32_t nLevel, int32_t nLuck,
                                             int32_t nDetailType, int32_t nParticularType,
                                             std::span<const int32_t> aNMagicLevel, int32_t nVersion,
                                             uint32_t uRandomSeed) {
    const std::string strPath =
        std::string(ItemDef::RS_PREFAB_ITEM_FOLDER) + std::string(ItemDef::RS_PREFAB_ITEM_GAMEOBJECT);
    const std::shared_ptr<const platform::SceneFile> sfItem = platform::Resources::LoadTemplate(strPath);
    if (!sfItem) return nullptr;
    platform::GameObject* goItem = GetWorld().Instantiate(*sfItem, platform::Vec3{});
    if (!goItem) return nullptr;
    Item* item = goItem->GetComponent<Item>();
    if (!item) return goItem;
    item->m_kgpGeneratorParam.nVersion = nVersion;
    item->m_kgpGeneratorParam.uRandomSeed = uRandomSeed;
    // The object goes to the item lists whatever the generator reports.
    switch (nItemGenre) {
        case item_equip:
            m_igItemGen.GenEquipment(nDetailType, nParticularType, nSeries, nLevel, aNMagicLevel, nLuck, *item);
            break;
        case item_medicine:
            m_igItemGen.GenMedicine(nDetailType, nLevel, *item);
            break;
        case item_task:
            m_igItemGen.GenQuest(nDetailType, *item, nVersion, aNMagicLevel, nSeries);
            break;
        case item_townportal:
            m_igItemGen.GenTownPortal(*item);
            break;
        default:
            break;
    }
    return goItem;
}
