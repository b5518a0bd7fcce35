#include "world/MainCoreShell.h"

#include "core/PlatformTextGenerator.h"
#include "platform/TypeRegistry.h"

void MainCoreShell::Register(platform::TypeRegistry& registry) { registry.Add<MainCoreShell>("MainCoreShell"); }

void MainCoreShell::Create() {
    m_bEnterGamePlaying = false;
    m_smSkillManager.Create();
    for (MissleLib& lib : m_mlMisslesLib) lib.Create();
    m_pdtPoolDataType.Create(PlatformTextGenerator::Make());
}

void MainCoreShell::CreateAgain() { m_bEnterGamePlaying = false; }

void MainCoreShell::LoadGameDataStart(const MainDataDef::ST_SkillData& stSkillData,
                                      const MainDataDef::ST_MissleData& stMissleData) {
    m_smSkillManager.LoadGameDataStart(stSkillData);
    for (int32_t i = 0; i < SkillDef::MAX_MISSLESTYLE; ++i)
        m_mlMisslesLib[static_cast<size_t>(i)].LoadMissleData(stMissleData, i);
}
