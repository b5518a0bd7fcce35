#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/MainDataDef.h"
#include "items/ItemDef.h"
#include "items/ItemGeneratorDef.h"
#include "core/GameComponent.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class ItemAttribTarget;
class MainCoreShell;
class MainPlayer;

// One item of the own character, on a scene object of its own that the world owner makes for
// every item the server sends. The generator fills its records from the game tables and the
// server's seed; the server's id and durability come after. Its one behaviour is putting its
// attributes on a character and taking them off again.
class Item : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    uint32_t GetID() const { return m_uID; }
    void SetID(uint32_t uID) { m_uID = uID; }
    int32_t GetDurability() const { return m_nCurrentDur; }
    void SetDurability(int32_t nDur) { m_nCurrentDur = nDur; }
    int32_t GetLevel() const { return m_kcaCommonAttrib.nLevel; }
    int32_t GetSeries() const { return m_kcaCommonAttrib.nSeries; }
    void SetSeries(int32_t nSeries) { m_kcaCommonAttrib.nSeries = nSeries; }
    int32_t GetGenre() const { return m_kcaCommonAttrib.nItemGenre; }
    int32_t GetDetailType() const { return m_kcaCommonAttrib.nDetailType; }
    int32_t GetParticular() const { return m_kcaCommonAttrib.nParticularType; }

    // Requirement slot nReq; INVALID_ATTRIB with no values past the sixth, where the
    // requirement checks stop.
    ST_KMagicAttrib GetRequirement(int32_t nReq) const;

    // Base attributes, visible magic attributes and the first nMagicActive hidden ones.
    void ApplyMagicAttribToNPC(ItemAttribTarget& npc, int32_t nMagicActive) const;
    void RemoveMagicAttribFromNPC(ItemAttribTarget& npc, int32_t nMagicActive) const;
    // The nMagicActive-th hidden magic attribute alone (1..3: slot 1, 3 or 5).
    void ApplyHiddenMagicAttribToNPC(ItemAttribTarget& npc, int32_t nMagicActive) const;
    void RemoveHiddenMagicAttribFromNPC(ItemAttribTarget& npc, int32_t nMagicActive) const;

    // The equipment fill from one table row; makes the seven base draws, so the generator's
    // order of draws runs through here.
    bool SetAttribCBR(const MainDataDef::ST_MemberItemEquipmentData& row);
    bool SetAttribBase(const std::array<ST_KEQCP_BASIC, ItemDef::NUM_BASE_ATTRIB>& aBasic);
    bool SetAttribReq(const std::array<ST_KEQCP_REQ, ItemDef::NUM_REQUIRE_ATTRIB>& aReq);
    // False, changing nothing, without a list.
    bool SetAttribMA(const std::array<ST_KItemNormalAttrib, ItemDef::NUM_MAGIC_ATTRIB>* aMagic);

    // Appends the item's tooltip: name, series, introduction, lock line, base lines with the
    // durability, requirements (red where the own character falls short), magic lines and
    // the pieces of its gold set. nActiveAttrib (0..3) is how many hidden magic attributes
    // count where the item is worn.
    void GetDesc(std::string& strMsg, int32_t nActiveAttrib) const;

    bool IsItemMagic() const { return m_knaAryMagicAttrib[0].nAttribType != 0; }
    // Value 0 of the first base slot holding the durability attribute; -1 without one.
    int32_t GetMaxDurability() const;

    ST_KItemCommonAttrib m_kcaCommonAttrib;
    std::array<ST_KItemNormalAttrib, ItemDef::NUM_BASE_ATTRIB> m_knaAryBaseAttrib{};
    std::array<ST_KItemNormalAttrib, ItemDef::NUM_REQUIRE_ATTRIB> m_knaAryRequireAttrib{};
    // Even slots are visible magic attributes, odd slots hidden ones.
    std::array<ST_KItemNormalAttrib, ItemDef::NUM_MAGIC_ATTRIB> m_knaAryMagicAttrib{};
    ST_KItemGeneratorParam m_kgpGeneratorParam;
    ST_KItemSpecialParam m_kspSpecialParam;
    int32_t m_nPriceShop = 0;
    int32_t m_nPriceGold = 0;
    int32_t m_nPriceTL = 0;
    int32_t m_nPriceVD = 0;
    int32_t m_nPoitAbrate = 0;
    // The row's display level for gold and pink pieces, 0 for the rest.
    int32_t m_nItemLevel = 0;
    uint32_t m_uID = 0;
    int32_t m_nCurrentDur = -1;  // -1 indestructible, 0 broken
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainPlayer> m_scMainPlayer;

protected:
    void Create() override;
};
