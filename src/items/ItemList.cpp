#include "items/ItemList.h"

#include "items/Item.h"

namespace {

const Item* WeaponOf(const ItemList& ilItemList) {
    const platform::GameObject* go = ilItemList.m_pirEquipItem[itempart_weapon].goItem.Get();
    return go ? go->GetComponent<Item>() : nullptr;
}

}  // namespace

int32_t ItemList::GetWeaponType() const {
    const Item* item = WeaponOf(*this);
    if (!item || item->GetDurability() == 0) return -1;
    return item->GetDetailType();
}

int32_t ItemList::GetWeaponParticular() const {
    const Item* item = WeaponOf(*this);
    return item ? item->GetParticular() : -1;
}
