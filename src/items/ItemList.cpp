#include "items/ItemList.h"

#include "core/MagicAttribDef.h"
#include "core/Wrap32.h"
#include "items/Item.h"
#include "platform/World.h"
#include "world/MainPlayer.h"

namespace {

const Item* WeaponOf(const ItemList& ilItemList) {
    const platform::GameObject* go = ilItemList.m_pirEquipItem[itempart_weapon].goItem.Get();
    return go ? go->GetComponent<Item>() : nullptr;
}

}  // namespace

void ItemList::Create() {
    m_pirEquipItem = {};
    m_nMoneyEquipment = m_nMoneyRepository = m_nMoneyTrade = 0;
    m_scMainPlayer.Reset();
    const platform::World* world = platform::World::Current();
    platform::GameObject* goMainPlayer = world ? world->FindWithTag("MainPlayer") : nullptr;
    if (goMainPlayer) m_scMainPlayer = goMainPlayer->GetComponent<MainPlayer>();
}

void ItemList::CreateAgain() {
    m_pirEquipItem = {};
    m_nMoneyEquipment = m_nMoneyRepository = m_nMoneyTrade = 0;
}

void ItemList::SetMoney(int32_t nMoney1, int32_t nMoney2, int32_t nMoney3) {
    if (nMoney1 >= 0) m_nMoneyEquipment = nMoney1;
    if (nMoney2 >= 0) m_nMoneyRepository = nMoney2;
    if (nMoney3 >= 0) m_nMoneyTrade = nMoney3;
}

int32_t ItemList::GetWeaponType() const {
    const Item* item = WeaponOf(*this);
    if (!item || item->GetDurability() == 0) return -1;
    return item->GetDetailType();
}

int32_t ItemList::GetWeaponParticular() const {
    const Item* item = WeaponOf(*this);
    return item ? item->GetParticular() : -1;
}

void ItemList::GetWeaponDamage(int32_t& nMin, int32_t& nMax) const {
    const Item* item = WeaponOf(*this);
    if (!item || item->GetDurability() == 0) {
        const MainPlayer* player = m_scMainPlayer.Get();
        nMin = nMax = Wrap32Add(Div32(player ? player->m_nCurStrength : 0, 5), 1);
        return;
    }
    int32_t nEnhance = 0, nAddMin = 0, nAddMax = 0;
    for (const ST_KItemNormalAttrib& a : item->m_knaAryMagicAttrib) {
        if (a.nAttribType == magic_weapondamageenhance_p) nEnhance = Wrap32Add(nEnhance, a.nValue[0]);
        if (a.nAttribType == magic_weapondamagemin_v) nAddMin = Wrap32Add(nAddMin, a.nValue[0]);
        if (a.nAttribType == magic_weapondamagemax_v) nAddMax = Wrap32Add(nAddMax, a.nValue[0]);
    }
    const int32_t nPercent = Wrap32Add(100, nEnhance);
    nMin = Div32(Wrap32Mul(nPercent, Wrap32Add(item->m_knaAryBaseAttrib[0].nValue[0], nAddMin)), 100);
    nMax = Div32(Wrap32Mul(nPercent, Wrap32Add(item->m_knaAryBaseAttrib[1].nValue[0], nAddMax)), 100);
}

int32_t ItemList::GetEquipEnhance(int32_t nPlace) const {
    static_cast<void>(nPlace);
    return 0;
}

bool ItemList::GetMoveItemSelectPosByUiItem(platform::GameObject* goUiItem, ST_ItemPos& ipSrcPos,
                                            ST_ItemPos& ipDesPos) const {
    static_cast<void>(goUiItem);
    static_cast<void>(ipSrcPos);
    static_cast<void>(ipDesPos);
    return false;
}
