// Feeds arbitrary bytes as one item message and small magic, equipment, potion, quest and
// town-portal tables (empty ones too) through the world owner's item making, as a hostile
// server or damaged content would. No crash, hang or sanitizer report; making the item twice
// from one input gives the same item and the same final seed; and equipment and potions
// match the plain reading that scans the whole magic table for every slot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <type_traits>

#include <unistd.h>

#include "core/GameMath.h"
#include "core/ProtocolDef.h"
#include "core/WireReader.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/content/Resources.h"
#include "support/ItemReference.h"
#include "support/ItemWorld.h"
#include "app/GameTypes.h"

namespace {

using namespace testsupport;

// Table values: mostly small numbers around the ones the rules test (-64..63), now and then
// a whole 32-bit value from the input.
class Values {
public:
    explicit Values(std::span<const uint8_t> bytes) : m_reader(bytes) {}
    int32_t Int() {
        uint8_t tag = 0;
        m_reader(tag);
        if ((tag & 0x80) == 0) return static_cast<int32_t>(tag & 0x7F) - 64;
        int32_t value = 0;
        m_reader(value);
        return value;
    }
    size_t Count(size_t nMax) { return static_cast<size_t>(static_cast<uint32_t>(Int()) % (nMax + 1)); }
    std::string Text() {
        std::string text(Count(12), 'a');
        for (char& c : text) c = static_cast<char>(Int());
        return text;
    }

private:
    WireReader m_reader;
};

void FillTables(MainData& data, const ST_ITEM_SYNC& sync, Values& v) {
    auto& magic = data.m_stItemMagicAttribData.aStMemberItemMagicAttribData;
    magic.assign(v.Count(24), {});
    auto take = [&v](const char*, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) field = v.Text();
        else field = v.Int();
    };
    for (auto& row : magic) {
        row.Fields(take);
        // Levels, kinds and pink codes meet where the rules do.
        if (row.nLevel > 20) row.nLevel %= 11;
        if (row.nMAPropKind > 300) row.nMAPropKind %= 300;
    }
    for (MDD::ST_ItemEquipmentData* table :
         {&data.m_stItemMeleeWeaponData, &data.m_stItemRangeWeaponData, &data.m_stItemArmorData, &data.m_stItemRingData,
          &data.m_stItemAmuletData, &data.m_stItemBootData, &data.m_stItemBeltData, &data.m_stItemHelmData,
          &data.m_stItemCuffData, &data.m_stItemPendantData, &data.m_stItemHorseData})
        table->aStMemberItemEquipmentData.clear();
    MDD::ST_ItemEquipmentData* const tables[] = {
        &data.m_stItemMeleeWeaponData, &data.m_stItemRangeWeaponData, &data.m_stItemArmorData, &data.m_stItemRingData,
        &data.m_stItemAmuletData,      &data.m_stItemBootData,        &data.m_stItemBeltData,  &data.m_stItemHelmData,
        &data.m_stItemCuffData,        &data.m_stItemPendantData,     &data.m_stItemHorseData};
    auto& equipment = tables[sync.m_Detail % 11]->aStMemberItemEquipmentData;
    equipment.assign(v.Count(24), {});
    for (auto& row : equipment) {
        row.Fields(take);
        if (row.nItemType > 3) row.nItemType %= 3;
    }
    auto& potions = data.m_stItemPotionData.aStMemberItemMedicineData;
    potions.assign(v.Count(12), {});
    for (auto& row : potions) row.Fields(take);
    auto& quests = data.m_stItemQuestKeyData.aStMemberItemQuestData;
    quests.assign(v.Count(3), {});
    for (auto& row : quests) {
        row.nLevel = v.Int();
        row.strName = v.Text();
    }
    data.m_stItemTownPortalData.aStMemberItemTownPortalData.assign(v.Count(1), {});
}

struct ST_Made {
    uint32_t uSeed = 0;
    ST_KItemCommonAttrib common;
    reference::ST_PlainItem plain;
    ST_KItemGeneratorParam param;
    int32_t nDurability = 0;
};

bool SameCommon(const ST_KItemCommonAttrib& a, const ST_KItemCommonAttrib& b) {
    return a.nItemGenre == b.nItemGenre && a.nDetailType == b.nDetailType && a.nParticularType == b.nParticularType &&
           a.bStack == b.bStack && a.nPrice == b.nPrice && a.nLevel == b.nLevel && a.nSeries == b.nSeries &&
           a.szItemName == b.szItemName && a.szImageName == b.szImageName && a.szIntro == b.szIntro;
}

ST_Made Make(ItemWorld& w, const ST_ITEM_SYNC& sync) {
    GameMath::g_RandomSeed(42);
    platform::GameObject* go = w.shell->AddItem(sync.m_Genre, sync.m_Series, sync.m_Level, sync.m_Luck, sync.m_Detail,
                                                sync.m_Particur, sync.m_MagicLevel, sync.m_Version, sync.m_RandomSeed);
    ST_Made made;
    made.uSeed = GameMath::g_GetRandomSeed();
    Item* item = go ? go->GetComponent<Item>() : nullptr;
    if (!item) std::abort();
    made.common = item->m_kcaCommonAttrib;
    made.plain = reference::FromItem(*item, true);
    made.param = item->m_kgpGeneratorParam;
    made.nDurability = item->GetDurability();
    w.world.Destroy(go);
    return made;
}

ItemWorld& World() {
    static ItemWorld* world = [] {
        platform::Log::SetEcho(false);
        RegisterGameTypes(platform::TypeRegistry::Instance());
        static const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("item_generate_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Prefab/Item");
        std::ofstream(root / "Prefab/Item/Item.prefab")
            << R"({"objects": [{"name": "Item", "components": [{"type": "Item"}]}]})";
        platform::Resources::SetRoot(root.string());
        std::atexit([] { std::filesystem::remove_all(root); });
        return new ItemWorld();
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    ST_ITEM_SYNC sync;
    GameMath::ConvertByteArrayToStructure(bytes, static_cast<int32_t>(size), sync);
    // Genres 0..7 mostly, so every generator and a few without one get their share.
    sync.m_Genre = static_cast<uint8_t>(sync.m_Genre % 8);
    Values values(bytes.subspan(std::min<size_t>(size, WireSize<ST_ITEM_SYNC>())));
    ItemWorld& w = World();
    FillTables(*w.data, sync, values);
    w.shell->LoadGameDataStart({}, {});

    const ST_Made first = Make(w, sync);
    const ST_Made second = Make(w, sync);
    if (first.uSeed != second.uSeed || !(first.plain == second.plain) || !SameCommon(first.common, second.common) ||
        first.nDurability != second.nDurability)
        std::abort();

    if (sync.m_Genre == item_equip || sync.m_Genre == item_medicine) {
        reference::PlainGenerator plain(*w.data);
        reference::ST_PlainItem want;
        GameMath::g_RandomSeed(42);
        if (sync.m_Genre == item_medicine) plain.Medicine(sync.m_RandomSeed, sync.m_Detail, sync.m_Level, want);
        else
            plain.Equipment(sync.m_RandomSeed, sync.m_Detail, sync.m_Particur, sync.m_Series, sync.m_Level,
                            sync.m_MagicLevel, sync.m_Luck, want);
        // The item keeps no result flag; a failure shows in what it holds.
        want.bOk = true;
        if (GameMath::g_GetRandomSeed() != first.uSeed || !(want == first.plain)) std::abort();
    }
    w.world.EndOfFrame();
    return 0;
}
