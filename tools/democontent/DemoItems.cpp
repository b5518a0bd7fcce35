/*
 * Holds the demo's item data as compile-time tables and hands them out as read-only spans. The
 * kinds table is the base: the starting belongings and the drops refer to it by EN_KIND, so an
 * item's name, series and level are stated once. The arrays have static storage, so the spans and
 * the references from Kind() stay valid for the whole run.
 */
#include "democontent/DemoItems.h"

#include <array>

#include "core/GameDef.h"
#include "items/ItemDef.h"

namespace demo {

namespace {

using K = DemoItems::ST_Kind;
// Rows must stand in EN_KIND order, since Kind() uses the enumerator as the index: kind_helm is 7
// and the eighth row is the helm. A row too many does not compile, but a missing one would leave a
// zeroed last entry with an empty name.
constexpr std::array<K, DemoItems::kind_count> kKinds = {{
    {item_equip, equip_meleeweapon, 0, 1, series_metal, "Trường kiếm"},
    {item_equip, equip_rangeweapon, 0, 1, series_wood, "Cung gỗ"},
    {item_equip, equip_armor, 0, 2, series_water, "Chiến bào"},
    {item_equip, equip_ring, 0, 1, series_fire, "Nhẫn đồng"},
    {item_equip, equip_amulet, 0, 1, series_earth, "Dây chuyền"},
    {item_equip, equip_boots, 0, 1, series_metal, "Giày cỏ"},
    {item_equip, equip_belt, 0, 1, series_wood, "Đai lưng"},
    {item_equip, equip_helm, 0, 1, series_water, "Nón lá"},
    {item_equip, equip_cuff, 0, 1, series_fire, "Hộ uyển"},
    {item_equip, equip_pendant, 0, 1, series_earth, "Ngọc bội"},
    {item_equip, equip_horse, 0, 1, series_metal, "Ngựa ô"},
    {item_medicine, 0, 0, 1, series_metal, "Hồi thiên đan"},
    {item_medicine, 1, 0, 1, series_metal, "Tụ khí đan"},
    {item_task, 0, 0, 1, series_metal, "Chìa khóa"},
    {item_townportal, 0, 0, 1, series_metal, "Thổ địa phù"},
}};

using P = DemoItems::ST_Placed;
// For worn items nX holds an itempart_ value. The bag items take x 0 to 4 in row 0 and x 0 to 1 in
// row 1, no cell twice.
constexpr std::array kStart = {
    P{DemoItems::kind_sword, pos_equip, itempart_weapon, 0},
    P{DemoItems::kind_helm, pos_equip, itempart_head, 0},
    P{DemoItems::kind_armor, pos_equiproom, 0, 0},
    P{DemoItems::kind_life_potion, pos_equiproom, 1, 0},
    P{DemoItems::kind_life_potion, pos_equiproom, 2, 0},
    P{DemoItems::kind_mana_potion, pos_equiproom, 3, 0},
    P{DemoItems::kind_ring, pos_equiproom, 4, 0},
    P{DemoItems::kind_portal, pos_equiproom, 0, 1},
    P{DemoItems::kind_boots, pos_equiproom, 1, 1},
    P{DemoItems::kind_life_potion, pos_immediacy, 0, 0},
    P{DemoItems::kind_key, pos_repositoryroom, 0, 0},
    P{DemoItems::kind_amulet, pos_repositoryroom, 1, 0},
};

constexpr std::array kDrops = {DemoItems::kind_life_potion, DemoItems::kind_belt, DemoItems::kind_mana_potion,
                               DemoItems::kind_cuff};

}  // namespace

std::span<const DemoItems::ST_Kind> DemoItems::Kinds() { return kKinds; }
std::span<const DemoItems::ST_Placed> DemoItems::Start() { return kStart; }
std::span<const DemoItems::EN_KIND> DemoItems::Drops() { return kDrops; }

}  // namespace demo
