#pragma once

// A headless world for the own character's item list: the data hub, the world owner with its
// generator and describer, the own player with its list, the own character, the interface
// objects the list looks for (the four icon containers under their panels, the chest
// panel hidden) and the icon and
// picture templates of tests/items/resources. Items are made in code with the fields a case
// needs; every attribute the cases give is one the attribute modifier adds to a character
// value the cases read back.

#include "core/MagicAttribDef.h"
#include "items/Item.h"
#include "items/ItemList.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "support/ItemWorld.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// The character values the cases' attributes add to, by id.
struct ST_Carried {
    int32_t nDefend = 0;  // magic_armordefense_v
    int32_t nRating = 0;  // magic_attackrating_v
    int32_t nLifeMax = 0;  // magic_lifemax_v
    int32_t nManaMax = 0;  // magic_manamax_v
    int32_t nFireRes = 0;  // magic_fireres_p
    bool operator==(const ST_Carried&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ST_Carried& c) {
    return os << "{def " << c.nDefend << ", rating " << c.nRating << ", life " << c.nLifeMax << ", mana " << c.nManaMax
              << ", fire " << c.nFireRes << "}";
}

inline ST_Carried CarriedOf(const Npc& npc) {
    return {npc.m_nCurrentDefend, npc.m_nCurrentAttackRating, npc.m_nCurrentLifeMax, npc.m_nCurrentManaMax,
            npc.m_nCurrentFireResist};
}

inline void AddCarried(ST_Carried& c, const ST_KMagicAttrib& a, int32_t nSign = 1) {
    const int32_t v = nSign * a.nValue[0];
    switch (a.nAttribType) {
        case magic_armordefense_v:
            c.nDefend += v;
            break;
        case magic_attackrating_v:
            c.nRating += v;
            break;
        case magic_lifemax_v:
            c.nLifeMax += v;
            break;
        case magic_manamax_v:
            c.nManaMax += v;
            break;
        case magic_fireres_p:
            c.nFireRes += v;
            break;
        default:
            break;
    }
}

struct ST_ItemSpec {
    int32_t nGenre = item_equip;
    int32_t nDetail = equip_helm;
    int32_t nSeries = 0;
    int32_t nDur = -1;
    uint32_t uID = 0;
    int32_t nParticular = 0;
    // Slots; empty ids where not given.
    std::vector<ST_KMagicAttrib> aBase{};
    std::vector<ST_KMagicAttrib> aMagic{};
    std::vector<ST_KMagicAttrib> aReq{};
    int32_t nItemType = 0;
    int32_t nItemGroup = 0;
    std::string strImage = "Pic";
};

class ItemListWorld {
public:
    ItemListWorld() {
        m_strRootBefore = platform::Resources::Root();
        platform::Resources::SetRoot(std::string(CLIENT_SOURCE_DIR) + "/tests/items/resources");
        platform::World& world = iw.world;
        platform::GameObject* goUi = world.CreateObject("MainUi");
        goUi->SetTag("MainUi");
        platform::GameObject* goGame = world.CreateObject("UiGame", goUi);
        goHanhTrang = world.CreateObject("UiHanhTrang", goGame);
        goBag = world.CreateObject("UiHTChuaDo", goHanhTrang);
        goNhanVat = world.CreateObject("UiNhanVat", goGame);
        goEquip = world.CreateObject("UiNVTrangBi", goNhanVat);
        goRuongChua = world.CreateObject("UiRuongChua", goGame);
        goChest = world.CreateObject("UiRCChuaDo", goRuongChua);
        goRuongChua->SetActive(false);  // the chest opens only at a chest keeper
        platform::GameObject* goVatPham = world.CreateObject(
            "UiTTSDVatPham", world.CreateObject("UiTTSuDung", world.CreateObject("UiTrungTam", goGame)));
        goQuick = world.CreateObject("UiTTSDVPChuaDo", goVatPham);

        platform::GameObject* goNpc = world.CreateObject("Npc");
        goNpc->SetTag("Npc");
        npc = goNpc->AddComponent<Npc>();
        npc->m_oatSeries = series_metal;
        player().m_goNpc = goNpc;
        list().Create();
    }
    ~ItemListWorld() { platform::Resources::SetRoot(m_strRootBefore); }
    ItemListWorld(const ItemListWorld&) = delete;
    ItemListWorld& operator=(const ItemListWorld&) = delete;

    MainPlayer& player() { return *iw.player; }
    ItemList& list() { return iw.player->m_ilItemList; }
    ItemGenerator& gen() { return iw.shell->m_igItemGen; }

    Item* Make(const ST_ItemSpec& s) {
        Item* item = iw.world.CreateObject("Item")->AddComponent<Item>();
        item->m_kcaCommonAttrib.nItemGenre = s.nGenre;
        item->m_kcaCommonAttrib.nDetailType = s.nDetail;
        item->m_kcaCommonAttrib.nParticularType = s.nParticular;
        item->m_kcaCommonAttrib.nSeries = s.nSeries;
        item->m_kcaCommonAttrib.szImageName.assign(s.strImage.begin(), s.strImage.end());
        item->m_kcaCommonAttrib.szImageName.push_back(0);
        item->m_nCurrentDur = s.nDur;
        item->m_uID = s.uID;
        for (size_t i = 0; i < s.aBase.size(); ++i) item->m_knaAryBaseAttrib[i] = s.aBase[i];
        for (size_t i = 0; i < s.aMagic.size(); ++i) item->m_knaAryMagicAttrib[i] = s.aMagic[i];
        for (size_t i = 0; i < item->m_knaAryRequireAttrib.size(); ++i)
            item->m_knaAryRequireAttrib[i] = i < s.aReq.size() ? s.aReq[i] : ST_KMagicAttrib{};
        item->m_kspSpecialParam.uItemType = s.nItemType;
        item->m_kspSpecialParam.uItemGroup = s.nItemGroup;
        return item;
    }
    platform::GameObject* MakeGo(const ST_ItemSpec& s) { return Make(s)->gameObject(); }

    // A gold set of the given pieces (detail type, particular type), numbered nGroup, as the
    // tables give it to the generator.
    void GoldSet(int32_t nGroup, std::initializer_list<std::pair<int32_t, int32_t>> pieces) {
        for (auto [nDetail, nParticular] : pieces) {
            MDD::ST_MemberItemEquipmentData row = EquipRow(nDetail, nParticular, 1, "vang" + std::to_string(nDetail));
            row.nItemType = 1;
            row.nItemGroup = nGroup;
            TableOf(nDetail).aStMemberItemEquipmentData.push_back(row);
        }
        iw.Load();
    }

    // The stored icon of a cell, and whether it is still there (a destroyed one is queued).
    static bool Alive(const platform::GameObject* go) { return go && !go->IsDestroyQueued(); }
    static size_t LiveChildren(const platform::GameObject* go) {
        size_t n = 0;
        for (const platform::GameObject* c : go->Children()) n += Alive(c) ? size_t{1} : size_t{0};
        return n;
    }

    // The icon of the cell holding the item, in the four rooms that keep items.
    static platform::GameObject* IconOf(ItemList& l, const platform::GameObject* goItem) {
        for (ItemList::Room room : {ItemList::Room(l.m_pirEquipItem), ItemList::Room(l.m_pirEquipment),
                                    ItemList::Room(l.m_pirRepository), ItemList::Room(l.m_pirImmediacy)})
            for (const ST_PlayerItemRoom& cell : room)
                if (cell.goItem.Get() == goItem) return cell.goUiItem.Get();
        return nullptr;
    }

    ItemWorld iw;
    Npc* npc = nullptr;
    platform::GameObject* goHanhTrang = nullptr;
    platform::GameObject* goBag = nullptr;
    platform::GameObject* goNhanVat = nullptr;
    platform::GameObject* goEquip = nullptr;
    platform::GameObject* goRuongChua = nullptr;
    platform::GameObject* goChest = nullptr;
    platform::GameObject* goQuick = nullptr;

private:
    MDD::ST_ItemEquipmentData& TableOf(int32_t nDetail) {
        MainData& d = *iw.data;
        std::array<MDD::ST_ItemEquipmentData*, equip_detailnum> tables = {
            &d.m_stItemMeleeWeaponData, &d.m_stItemRangeWeaponData, &d.m_stItemArmorData, &d.m_stItemRingData,
            &d.m_stItemAmuletData,      &d.m_stItemBootData,        &d.m_stItemBeltData,  &d.m_stItemHelmData,
            &d.m_stItemCuffData,        &d.m_stItemPendantData,     &d.m_stItemHorseData};
        return *tables[static_cast<size_t>(nDetail)];
    }
    std::string m_strRootBefore;
};

}  // namespace testsupport
