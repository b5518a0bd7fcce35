/*
 * Fills an item's records and puts its attributes on a character or takes them off. Create resets
 * the records, SetAttribCBR then fills them from one equipment row through SetAttribBase and
 * SetAttribReq, and SetAttribMA adds the magic attributes. Applying and removing walk the same
 * slots and differ just in the sign of the values, so the two cancel out when the item and the
 * hidden count are unchanged in between.
 */
#include "items/Item.h"

#include <algorithm>
#include <string>

#include "core/GameMath.h"
#include "core/MagicAttribDef.h"
#include "core/Wrap32.h"
#include "items/ItemAttribTarget.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

using platform::Log;

namespace {

// Every slot that applying with nMagicActive hidden attributes puts on, in the order it puts
// them on; removal walks the same slots so that it takes off exactly what went on.
template <class Fn> void ForEachApplied(const Item& item, int32_t nMagicActive, Fn&& fn) {
    // Base attributes do not depend on the hidden count; every filled one is passed on.
    for (const ST_KItemNormalAttrib& slot : item.m_knaAryBaseAttrib)
        if (slot.nAttribType != MagicAttribDef::INVALID_ATTRIB) fn(slot);
    for (size_t i = 0; i < item.m_knaAryMagicAttrib.size(); ++i) {
        const ST_KItemNormalAttrib& slot = item.m_knaAryMagicAttrib[i];
        if (slot.nAttribType == MagicAttribDef::INVALID_ATTRIB) continue;
        // Even slots go on regardless of the count, odd ones while it lasts. With every slot
        // filled and nMagicActive 2, slots 0 to 4 are passed on and slot 5 is not.
        if (i % 2 == 0) {
            fn(slot);
        } else if (nMagicActive > 0) {
            // An empty hidden slot uses up its turn like a filled one.
            fn(slot);
            // The count is the function's own copy, so lowering it does not affect the caller.
            --nMagicActive;
        }
    }
}

const ST_KItemNormalAttrib* HiddenSlot(const Item& item, int32_t nMagicActive) {
    // The range check keeps the index on the odd slots 1, 3 and 5: for nMagicActive 2 it is 2 * 2
    // - 1 = 3. Outside the range, or for an empty slot, the callers get null and do nothing.
    if (nMagicActive < 1 || nMagicActive > 3) return nullptr;
    const ST_KItemNormalAttrib& slot = item.m_knaAryMagicAttrib[static_cast<size_t>(2 * nMagicActive - 1)];
    return slot.nAttribType == MagicAttribDef::INVALID_ATTRIB ? nullptr : &slot;
}

// Wrap32Neg stands in for a plain minus, which is undefined in C++ for the smallest int32_t.
ST_KItemNormalAttrib Negated(const ST_KItemNormalAttrib& attrib) {
    return {attrib.nAttribType,
            {Wrap32Neg(attrib.nValue[0]), Wrap32Neg(attrib.nValue[1]), Wrap32Neg(attrib.nValue[2])}};
}

}  // namespace

void Item::Register(platform::TypeRegistry& registry) { registry.Add<Item>("Item"); }

void Item::Create() {
    m_kcaCommonAttrib = {};
    m_knaAryBaseAttrib = {};
    m_knaAryRequireAttrib = {};
    m_knaAryMagicAttrib = {};
    m_kgpGeneratorParam = {};
    m_kspSpecialParam = {};
    m_nPriceShop = m_nPriceGold = m_nPriceTL = m_nPriceVD = m_nPoitAbrate = 0;
    m_nItemLevel = 0;
    m_uID = 0;
    // Until a durability is set the item counts as indestructible, not as broken, which would be
    // 0.
    m_nCurrentDur = -1;

    m_scMainCoreShell.Reset();
    m_scMainPlayer.Reset();
    platform::World& world = GetWorld();
    // A missing object and a missing component are logged apart, and at most one of the two lines
    // is written. Either way Create goes on with the reference empty, so users of it must test it.
    if (platform::GameObject* goMainCoreShell = world.FindWithTag("MainCoreShell"); !goMainCoreShell)
        Log::Write("Loi Item Create goMainCoreShell == null");
    else if (m_scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>(); !m_scMainCoreShell)
        Log::Write("Loi Item Create m_scMainCoreShell == null");
    if (platform::GameObject* goMainPlayer = world.FindWithTag("MainPlayer"); !goMainPlayer)
        Log::Write("Loi Item Create goMainPlayer == null");
    else if (m_scMainPlayer = goMainPlayer->GetComponent<MainPlayer>(); !m_scMainPlayer)
        Log::Write("Loi Item Create m_scMainPlayer == null");
}

ST_KMagicAttrib Item::GetRequirement(int32_t nReq) const {
    // The test comes before the cast to size_t, which would turn a negative slot into a huge
    // index.
    if (nReq < 0 || nReq >= ItemDef::NUM_REQUIRE_ATTRIB) return {MagicAttribDef::INVALID_ATTRIB, {}};
    return m_knaAryRequireAttrib[static_cast<size_t>(nReq)];
}

void Item::ApplyMagicAttribToNPC(ItemAttribTarget& npc, int32_t nMagicActive) const {
    ForEachApplied(*this, nMagicActive, [&npc](const ST_KItemNormalAttrib& slot) { npc.ModifyAttrib(nullptr, slot); });
}

// Pass the same nMagicActive that the item was applied with; a different count would take off
// hidden attributes that never went on, or leave some behind.
void Item::RemoveMagicAttribFromNPC(ItemAttribTarget& npc, int32_t nMagicActive) const {
    ForEachApplied(*this, nMagicActive,
                   [&npc](const ST_KItemNormalAttrib& slot) { npc.ModifyAttrib(nullptr, Negated(slot)); });
}

// Switches a single hidden attribute, for when the active count changes while the item's other
// attributes stay on.
void Item::ApplyHiddenMagicAttribToNPC(ItemAttribTarget& npc, int32_t nMagicActive) const {
    if (const ST_KItemNormalAttrib* slot = HiddenSlot(*this, nMagicActive)) npc.ModifyAttrib(nullptr, *slot);
}

void Item::RemoveHiddenMagicAttribFromNPC(ItemAttribTarget& npc, int32_t nMagicActive) const {
    if (const ST_KItemNormalAttrib* slot = HiddenSlot(*this, nMagicActive)) npc.ModifyAttrib(nullptr, Negated(*slot));
}

bool Item::SetAttribCBR(const MainDataDef::ST_MemberItemEquipmentData& row) {
    m_kcaCommonAttrib.nItemGenre = row.nItemGenre;
    m_kcaCommonAttrib.nDetailType = row.nDetailType;
    m_kcaCommonAttrib.nParticularType = row.nParticularType;
    m_kcaCommonAttrib.bStack = row.nStack != 0;
    m_kcaCommonAttrib.nPrice = row.nPrice;
    m_kcaCommonAttrib.nLevel = row.nLevel;
    m_kcaCommonAttrib.nSeries = row.nSeries;
    GameMath::ConvertStringToByte(row.strName, m_kcaCommonAttrib.szItemName);
    // The row's price went into the common record above; these separate prices start from zero.
    m_nPriceShop = m_nPriceGold = m_nPriceTL = m_nPriceVD = m_nPoitAbrate = 0;
    GameMath::ConvertStringToByte(row.strImageName, m_kcaCommonAttrib.szImageName);
    GameMath::ConvertStringToByte(row.strIntro, m_kcaCommonAttrib.szIntro);
    // The order of this list is the order of the random draws, so rearranging it would give other
    // values for the same seed.
    SetAttribBase({{{row.nPB0Type, {row.nPB0RMin, row.nPB0RMax}},
                    {row.nPB1Type, {row.nPB1RMin, row.nPB1RMax}},
                    {row.nPB2Type, {row.nPB2RMin, row.nPB2RMax}},
                    {row.nPB3Type, {row.nPB3RMin, row.nPB3RMax}},
                    {row.nPB4Type, {row.nPB4RMin, row.nPB4RMax}},
                    {row.nPB5Type, {row.nPB5RMin, row.nPB5RMax}},
                    {row.nPB6Type, {row.nPB6RMin, row.nPB6RMax}}}});
    SetAttribReq({{{row.nPR0Type, row.nPR0Para},
                   {row.nPR1Type, row.nPR1Para},
                   {row.nPR2Type, row.nPR2Para},
                   {row.nPR3Type, row.nPR3Para},
                   {row.nPR4Type, row.nPR4Para},
                   {row.nPR5Type, row.nPR5Para}}});
    m_kspSpecialParam.uItemType = row.nItemType;
    m_kspSpecialParam.uItemGroup = row.nItemGroup;
    m_kspSpecialParam.uItemGroupCount = 0;
    m_nItemLevel = 0;
    return true;
}

bool Item::SetAttribBase(const std::array<ST_KEQCP_BASIC, ItemDef::NUM_BASE_ATTRIB>& aBasic) {
    // Every slot draws, whatever its id: the server makes these seven draws first for every
    // equipment item, so skipping one would shift every draw after it.
    for (size_t i = 0; i < aBasic.size(); ++i) {
        ST_KItemNormalAttrib& slot = m_knaAryBaseAttrib[i];
        slot.nAttribType = aBasic[i].nType;
        // The draw fills value 0 and the other two are zero. GetMaxDurability later reads the
        // durability from this value.
        slot.nValue = {GameMath::GetRandomNumber(aBasic[i].sRange.nMin, aBasic[i].sRange.nMax), 0, 0};
    }
    return true;
}

bool Item::SetAttribReq(const std::array<ST_KEQCP_REQ, ItemDef::NUM_REQUIRE_ATTRIB>& aReq) {
    // The row's parameter becomes value 0 of the requirement, and the slot order of the row is
    // kept.
    for (size_t i = 0; i < aReq.size(); ++i) m_knaAryRequireAttrib[i] = {aReq[i].nType, {aReq[i].nPara, 0, 0}};
    return true;
}

bool Item::SetAttribMA(const std::array<ST_KItemNormalAttrib, ItemDef::NUM_MAGIC_ATTRIB>* aMagic) {
    if (!aMagic) return false;
    for (size_t i = 0; i < aMagic->size(); ++i) {
        m_knaAryMagicAttrib[i] = (*aMagic)[i];
        // The indestructible attribute sets the durability to -1 whichever slot it is in. A
        // SetDurability call made afterwards replaces that value.
        if (m_knaAryMagicAttrib[i].nAttribType == magic_indestructible_b) m_nCurrentDur = -1;
    }
    return true;
}

// Slots are searched in order and the first match ends the search, so a second durability slot
// would have no effect.
int32_t Item::GetMaxDurability() const {
    for (const ST_KItemNormalAttrib& slot : m_knaAryBaseAttrib)
        if (slot.nAttribType == magic_durability_v) return slot.nValue[0];
    return -1;
}
