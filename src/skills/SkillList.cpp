/*
 * Stores a character's learnt skills in slots and carries each change on to the damage table,
 * passive casts, panel and quick-slot bar. A new or raised skill first gets its level, then the
 * damage sums are rebuilt, and then the record for its current level decides between a passive
 * cast and an offer to the bar. Create has to run first, because it finds the player, the skill
 * table and the interface objects the later steps look through. Id 0 marks an empty slot and slot
 * 0 stays empty, so 0 can stand for not found or refused.
 */
#include "skills/SkillList.h"

#include <string>

#include "core/Wrap32.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "ui/UiKyNangDef.h"
#include "ui/UiTTSDCayKy.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

namespace {

using SLD = SkillListDef;
using platform::GameObject;
using platform::Log;

// Name of the child that shows the level inside a panel entry. MakePanelEntry and IncreaseLevel
// both look it up, so it has to match the template.
constexpr std::string_view UI_KNDS_VC_CAP = "UiKNDSVCCap";

// Slots are indexed by int32 in the game's operations; every index reaching here is 0..79.
SLD::ST_NPCSKILL& Slot(std::array<SLD::ST_NPCSKILL, SLD::MAX_NPCSKILL>& slots, int32_t nIndex) {
    return slots[static_cast<size_t>(nIndex)];
}

// Ids start at 1 and the per-id tables at 0, so id 7 uses index 6. Check the id with IsListedId
// first: id 0 would turn into a huge unsigned index.
size_t IdIndex(int32_t nSkillID) { return static_cast<size_t>(nSkillID - 1); }

// The upper bound is exclusive, which matches the ids SkillManager::GetSkill will hand out.
bool IsListedId(int32_t nSkillID) { return nSkillID >= 1 && nSkillID < SkillDef::MAX_SKILL; }

// A level below 1 clears the text, so a skill learnt at level 0 shows no number.
void WriteLevelLabel(GameObject* goLabel, int32_t nCurrentLevel) {
    if (!goLabel) return;
    platform::Text* tLabel = goLabel->GetComponent<platform::Text>();
    if (!tLabel) return;
    tLabel->SetText(nCurrentLevel >= 1 ? std::to_string(nCurrentLevel) : std::string());
}

GameObject* InstantiateTemplate(platform::World& world, std::string_view strPath) {
    std::shared_ptr<const platform::SceneFile> file = platform::Resources::LoadTemplate(strPath);
    if (!file) return nullptr;
    return world.Instantiate(*file, platform::Vec3{0, 0, 0});
}

}  // namespace

// All references are reset before the lookups, so a partner that is not found now cannot leave one
// from an earlier call behind. A failed lookup is only logged; the methods that use the reference
// test it again each time. Panel entries are only forgotten here, while Clear also destroys their
// objects.
void SkillList::Create(GameObject* goNpc) {
    ResetSlots();
    m_lNusUiSkills.clear();
    m_goNpc = goNpc;
    m_scMainPlayer.Reset();
    m_scMainCoreShell.Reset();
    m_goUiTTSDCayKy.Reset();
    m_goUiKNDanhSach.Reset();

    // The owner's own world is preferred; the current world serves only when no owner is given.
    const platform::World* world = goNpc ? &goNpc->GetWorld() : platform::World::Current();
    GameObject* goMainPlayer = world ? world->FindWithTag("MainPlayer") : nullptr;
    if (!goMainPlayer) {
        Log::Write("Loi SkillList Create goMainPlayer == null");
    } else {
        m_scMainPlayer = goMainPlayer->GetComponent<MainPlayer>();
        if (!m_scMainPlayer) Log::Write("Loi SkillList Create m_scMainPlayer == null");
    }
    GameObject* goMainCoreShell = world ? world->FindWithTag("MainCoreShell") : nullptr;
    if (!goMainCoreShell) {
        Log::Write("Loi SkillList Create goMainCoreShell == null");
    } else {
        m_scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>();
        if (!m_scMainCoreShell) Log::Write("Loi SkillList Create m_scMainCoreShell == null");
    }
    GameObject* goMainUi = world ? world->FindWithTag("MainUi") : nullptr;
    if (!goMainUi) Log::Write("Loi SkillList Create goMainUi == null");

    // The game screen is hidden while the characters are made, so the search goes by name
    // through active and inactive children alike.
    if (GameObject* goUiGame = goMainUi ? goMainUi->Find("UiGame") : nullptr) {
        if (GameObject* goUiKyNang = goUiGame->Find("UiKyNang")) m_goUiKNDanhSach = goUiKyNang->Find("UiKNDanhSach");
        if (GameObject* goUiTrungTam = goUiGame->Find("UiTrungTam"))
            if (GameObject* goUiTTSuDung = goUiTrungTam->Find("UiTTSuDung"))
                m_goUiTTSDCayKy = goUiTTSuDung->Find("UiTTSDCayKy");
    }
    if (!m_goUiKNDanhSach || !m_goUiTTSDCayKy)
        Log::Write("Loi SkillList Create m_goUiKNDanhSach == null || m_goUiTTSDCayKy == null");
}

void SkillList::CreateAgain() { Clear(); }

// Empties the list but keeps the references found by Create, so the same list can be filled again
// without another lookup. IsOwnList depends on two of them, and the bar is emptied only when this
// is the own character's list.
void SkillList::Clear() {
    ResetSlots();
    // The objects have to go before the vector is cleared, since its entries are how this list
    // reaches them. An entry whose object is already gone is passed over.
    for (const SLD::ST_NPCUISKILL& entry : m_lNusUiSkills)
        if (GameObject* goUiSkill = entry.goUiSkill.Get()) goUiSkill->GetWorld().Destroy(goUiSkill);
    m_lNusUiSkills.clear();
    if (IsOwnList())
        if (UiTTSDCayKy* bar = Bar()) bar->XoaToanBoVoCongMacDinh();
}

void SkillList::ResetSlots() {
    m_aNsSkills.fill({});
    m_aNCurrentListSkillAddDame.fill(0);
    m_aNCurrentListSkillAddLevel.fill(0);
}

int32_t SkillList::FindSame(int32_t nSkillID) const {
    // Empty slots carry id 0, so without this test a search for 0 would return the first free slot
    // as if it held a skill.
    if (nSkillID == 0) return 0;
    for (int32_t s = 1; s < SLD::MAX_NPCSKILL; ++s)
        if (m_aNsSkills[static_cast<size_t>(s)].SkillId == nSkillID) return s;
    return 0;
}

int32_t SkillList::FindFree() const {
    for (int32_t s = 1; s < SLD::MAX_NPCSKILL; ++s)
        if (m_aNsSkills[static_cast<size_t>(s)].SkillId == 0) return s;
    return 0;
}

int32_t SkillList::Add(int32_t nSkillID, int32_t nLevel, int32_t, int32_t) {
    if (!IsListedId(nSkillID) || nLevel < 0) return 0;
    // Taken by reference, so that a negative added level is set to 0 in the table itself and not
    // just for this call.
    int32_t& nAddLevel = m_aNCurrentListSkillAddLevel[IdIndex(nSkillID)];
    if (nAddLevel < 0) nAddLevel = 0;
    // Written without the sum, so a large added level cannot overflow it.
    if (nLevel >= SkillDef::MAX_SKILLLEVEL || nAddLevel >= SkillDef::MAX_SKILLLEVEL - nLevel) return 0;

    // The skill is already held. Only a higher level changes the slot, and no second panel entry
    // is made.
    if (const int32_t s = FindSame(nSkillID)) {
        SLD::ST_NPCSKILL& slot = Slot(m_aNsSkills, s);
        if (slot.SkillLevel < nLevel) IncreaseLevel(s, nLevel - slot.SkillLevel);
        slot.MaxTimes = 0;
        slot.RemainTimes = 0;
        // Held at level 0 still counts as success, but there is no level-0 record to cast or
        // offer.
        if (slot.CurrentSkillLevel <= 0) return s;
        const Skill* skill = GetSkill(nSkillID, slot.CurrentSkillLevel);
        if (!skill) return 0;
        // A raise through IncreaseLevel above has cast a passive skill already; this second
        // cast at the same level only renews the state it put on the character.
        CastPassive(*skill);
        OfferToBar(nSkillID, *skill);
        return s;
    }

    // With all 79 slots taken the skill is refused and nothing has been changed, apart from a
    // negative added level set to 0.
    const int32_t s = FindFree();
    if (s == 0) return 0;
    SLD::ST_NPCSKILL& slot = Slot(m_aNsSkills, s);
    slot.SkillId = nSkillID;
    slot.SkillLevel = nLevel;
    slot.CurrentSkillLevel = nLevel + nAddLevel;
    slot.MaxTimes = 0;
    slot.RemainTimes = 0;
    // Runs after the slot is filled, because the sums are built from the slots and would otherwise
    // miss this skill.
    UpdateAddDameSkillLevel();
    if (slot.CurrentSkillLevel >= 1) {
        // The slot stays taken without its record: a later Add of the id finds it again.
        const Skill* skill = GetSkill(nSkillID, slot.CurrentSkillLevel);
        if (!skill) return 0;
        CastPassive(*skill);
        OfferToBar(nSkillID, *skill);
    }
    // Reached for level 0 too, so such a skill still gets its panel entry, with an empty label
    // that IncreaseLevel fills in later.
    MakePanelEntry(nSkillID, slot.CurrentSkillLevel);
    return s;
}

// Raises the learnt level by nLvl and derives the current level from it. With learnt 10, added 5
// and nLvl 3 the slot ends at 13 and 18. All range checks come before the first write to the slot,
// so a raise refused by them leaves its levels as they were.
bool SkillList::IncreaseLevel(int32_t nIdx, int32_t nLvl) {
    if (nIdx < 1 || nIdx >= SLD::MAX_NPCSKILL || nLvl < 1) return false;
    SLD::ST_NPCSKILL& slot = Slot(m_aNsSkills, nIdx);
    // Only Add fills a slot, with an id 1..509; the fields are open to the character, so
    // anything else counts as empty rather than indexing the tables with it.
    if (!IsListedId(slot.SkillId)) return false;
    int32_t& nAddLevel = m_aNCurrentListSkillAddLevel[IdIndex(slot.SkillId)];
    if (nAddLevel < 0) nAddLevel = 0;
    // Summed in 64 bits, since nLvl has no upper bound here and a 32-bit sum could overflow before
    // the range check.
    const int64_t nNewLevel = int64_t{slot.SkillLevel} + nLvl;
    if (nNewLevel >= SkillDef::MAX_SKILLLEVEL || nNewLevel + nAddLevel >= SkillDef::MAX_SKILLLEVEL) return false;
    slot.SkillLevel = static_cast<int32_t>(nNewLevel);
    slot.CurrentSkillLevel = slot.SkillLevel + nAddLevel;

    // Only the own list has panel entries to relabel. The label shows the current level, with the
    // added levels included, not the learnt one.
    if (IsOwnList())
        for (const SLD::ST_NPCUISKILL& entry : m_lNusUiSkills) {
            if (entry.nSkillId != slot.SkillId) continue;
            if (const GameObject* goUiSkill = entry.goUiSkill.Get())
                for (GameObject* goChild : goUiSkill->Children())
                    if (goChild->Name() == UI_KNDS_VC_CAP) WriteLevelLabel(goChild, slot.CurrentSkillLevel);
        }
    // The percents belong to the record of a level, so a raise can change what this skill gives to
    // others.
    UpdateAddDameSkillLevel();

    const Skill* skill = GetSkill(slot.SkillId, slot.CurrentSkillLevel);
    // False from here means there is no record for the new level; the raised level and its label
    // stay.
    if (!skill) return false;
    CastPassive(*skill);
    OfferToBar(slot.SkillId, *skill);
    return true;
}

// An id that is not held goes to Add, which also turns away ids outside 1..509.
void SkillList::SetSkillLevel(int32_t nId, int32_t nLevel) {
    if (const int32_t s = FindSame(nId)) SetLevel(s, nLevel);
    else Add(nId, nLevel, 0, 0);
}

bool SkillList::SetLevel(int32_t nIndex, int32_t nLevel) {
    if (nIndex < 1 || nIndex >= SLD::MAX_NPCSKILL) return false;
    if (nLevel < 0 || nLevel >= SkillDef::MAX_SKILLLEVEL) return false;
    // Turns the target level into a step: held 10 and asked for 13 gives 3. Asked for 7 it gives
    // -3, which IncreaseLevel refuses as below 1.
    IncreaseLevel(nIndex, nLevel - Slot(m_aNsSkills, nIndex).SkillLevel);
    return true;
}

// Rebuilds the sums from zero instead of adding to them, so a raised skill's former percents do
// not remain. If two held skills give id 7 10 and 15 percent, index 6 ends at 25.
void SkillList::UpdateAddDameSkillLevel() {
    m_aNCurrentListSkillAddDame.fill(0);
    for (int32_t s = 1; s < SLD::MAX_NPCSKILL; ++s) {
        const SLD::ST_NPCSKILL& slot = Slot(m_aNsSkills, s);
        if (!IsListedId(slot.SkillId)) continue;
        // Skills without a usable current level contribute nothing.
        if (slot.CurrentSkillLevel < 1 || slot.CurrentSkillLevel >= SkillDef::MAX_SKILLLEVEL) continue;
        const Skill* skill = GetSkill(slot.SkillId, slot.CurrentSkillLevel);
        if (!skill) continue;
        for (const auto& [nOtherId, nPercent] : skill->m_aNAddSkillsDame) {
            if (!IsListedId(nOtherId)) continue;
            int32_t& nAddDame = m_aNCurrentListSkillAddDame[IdIndex(nOtherId)];
            // Percents are table values: a hostile table wraps the sum instead of overflowing.
            nAddDame = Wrap32Add(nAddDame, nPercent);
        }
    }
}

// The level learnt, without the added levels; GetCurrentLevel gives the one casts and labels go
// by.
int32_t SkillList::GetLevel(int32_t nSkillID) const {
    const int32_t s = FindSame(nSkillID);
    return s ? m_aNsSkills[static_cast<size_t>(s)].SkillLevel : 0;
}

int32_t SkillList::GetCurrentLevel(int32_t nSkillID) const {
    const int32_t s = FindSame(nSkillID);
    return s ? m_aNsSkills[static_cast<size_t>(s)].CurrentSkillLevel : 0;
}

bool SkillList::CanCast(int32_t nSkillID, uint32_t uTime) const {
    const int32_t s = FindSame(nSkillID);
    if (s == 0) return false;
    const SLD::ST_NPCSKILL& slot = m_aNsSkills[static_cast<size_t>(s)];
    // Ticks compare unsigned: a cool-down that ends past the wrap of the map tick holds the
    // skill until the tick has wrapped too.
    return slot.CurrentSkillLevel >= 1 && slot.NextCastTime <= uTime;
}

void SkillList::SetNextCastTime(int32_t nSkillID, uint32_t uTime) {
    if (const int32_t s = FindSame(nSkillID)) Slot(m_aNsSkills, s).NextCastTime = uTime;
}

void SkillList::SetBeginCastTime(int32_t nSkillID, uint32_t uTime) {
    if (const int32_t s = FindSame(nSkillID)) Slot(m_aNsSkills, s).BeginCastTime = uTime;
}

uint32_t SkillList::GetNextCastTime(int32_t nSkillID) const {
    const int32_t s = FindSame(nSkillID);
    return s ? m_aNsSkills[static_cast<size_t>(s)].NextCastTime : 0;
}

uint32_t SkillList::GetBeginCastTime(int32_t nSkillID) const {
    const int32_t s = FindSame(nSkillID);
    return s ? m_aNsSkills[static_cast<size_t>(s)].BeginCastTime : 0;
}

const Skill* SkillList::FindSkillByUiSkill(const GameObject* goUiSkill, uint32_t& uSkillId, uint32_t& uLevel,
                                           uint32_t& uCurLevel) const {
    return FindByUiSkill(goUiSkill, false, uSkillId, uLevel, uCurLevel);
}

const Skill* SkillList::FindSkillLevel1ByUiSkill(const GameObject* goUiSkill, uint32_t& uSkillId, uint32_t& uLevel,
                                                 uint32_t& uCurLevel) const {
    return FindByUiSkill(goUiSkill, true, uSkillId, uLevel, uCurLevel);
}

// Goes from panel object to entry, from the entry's id to the slot, and from there to the record.
// The outputs describe the slot even when the level-1 record is asked for.
const Skill* SkillList::FindByUiSkill(const GameObject* goUiSkill, bool bLevel1, uint32_t& uSkillId, uint32_t& uLevel,
                                      uint32_t& uCurLevel) const {
    if (!IsOwnList()) return nullptr;
    // A destroyed entry reads as none; none is never an entry.
    if (goUiSkill)
        for (const SLD::ST_NPCUISKILL& entry : m_lNusUiSkills) {
            if (entry.goUiSkill.Get() != goUiSkill) continue;
            // Starting at slot 0 does no harm: entries carry ids from 1 up, so an empty slot
            // cannot match.
            for (const SLD::ST_NPCSKILL& slot : m_aNsSkills) {
                if (slot.SkillId != entry.nSkillId) continue;
                uSkillId = static_cast<uint32_t>(slot.SkillId);
                uLevel = static_cast<uint32_t>(slot.SkillLevel);
                uCurLevel = static_cast<uint32_t>(slot.CurrentSkillLevel);
                // The result can be none with the outputs filled, for instance for a skill held at
                // level 0, so test the pointer before using it.
                return GetSkill(slot.SkillId, bLevel1 ? 1 : slot.CurrentSkillLevel);
            }
        }
    uSkillId = 0;
    uLevel = 0;
    uCurLevel = 0;
    return nullptr;
}

// Both references must be alive before the objects are compared; otherwise two empty ones would
// count as a match.
bool SkillList::IsOwnList() const {
    const GameObject* goNpc = m_goNpc.Get();
    const MainPlayer* scMainPlayer = m_scMainPlayer.Get();
    return goNpc && scMainPlayer && scMainPlayer->m_goNpc.Get() == goNpc;
}

// The record belongs to the shell's skill manager and is only borrowed here. Without a shell every
// lookup gives none.
const Skill* SkillList::GetSkill(int32_t nSkillID, int32_t nSkillLevel) const {
    const MainCoreShell* scMainCoreShell = m_scMainCoreShell.Get();
    return scMainCoreShell ? scMainCoreShell->m_smSkillManager.GetSkill(nSkillID, nSkillLevel) : nullptr;
}

UiTTSDCayKy* SkillList::Bar() const {
    const GameObject* goBar = m_goUiTTSDCayKy.Get();
    return goBar ? goBar->GetComponent<UiTTSDCayKy>() : nullptr;
}

// Does nothing for skills of another style, so callers can pass each record without checking it.
// The character's object is passed in both object arguments, and its id serves as the target
// index.
void SkillList::CastPassive(const Skill& skill) const {
    if (skill.GetSkillStyle() != SkillDef::SKILL_SS_PassivityNpcState) return;
    GameObject* goNpc = m_goNpc.Get();
    const Npc* npc = goNpc ? goNpc->GetComponent<Npc>() : nullptr;
    if (!npc) return;
    skill.Cast(goNpc, SkillDef::SKILL_SPT_TargetIndex, Wrap32(npc->m_uID), goNpc, 0, SkillDef::SKILL_SLT_Npc);
}

// Only missile, melee and active state skills go on; passive and other styles end here. The list
// has to be the own character's, since the bar belongs to the player.
void SkillList::OfferToBar(int32_t nSkillID, const Skill& skill) const {
    const SkillDef::EN_eSKillStyle style = skill.GetSkillStyle();
    if (style != SkillDef::SKILL_SS_Missles && style != SkillDef::SKILL_SS_Melee &&
        style != SkillDef::SKILL_SS_InitiativeNpcState)
        return;
    if (!IsOwnList()) return;
    if (UiTTSDCayKy* bar = Bar())
        bar->ThemVoCongMacDinh(static_cast<uint32_t>(nSkillID), skill.IsAura(), skill.m_slriLRSkillInfo,
                               skill.m_strSkillIcon);
}

void SkillList::MakePanelEntry(int32_t nSkillID, int32_t nCurrentLevel) {
    if (!IsOwnList()) return;
    // The level-1 record supplies the icon, so a skill whose current level is 0 can be shown too.
    const Skill* skillLevel1 = GetSkill(nSkillID, 1);
    GameObject* goContainer = m_goUiKNDanhSach.Get();
    if (!skillLevel1 || !goContainer) return;
    platform::World& world = goContainer->GetWorld();
    const std::string strFolder(UiKyNangDef::RS_PREFAB_KYNANG_DANHSACH_FOLDER);
    GameObject* goUiSkill =
        InstantiateTemplate(world, strFolder + std::string(UiKyNangDef::RS_PREFAB_KYNANG_DANHSACH_GAMEOBJECT));
    if (!goUiSkill) return;

    // Taken before the entry is added, so it is the zero-based place in the grid.
    const int32_t n = static_cast<int32_t>(m_lNusUiSkills.size());
    goUiSkill->SetParent(goContainer, false);
    goUiSkill->SetLocalScale({1, 1, 1});
    using K = UiKyNangDef;
    // Entries fill a row from its start and then move down. With a width of 4, n = 5 gives column
    // 1 and row 1, one step along x and one step lower in y.
    const int32_t nX = K::POSITION_KYNANG_DANHSACH_SKILL_START_X +
                       (n % K::KYNANG_DANHSACH_WIDTH) * K::DISTANCE_KYNANG_DANHSACH_SKILL_NEXT_X;
    const int32_t nY = K::POSITION_KYNANG_DANHSACH_SKILL_START_Y -
                       (n / K::KYNANG_DANHSACH_WIDTH) * K::DISTANCE_KYNANG_DANHSACH_SKILL_NEXT_Y;
    goUiSkill->SetLocalPosition({static_cast<float>(nX), static_cast<float>(nY), 0});
    // Recorded before the icon is tried, so an entry left without icon is still found by
    // FindByUiSkill and destroyed by Clear.
    m_lNusUiSkills.push_back({nSkillID, goUiSkill});

    // The icon name is table text and becomes a path: the loader refuses one that would leave
    // the resource folder, and the entry then goes without icon as for a missing template.
    if (GameObject* goIcon = InstantiateTemplate(world, strFolder + skillLevel1->m_strSkillIcon)) {
        goIcon->SetParent(goUiSkill, false);
        goIcon->SetLocalPosition({0, 0, 0});
        goIcon->SetLocalScale({1, 1, 1});
    }
    WriteLevelLabel(goUiSkill->Find(UI_KNDS_VC_CAP), nCurrentLevel);
}
