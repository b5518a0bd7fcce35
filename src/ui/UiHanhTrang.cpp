#include "ui/UiHanhTrang.h"

#include "core/GameDef.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "ui/UiLabelText.h"
#include "ui/UiTTVatPham.h"
#include "world/MainPlayer.h"

void UiHanhTrang::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiHanhTrang>("UiHanhTrang");
    AddSceneReferences<UiHanhTrang>(type);
    type.Method("DongHanhTrang", &UiHanhTrang::DongHanhTrang);
}

void UiHanhTrang::Create() {
    m_nUiMoneyEquipment = 0;
    CheckSceneReferences(*this, "UiHanhTrang");
}

// Money shows as ten-thousands and the rest, both truncated toward zero, so a debt shows
// both parts negative.
void UiHanhTrang::Activate() {
    const MainPlayer* player = m_scMainPlayer.Get();
    if (!player) return;
    const int32_t nMoney = player->m_ilItemList.m_nMoneyEquipment;
    if (nMoney == m_nUiMoneyEquipment) return;
    m_nUiMoneyEquipment = nMoney;
    UiLabelText::Write(m_tUiHTNganLuong.Get(), nMoney / 10000, " v\xb9n ", nMoney % 10000,
                       " l\xee"
                       "ng");
}

void UiHanhTrang::DongHanhTrang() {
    if (UiTTVatPham* popup = m_scUiTTVatPham.Get()) popup->UnSelectIn(pos_equiproom);
    if (platform::GameObject* go = gameObject(); go->ActiveSelf()) go->SetActive(false);
}
