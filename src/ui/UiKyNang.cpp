/*
 * Shows the character's unspent skill points in a label, sends the "+" tap on as a request for one
 * more level, and moves one selection frame between the entries and the panel. Activate compares
 * the player's points with m_nUiSkillPoint and rewrites the label only on a difference.
 * TangDiemKyNang takes the entry held in m_goUiSkillSelect, which has to be set before the tap for
 * a skill to be found.
 */
#include "ui/UiKyNang.h"

#include <charconv>

#include "platform/TypeRegistry.h"
#include "world/MapWorld.h"
#include "skills/SkillList.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;

void UiKyNang::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiKyNang>("UiKyNang");
    AddSceneReferences<UiKyNang>(type);
    type.Method("TangDiemKyNang", &UiKyNang::TangDiemKyNang);
}

void UiKyNang::Create() {
    m_nUiSkillPoint = 0;
    m_goUiSkillSelect.Reset();
    CheckSceneReferences(*this, "UiKyNang", EN_REFERENCE_LOG::LinePerReference);
}

void UiKyNang::Activate() {
    const MainPlayer* player = m_scMainPlayer.Get();
    // The copy starts at 0, so a character with no points leaves the label's first text alone
    // until the number changes.
    if (!player || player->m_nSkillPoint == m_nUiSkillPoint) return;
    m_nUiSkillPoint = player->m_nSkillPoint;
    platform::Text* label = m_tUiKNDiem.Get();
    if (!label) return;
    // Written into the label's own text, so a step that changes the points allocates nothing
    // once the text has had room for eleven characters.
    char aBuffer[12];
    // The longest value, -2147483648, takes 11 characters; no terminator is written, so result.ptr
    // alone marks the end.
    const auto result = std::to_chars(aBuffer, aBuffer + sizeof(aBuffer), m_nUiSkillPoint);
    label->text.assign(aBuffer, result.ptr);
    label->isTcvn3 = true;
}

void UiKyNang::TangDiemKyNang() {
    MainPlayer* player = m_scMainPlayer.Get();
    GameObject* goNpc = player ? player->m_goNpc.Get() : nullptr;
    const Npc* own = goNpc ? goNpc->GetComponent<Npc>() : nullptr;
    if (!own) return;
    uint32_t uSkillId = 0;
    uint32_t uLevel = 0;
    uint32_t uCurLevel = 0;
    // A skill listed but not learnt yet still gives its id, and a first level may be asked.
    own->m_slSkillList.FindSkillByUiSkill(m_goUiSkillSelect.Get(), uSkillId, uLevel, uCurLevel);
    // An id still 0 after the search means there is no skill to ask for.
    if (uSkillId != 0) player->ApplyAddSkillLevel(static_cast<int32_t>(uSkillId), 1);
}

void UiKyNang::ChonVoCong(GameObject* goUiSkill) {
    GameObject* goFrame = m_goUiKNChon.Get();
    if (!goFrame || !goUiSkill) return;
    if (!goFrame->ActiveSelf()) goFrame->SetActive(true);
    goFrame->SetParent(goUiSkill, false);
    goFrame->SetLocalPosition({0, 0, 0});
}

void UiKyNang::TraKhungChon(const GameObject* goUiSkill) {
    GameObject* goFrame = m_goUiKNChon.Get();
    // Only the entry that carries the frame may give it back, since by now it may mark another
    // one.
    if (!goFrame || !goUiSkill || goFrame->Parent() != goUiSkill || gameObject()->IsDestroyQueued()) return;
    goFrame->SetParent(gameObject(), false);
    if (goFrame->ActiveSelf()) goFrame->SetActive(false);
}
