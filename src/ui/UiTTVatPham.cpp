/*
 * Turns taps on item icons into a selection, a move or an immediate use, with the selected icon as
 * the state between two taps. SelectVatPham asks the player's item list where the icon lies and
 * hands the action to MainPlayer. After a use or a move it ends in UnSelectVatPham, which clears
 * the selection and hides the popup.
 */
#include "ui/UiTTVatPham.h"

#include <string_view>

#include "core/GameDef.h"
#include "platform/Animator.h"
#include "platform/TypeRegistry.h"
#include "world/MainPlayer.h"

namespace {

// An icon that is null or has no Animator is passed over.
void PlayIfNotIn(platform::GameObject* goIcon, std::string_view strState) {
    platform::Animator* ani = goIcon ? goIcon->GetComponent<platform::Animator>() : nullptr;
    if (ani && !ani->IsInState(strState)) ani->Play(strState, 0);
}

}  // namespace

void UiTTVatPham::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTVatPham>("UiTTVatPham");
    AddSceneReferences<UiTTVatPham>(type);
    type.Method("UnSelectVatPham", &UiTTVatPham::UnSelectVatPham);
}

void UiTTVatPham::Create() {
    CheckSceneReferences(*this, "UiTTVatPham");
    m_goUiHTCDVatPhamSelect.Reset();
}

void UiTTVatPham::SelectVatPham(platform::GameObject* goUiHTCDVatPhamSelect) {
    if (!goUiHTCDVatPhamSelect) return;
    MainPlayer* player = m_scMainPlayer.Get();
    const ItemList* items = player ? &player->m_ilItemList : nullptr;
    // Quick-use icons are handled before the selection is looked at, so they never become the
    // selected icon.
    if (items && items->FindPlaceItemByUiItem(goUiHTCDVatPhamSelect) == pos_immediacy) {
        uint32_t uItemID = 0;
        ST_ItemPos ipPos;
        items->GetItemImmediacyUseByUiItem(goUiHTCDVatPhamSelect, uItemID, ipPos);
        // The use request carries the id's 32 bits as they came from the server.
        player->ApplyUseItem(static_cast<int32_t>(uItemID), ipPos);
        UnSelectVatPham();
        return;
    }
    platform::GameObject* goSelect = m_goUiHTCDVatPhamSelect.Get();
    if (goSelect != goUiHTCDVatPhamSelect) {
        // The old icon is set back before the reference is replaced, since afterwards nothing here
        // could reach it.
        PlayIfNotIn(goSelect, "Normal");
        m_goUiHTCDVatPhamSelect = goUiHTCDVatPhamSelect;
        PlayIfNotIn(goUiHTCDVatPhamSelect, "Select");
        return;
    }
    // Second tap on the same icon. Without a player nothing moves, but the selection still ends.
    if (player) player->MoveItemSelectByUiItem(goUiHTCDVatPhamSelect);
    UnSelectVatPham();
}

void UiTTVatPham::UnSelectVatPham() {
    PlayIfNotIn(m_goUiHTCDVatPhamSelect.Get(), "Normal");
    m_goUiHTCDVatPhamSelect.Reset();
    if (platform::GameObject* go = gameObject(); go->ActiveSelf()) go->SetActive(false);
}

void UiTTVatPham::UnSelectIn(int32_t nPlace) {
    const platform::GameObject* goSelect = m_goUiHTCDVatPhamSelect.Get();
    const MainPlayer* player = m_scMainPlayer.Get();
    // The icon's place is looked up now, not remembered from the tap, so an item moved since then
    // counts for the room it lies in at present.
    if (goSelect && player && player->m_ilItemList.FindPlaceItemByUiItem(goSelect) == nPlace) UnSelectVatPham();
}
