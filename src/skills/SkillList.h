#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "skills/Skill.h"
#include "skills/SkillDef.h"
#include "skills/SkillListDef.h"

namespace platform {
class GameObject;
}
class MainCoreShell;
class MainPlayer;
class UiTTSDCayKy;

// The skills one character has learnt: the level the server gave each, the added damage its
// skills give one another and the map ticks of its last and next allowed cast. Each pooled
// character owns one for its whole life. The own character's list also keeps the skill
// panel's entries and offers its castable skills to the quick-slot bar; every other list
// leaves the interface alone.
class SkillList {
public:
    // goNpc is the owner's object; its character's server id is what passive skills are
    // cast at.
    void Create(platform::GameObject* goNpc);
    void CreateAgain();
    void Clear();

    // Slot 1..79 holding the id, or 0.
    int32_t FindSame(int32_t nSkillID) const;
    // First empty slot 1..79, or 0 when 79 skills are held.
    int32_t FindFree() const;
    // Learns or raises a skill and gives its slot, or 0 when refused. The last two arguments
    // carry nothing: the server's counts are not kept.
    int32_t Add(int32_t nSkillID, int32_t nLevel, int32_t nMaxTimes, int32_t RemainTimes);
    bool IncreaseLevel(int32_t nIdx, int32_t nLvl);
    void SetSkillLevel(int32_t nId, int32_t nLevel);
    // True for any slot 1..79 and level 0..63, even where the raise is refused: levels only
    // rise, so a lower level from the server is simply not taken.
    bool SetLevel(int32_t nIndex, int32_t nLevel);
    void UpdateAddDameSkillLevel();

    // The getters and the cast-time stores give 0 or do nothing for an id that is not held.
    int32_t GetLevel(int32_t nSkillID) const;
    int32_t GetCurrentLevel(int32_t nSkillID) const;
    bool CanCast(int32_t nSkillID, uint32_t uTime) const;
    void SetNextCastTime(int32_t nSkillID, uint32_t uTime);
    void SetBeginCastTime(int32_t nSkillID, uint32_t uTime);
    uint32_t GetNextCastTime(int32_t nSkillID) const;
    uint32_t GetBeginCastTime(int32_t nSkillID) const;

    // The skill behind a panel entry of the own list at its current level, or its level-1
    // record; none (outputs untouched) for any other list, none with zeros when the entry is
    // not found.
    const Skill* FindSkillByUiSkill(const platform::GameObject* goUiSkill, uint32_t& uSkillId, uint32_t& uLevel,
                                    uint32_t& uCurLevel) const;
    const Skill* FindSkillLevel1ByUiSkill(const platform::GameObject* goUiSkill, uint32_t& uSkillId, uint32_t& uLevel,
                                          uint32_t& uCurLevel) const;

    // The own character's list: its character is the own player's at the time of asking.
    bool IsOwnList() const;

    std::array<SkillListDef::ST_NPCSKILL, SkillListDef::MAX_NPCSKILL> m_aNsSkills{};
    std::vector<SkillListDef::ST_NPCUISKILL> m_lNusUiSkills;
    platform::Ref<platform::GameObject> m_goNpc;
    std::array<int32_t, SkillDef::MAX_SKILL> m_aNCurrentListSkillAddDame{};
    std::array<int32_t, SkillDef::MAX_SKILL> m_aNCurrentListSkillAddLevel{};
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<platform::GameObject> m_goUiTTSDCayKy;
    platform::Ref<platform::GameObject> m_goUiKNDanhSach;

private:
    const Skill* GetSkill(int32_t nSkillID, int32_t nSkillLevel) const;
    UiTTSDCayKy* Bar() const;
    void ResetSlots();
    void CastPassive(const Skill& skill) const;
    void OfferToBar(int32_t nSkillID, const Skill& skill) const;
    void MakePanelEntry(int32_t nSkillID, int32_t nCurrentLevel);
    const Skill* FindByUiSkill(const platform::GameObject* goUiSkill, bool bLevel1, uint32_t& uSkillId,
                               uint32_t& uLevel, uint32_t& uCurLevel) const;
};
