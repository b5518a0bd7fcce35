// The item record: what a new item holds, and how its attributes go on a character and come
// off again through the character's attribute modifier.

#include "core/MagicAttribDef.h"
#include "items/Item.h"
#include "items/ItemAttribTarget.h"
#include "platform/Log.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

using platform::LogCapture;
using namespace testsupport;

namespace {

using Slots = std::array<ST_KMagicAttrib, 6>;

// A character that records what it is handed and keeps a running sum per attribute id, as
// the attribute modifier adds values to the character's current ones.
class Character final : public ItemAttribTarget {
public:
    // Each call is both logged and summed. The log shows which attributes arrived and in what
    // order, and the sums show whether a removal cancelled the earlier apply. The expectation on
    // the attacker holds for every call, since an item acts on its wearer without one.
    void ModifyAttrib(platform::GameObject* goAttacker, const ST_KItemNormalAttrib& attrib) override {
        EXPECT_EQ(goAttacker, nullptr);
        calls.push_back(attrib);
        // Wrapping at 32 bits, as the character's values do.
        auto& sum = sums[attrib.nAttribType];
        // The sum is unsigned because signed overflow is undefined. INT_MIN applied and then
        // removed adds 0x80000000 twice, which wraps to 0.
        for (size_t k = 0; k < 3; ++k) sum[k] += static_cast<uint32_t>(attrib.nValue[k]);
    }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (const auto& c : calls) ids.push_back(c.nAttribType);
        return ids;
    }
    // An id stays in the map once it has been touched, so a clean removal leaves entries of three
    // zeros, not an empty map. With no calls at all the result is also true, which is why the
    // cases check the call count or ids as well.
    bool Restored() const {
        for (const auto& [id, sum] : sums)
            if (sum != std::array<uint32_t, 3>{}) return false;
        return true;
    }
    std::vector<ST_KMagicAttrib> calls;
    std::map<int32_t, std::array<uint32_t, 3>> sums;
};

// Base slots 28..34 with 34 marked skipped; magic slots 101..106 (odd slots hidden).
class ItemOnCharacter : public ::testing::Test {
protected:
    void SetUp() override {
        for (size_t i = 0; i < 7; ++i)
            item->m_knaAryBaseAttrib[i] = {28 + static_cast<int32_t>(i), {static_cast<int32_t>(i) + 1, 0, 0}};
        // Overwrites the id 34 set by the loop above, so the slot keeps its value 7 but must never
        // reach the character.
        item->m_knaAryBaseAttrib[6].nAttribType = MagicAttribDef::INVALID_ATTRIB;
        for (size_t i = 0; i < 6; ++i)
            item->m_knaAryMagicAttrib[i] = {101 + static_cast<int32_t>(i), {10, -20, INT_MIN}};
    }
    // Must stay declared before the item, whose initializer already uses this world.
    ItemWorld w;
    Item* item = &w.NewItem(0);
    const std::vector<int32_t> kBase = {28, 29, 30, 31, 32, 33};
};

// Slots 0, 2 and 4 go on whatever the count. The count is spent on slots 1, 3 and 5 in order, so 2
// adds 102 and 104 but not 106. A count of 7 acts like 3, and -1 acts like 0.
TEST_F(ItemOnCharacter, HiddenSlotsCountUpToTheActiveNumber) {
    struct Case {
        int32_t n;
        std::vector<int32_t> magic;
    };
    for (const Case& c : {Case{0, {101, 103, 105}}, Case{1, {101, 102, 103, 105}}, Case{2, {101, 102, 103, 104, 105}},
                          Case{3, {101, 102, 103, 104, 105, 106}}, Case{7, {101, 102, 103, 104, 105, 106}},
                          Case{-1, {101, 103, 105}}}) {
        // The item is shared by all cases, so each one needs a fresh character for its calls and
        // sums to start empty.
        Character npc;
        item->ApplyMagicAttribToNPC(npc, c.n);
        std::vector<int32_t> want = kBase;
        want.insert(want.end(), c.magic.begin(), c.magic.end());
        EXPECT_EQ(npc.Ids(), want) << c.n;
        // Removal with the same count takes off exactly that, values negated.
        item->RemoveMagicAttribFromNPC(npc, c.n);
        EXPECT_EQ(npc.calls.size(), 2 * want.size()) << c.n;
        // The first call after the applied ones is the first removal: base slot 0 again, its value
        // 1 now -1.
        EXPECT_EQ(npc.calls[want.size()], (ST_KMagicAttrib{28, {-1, 0, 0}}));
        EXPECT_TRUE(npc.Restored()) << c.n;
    }
    // The item's own values are untouched; the most negative value negates to itself.
    EXPECT_EQ(item->m_knaAryMagicAttrib[0], (ST_KMagicAttrib{101, {10, -20, INT_MIN}}));
}

// With a count of 1 and slot 1 skipped, the turn passes to slot 3 and 104 goes on. With id 0 in
// slot 1, that slot takes the turn and is handed over as id 0, so 104 stays off.
TEST_F(ItemOnCharacter, ASkippedHiddenSlotUsesNoTurnAndAnEmptyOneDoes) {
    struct Case {
        const char* name;
        int32_t nSlot1;
        std::vector<int32_t> magic;
    };
    for (const Case& c : {Case{"skipped", MagicAttribDef::INVALID_ATTRIB, {101, 103, 104, 105}},
                          Case{"empty", 0, {101, 0, 103, 105}}}) {
        // Only the id changes. The values 10, -20 and INT_MIN remain, so the empty slot also has
        // something to cancel on removal.
        item->m_knaAryMagicAttrib[1].nAttribType = c.nSlot1;
        Character npc;
        item->ApplyMagicAttribToNPC(npc, 1);
        std::vector<int32_t> want = kBase;
        want.insert(want.end(), c.magic.begin(), c.magic.end());
        EXPECT_EQ(npc.Ids(), want) << c.name;
        item->RemoveMagicAttribFromNPC(npc, 1);
        EXPECT_TRUE(npc.Restored()) << c.name;
    }
}

// Here the number picks a single hidden slot, counted from 1: n stands for slot 2n - 1, so 2 gives
// slot 3 with id 104. No base or visible slot goes along.
TEST_F(ItemOnCharacter, OneHiddenSlotAlone) {
    item->m_knaAryMagicAttrib[5].nAttribType = MagicAttribDef::INVALID_ATTRIB;
    struct Case {
        int32_t n;
        std::vector<int32_t> ids;
    };
    // 3 names the skipped slot 5, while 0, 4 and -2 name no slot; none of them may reach the
    // character.
    for (const Case& c : {Case{2, {104}}, Case{1, {102}}, Case{3, {}}, Case{0, {}}, Case{4, {}}, Case{-2, {}}}) {
        Character npc;
        item->ApplyHiddenMagicAttribToNPC(npc, c.n);
        EXPECT_EQ(npc.Ids(), c.ids) << c.n;
        item->RemoveHiddenMagicAttribFromNPC(npc, c.n);
        EXPECT_EQ(npc.calls.size(), 2 * c.ids.size()) << c.n;
        EXPECT_TRUE(npc.Restored()) << c.n;
    }
}

TEST(ItemRecord, ANewItemIsEmptyAndLinkedToTheWorldOwnerAndOwnCharacter) {
    ItemWorld w;
    Item& item = w.NewItem(0);
    EXPECT_EQ(item.m_knaAryBaseAttrib, (std::array<ST_KMagicAttrib, 7>{}));
    EXPECT_EQ(item.m_knaAryMagicAttrib, Slots{});
    EXPECT_EQ(item.GetDurability(), -1);
    EXPECT_FALSE(item.IsItemMagic());
    EXPECT_EQ(item.GetMaxDurability(), -1);
    EXPECT_EQ(item.m_scMainCoreShell.Get(), w.shell);
    EXPECT_EQ(item.m_scMainPlayer.Get(), w.player);
}

TEST(ItemRecord, MissingWorldOwnerOrOwnCharacterIsLogged) {
    platform::World alone;
    // The capture has to exist before the item is added, because the lookups are logged while the
    // component is being created.
    LogCapture log;
    Item* orphan = alone.CreateObject("Item")->AddComponent<Item>();
    EXPECT_FALSE(orphan->m_scMainCoreShell);
    EXPECT_TRUE(log.Contains("Loi Item Create goMainCoreShell == null"));
    EXPECT_TRUE(log.Contains("Loi Item Create goMainPlayer == null"));
    // The tagged objects can now be found but carry no components, so the lookup gets one step
    // further and logs a different pair of lines.
    alone.CreateObject("Shell")->SetTag("MainCoreShell");
    alone.CreateObject("Player")->SetTag("MainPlayer");
    alone.CreateObject("Item")->AddComponent<Item>();
    EXPECT_TRUE(log.Contains("Loi Item Create m_scMainCoreShell == null"));
    EXPECT_TRUE(log.Contains("Loi Item Create m_scMainPlayer == null"));
}

TEST(ItemRecord, RequirementsAndMaximumDurability) {
    ItemWorld w;
    Item& item = w.NewItem(0);
    // Each pair is an id and one value. The value lands in the first of the three numbers and the
    // other two stay 0.
    item.SetAttribReq({{{magic_requirestr, 10}, {}, {}, {}, {}, {magic_requirelevel, 40}}});
    struct Case {
        int32_t nReq;
        ST_KMagicAttrib want;
    };
    // Valid slots are 0 to 5. An index on either side of that gives the invalid id with zero
    // values instead of reading past the array.
    for (const Case& c :
         {Case{0, {magic_requirestr, {10, 0, 0}}}, Case{5, {magic_requirelevel, {40, 0, 0}}},
          Case{6, {MagicAttribDef::INVALID_ATTRIB, {}}}, Case{-1, {MagicAttribDef::INVALID_ATTRIB, {}}}})
        EXPECT_EQ(item.GetRequirement(c.nReq), c.want) << c.nReq;

    item.m_knaAryBaseAttrib[6] = {magic_durability_v, {80, 0, 0}};
    EXPECT_EQ(item.GetMaxDurability(), 80);
    // Slot 6 still holds 80, so two slots now carry the attribute and the answer comes from slot
    // 2.
    item.m_knaAryBaseAttrib[2] = {magic_durability_v, {60, 0, 0}};
    EXPECT_EQ(item.GetMaxDurability(), 60);
}

TEST(ItemRecord, MagicSlotsCopiedAndAnIndestructibleOneEndsTheDurability) {
    ItemWorld w;
    Item& item = w.NewItem(0);
    item.SetDurability(30);
    // A null array is refused before anything changes, so the durability of 30 survives.
    EXPECT_FALSE(item.SetAttribMA(nullptr));
    EXPECT_EQ(item.GetDurability(), 30);
    const Slots magic = {{{111, {1, 2, 3}}, {}, {magic_indestructible_b, {1, 0, 0}}}};
    EXPECT_TRUE(item.SetAttribMA(&magic));
    EXPECT_EQ(item.m_knaAryMagicAttrib, magic);
    EXPECT_TRUE(item.IsItemMagic());
    // The indestructible attribute in slot 2 replaced the 30 with -1, the same value a new item
    // has.
    EXPECT_EQ(item.GetDurability(), -1);
    // The durability the server sends after generation stands.
    item.SetDurability(45);
    EXPECT_EQ(item.GetDurability(), 45);
}

}  // namespace
