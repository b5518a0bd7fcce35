/*
 * Fills, empties and uses the quick slots. A slot's state lives in two places that must change
 * together: its button being active and its entry in m_aUSkillId, where 0 means no skill.
 * ThemVoCongMacDinh fills empty slots, LuaChonVoCong replaces the skill of a filled one, and a tap
 * goes through LuaChonHoacSuDungVoCong, which picks between replacing and using. The aura slot is
 * not used by tapping; Activate compares it with the last id handed over and passes on a change.
 */
#include "ui/UiTTSDCayKy.h"

#include <memory>
#include <string_view>

#include "core/Wrap32.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/TypeRegistry.h"
#include "world/MapWorld.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "skills/Skill.h"
#include "skills/SkillList.h"
#include "ui/UiTTVoCong.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;
using D = UiTTSDCayKyDef;

namespace {

void DestroyChildren(GameObject& go) {
    for (GameObject* child : go.Children()) go.GetWorld().Destroy(child);
}

// Inactive is what marks a slot as empty for FilledButton and FirstEmpty; the skill id is not
// touched here, so callers reset it themselves.
void Empty(GameObject* goButton) {
    if (!goButton) return;
    DestroyChildren(*goButton);
    if (goButton->ActiveSelf()) goButton->SetActive(false);
}

// The icon name is table text and becomes a path: the loader refuses one that would leave
// the resource folder, which then counts as a missing template.
std::shared_ptr<const platform::SceneFile> LoadIcon(const std::string& strSkillIcon) {
    return platform::Resources::LoadTemplate(std::string(D::RS_PREFAB_TRUNGTAM_SUDUNG_CAYKY_FOLDER) + strSkillIcon);
}

void PutIcon(GameObject& goButton, const platform::SceneFile& file) {
    // The old icon goes first, so a button never collects a second one when its skill is replaced.
    DestroyChildren(goButton);
    GameObject* goIcon = goButton.GetWorld().Instantiate(file, platform::Vec3{0, 0, 0});
    if (!goIcon) return;
    goIcon->SetParent(&goButton, false);
    goIcon->SetLocalScale({1, 1, 1});
    goIcon->SetLocalPosition({0, 0, 0});
}

Npc* OwnNpc(const MainPlayer* player) {
    GameObject* go = player ? player->m_goNpc.Get() : nullptr;
    return go ? go->GetComponent<Npc>() : nullptr;
}

// Only skills of these styles may be put into a slot by hand; LuaChonVoCong refuses the others.
bool IsCastStyle(SkillDef::EN_eSKillStyle style) {
    return style == SkillDef::SKILL_SS_Missles || style == SkillDef::SKILL_SS_Melee ||
           style == SkillDef::SKILL_SS_InitiativeNpcState;
}

}  // namespace

void UiTTSDCayKy::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTSDCayKy>("UiTTSDCayKy");
    AddSceneReferences<UiTTSDCayKy>(type);
    type.Method("LuaChonHoacSuDungVoCong", &UiTTSDCayKy::LuaChonHoacSuDungVoCong);
}

void UiTTSDCayKy::Create() {
    if (m_aGoUiTTSDCKNut.empty())
        Log::Write("Loi UiTTSDCayKy Create m_aGoUiTTSDCKNut == null || m_aGoUiTTSDCKNut.Length == 0");
    else if (m_aGoUiTTSDCKNut.size() != static_cast<size_t>(D::MAX_NUM_SKILL_IN_SKILL_TREE))
        Log::Write("Loi UiTTSDCayKy Create m_aGoUiTTSDCKNut.Length != UiTTSDCayKyDef.MAX_NUM_SKILL_IN_SKILL_TREE");
    // A bar of another length keeps the length it has; a missing button is a slot that is
    // never filled.
    for (const auto& goButton : m_aGoUiTTSDCKNut) {
        if (!goButton) Log::Write("Loi UiTTSDCayKy Create m_aGoUiTTSDCKNut[i] == null");
        Empty(goButton.Get());
    }
    // Sized from the buttons, and SlotCount reads this size. Until Create has run the count is 0,
    // so the slot lookups find nothing and no skill can be placed.
    m_aUSkillId.assign(m_aGoUiTTSDCKNut.size(), 0u);
    m_uAuraSkillIdPrev = 0;
    if (!m_goUiTTSDCKChon || !m_scMainPlayer || !m_scMainCoreShell || !m_scUiTTVoCong)
        Log::Write(
            "Loi UiTTSDCayKy Create m_goUiTTSDCKChon == null || m_scMainPlayer == null || m_scMainCoreShell "
            "== null || m_scUiTTVoCong == null");
}

GameObject* UiTTSDCayKy::FilledButton(int32_t nSlot) const {
    if (nSlot < 0 || nSlot >= SlotCount() || static_cast<size_t>(nSlot) >= m_aGoUiTTSDCKNut.size()) return nullptr;
    GameObject* go = m_aGoUiTTSDCKNut[static_cast<size_t>(nSlot)].Get();
    return go && go->ActiveSelf() ? go : nullptr;
}

int32_t UiTTSDCayKy::FirstEmpty(int32_t nFirst, int32_t nLast) const {
    for (int32_t s = nFirst < 0 ? 0 : nFirst; s <= nLast && s < SlotCount(); ++s) {
        const GameObject* go =
            static_cast<size_t>(s) < m_aGoUiTTSDCKNut.size() ? m_aGoUiTTSDCKNut[static_cast<size_t>(s)].Get() : nullptr;
        // A missing button is neither empty nor filled, so the search steps over it.
        if (go && !go->ActiveSelf()) return s;
    }
    return -1;
}

void UiTTSDCayKy::ThemVoCongMacDinh(uint32_t uSkillId, bool bIsAura, SkillDef::EN_eSkillLRInfo slriSkillLRInfo,
                                    const std::string& strSkillIcon) {
    if (m_fnOfferWatch) {
        const D::ST_VoCongMacDinh stOffer{uSkillId, bIsAura, slriSkillLRInfo, strSkillIcon};
        m_fnOfferWatch(&stOffer);
    }
    // 0 is the mark of an empty slot, so it cannot be stored as a skill.
    if (uSkillId == 0) return;
    // A skill already on the bar is not placed twice, so offering the same one again is harmless.
    for (uint32_t uHeld : m_aUSkillId)
        if (uHeld == uSkillId) return;
    if (!OwnNpc(m_scMainPlayer.Get())) return;
    // With six slots nLast is 5: an aura may take only 5, a skill for both sides the first empty
    // one of 0 to 4, a left-only skill only 0 and a right-only skill 1 to 4. Any other side leaves
    // nSlot at -1 and the offer is dropped, as it is when the range is full.
    const int32_t nLast = SlotCount() - 1;
    int32_t nSlot = -1;
    // An aura only ever goes to the aura slot, whatever side it is cast from.
    if (bIsAura) {
        nSlot = FirstEmpty(nLast, nLast);
    } else if (slriSkillLRInfo == SkillDef::BothSkill) {
        nSlot = FirstEmpty(0, nLast - 1);
    } else if (slriSkillLRInfo == SkillDef::leftOnlySkill) {
        nSlot = FirstEmpty(0, 0);
    } else if (slriSkillLRInfo == SkillDef::RightOnlySkill) {
        nSlot = FirstEmpty(1, nLast - 1);
    }
    if (nSlot < 0) return;
    // Loaded before the slot is touched, so a missing template leaves the slot empty rather than
    // active without an icon.
    const std::shared_ptr<const platform::SceneFile> file = LoadIcon(strSkillIcon);
    if (!file) return;
    // Needs no null check, as FirstEmpty returns only slots whose button exists.
    GameObject* goButton = m_aGoUiTTSDCKNut[static_cast<size_t>(nSlot)].Get();
    goButton->SetActive(true);
    m_aUSkillId[static_cast<size_t>(nSlot)] = uSkillId;
    PutIcon(*goButton, *file);
}

void UiTTSDCayKy::XoaToanBoVoCongMacDinh() {
    if (m_fnOfferWatch) m_fnOfferWatch(nullptr);
    for (const auto& goButton : m_aGoUiTTSDCKNut) Empty(goButton.Get());
    m_aUSkillId.assign(m_aUSkillId.size(), 0u);
    // Cleared together with the slots, so Activate sees no change and sends nothing. The same aura
    // placed again later differs from 0 and is handed over anew.
    m_uAuraSkillIdPrev = 0;
}

void UiTTSDCayKy::LuaChonHoacSuDungVoCong(int32_t nVt) {
    if (nVt < 0 || nVt >= D::MAX_NUM_SKILL_IN_SKILL_TREE || !FilledButton(nVt)) return;
    const UiTTVoCong* popup = m_scUiTTVoCong.Get();
    // A skill still selected in the skill panel turns the tap into an assignment; without one the
    // tap uses the slot.
    if (GameObject* goChosen = popup ? popup->m_goUiKNDSVoCongSelect.Get() : nullptr) LuaChonVoCong(nVt, goChosen);
    else SuDungVoCong(nVt);
}

void UiTTSDCayKy::LuaChonVoCong(int32_t nVt, GameObject* goUiSkill) {
    if (nVt < 0 || nVt >= D::MAX_NUM_SKILL_IN_SKILL_TREE || !goUiSkill) return;
    GameObject* goButton = FilledButton(nVt);
    const Npc* own = OwnNpc(m_scMainPlayer.Get());
    if (!goButton || !own) return;
    uint32_t uSkillId = 0;
    uint32_t uLevel = 0;
    uint32_t uCurLevel = 0;
    const Skill* skill = own->m_slSkillList.FindSkillByUiSkill(goUiSkill, uSkillId, uLevel, uCurLevel);
    if (!skill || !IsCastStyle(skill->GetSkillStyle())) return;
    // The last slot takes auras only, and the side test below applies to it as well: a left-only
    // aura is refused here, although automatic placement does not ask an aura for its side.
    if (nVt == SlotCount() - 1 && !skill->IsAura()) return;
    // Slots 1..4 ask only for the side, so an aura that fits is taken there by hand.
    const SkillDef::EN_eSkillLRInfo side = skill->m_slriLRSkillInfo;
    const bool bFits = nVt == 0 ? side == SkillDef::BothSkill || side == SkillDef::leftOnlySkill
                                : side == SkillDef::BothSkill || side == SkillDef::RightOnlySkill;
    if (!bFits) return;
    const std::shared_ptr<const platform::SceneFile> file = LoadIcon(skill->m_strSkillIcon);
    if (!file) return;
    // Reached only once every check and the icon load have passed, so a refusal keeps both the old
    // skill and the selection. Clearing the selection at the end makes the next tap use the slot
    // again.
    m_aUSkillId[static_cast<size_t>(nVt)] = uSkillId;
    PutIcon(*goButton, *file);
    if (UiTTVoCong* popup = m_scUiTTVoCong.Get()) popup->UnSelectVoCong();
}

void UiTTSDCayKy::SuDungVoCong(int32_t nVt) {
    // The upper bound is 6 - 2 = 4, so a tap on the aura slot, 5, ends here without a flash.
    if (nVt < 0 || nVt > D::MAX_NUM_SKILL_IN_SKILL_TREE - 2 || !FilledButton(nVt)) return;
    const uint32_t uSkillId = m_aUSkillId[static_cast<size_t>(nVt)];
    if (uSkillId == 0) return;
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) {
        // The attack slot goes through the targeting call with no target given; slots 1 to 4 use
        // their skill directly.
        if (nVt == 0) shell->LockSomeoneUseSkill(nullptr, Wrap32(uSkillId));
        else shell->UseSkill(Wrap32(uSkillId));
    }
    // The flash marks the tap, cast or not.
    GameObject* goFlash = m_goUiTTSDCKChon.Get();
    if (platform::Animator* flash = goFlash ? goFlash->GetComponent<platform::Animator>() : nullptr)
        flash->Play(D::TRUNGTAM_SUDUNG_CAYKY_CHON_ANIM_STATE[static_cast<size_t>(nVt) + 1], 0.0f);
}

void UiTTSDCayKy::Activate() {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    // Before the game is being played the previous id stays as it is, so an aura placed early is
    // handed over on the first step after that.
    if (!shell || !shell->m_bEnterGamePlaying || m_aUSkillId.empty()) return;
    const uint32_t uAura = m_aUSkillId.back();
    // Limits the call to real changes: when the slot goes from 0 to 305, one step passes 305 on
    // and the following steps stop here.
    if (uAura == m_uAuraSkillIdPrev) return;
    // Taken as handed over even without an own character: a change made while it is away is
    // not sent when it comes back.
    m_uAuraSkillIdPrev = uAura;
    if (Npc* own = OwnNpc(m_scMainPlayer.Get())) own->SetAuraSkill(Wrap32(uAura));
}
