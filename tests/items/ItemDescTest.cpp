// The item tooltip: whole texts for a gold piece with its set, a pink piece, the durability
// lines, the lock and unlock lines, the requirement colours, the hidden attributes that count
// or not, and the name colour and series lines of each genre.

#include "items/ItemListWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace testsupport;
using platform::GameObject;

namespace {

// These tests compare the complete tooltip text that GetDesc writes for an item, colour tags and
// line breaks included. The fixture fills the description table with short patterns and gives the
// player known strength and sex, which makes every expected line predictable. Make builds an item
// in the shared ItemListWorld and sets its name and introduction, a test then adjusts level,
// version or equipment, and Desc returns the text for a given number of active hidden attributes.
// Anything that influences the text has to be set before Desc is called.
constexpr const char* kSeriesWood =
    "<color=#ffffffff> Thu\xe9"
    "c t\xddnh ng\xf2 h\xb5nh:</color> <color=#00ff78ff>M\xe9"
    "c </color>";
// The literal is broken after \xe9 because a hex escape swallows every hex digit that follows, and
// the next letter is a c. Joined together, the two would form one escape too large for a char.
constexpr const char* kSeriesFire =
    "<color=#ffffffff> Thu\xe9"
    "c t\xddnh ng\xf2 h\xb5nh:</color> <color=#ff5a00ff>Ho\xb6 </color>";

class ItemTooltip : public ::testing::Test {
protected:
    void SetUp() override {
        auto& rows = w.iw.data->m_stMagicDescData.aStMemberMagicDescData;
        // The rows are indexed directly by attribute kind, so the table must reach past the
        // highest kind given a pattern below. Kind 999, used in a later test, lies outside it and
        // yields no line.
        rows.resize(209);
        // A placeholder is four characters long, and the last one chooses the sign: "#d1+" prints
        // 3 as +3, while "#d1 " prints 9 as plain 9 and consumes the blank.
        rows[magic_armordefense_v].strDesc = "Defend #d1+";
        rows[magic_lifemax_v].strDesc = "Life #d1 ";
        rows[magic_fireres_p].strDesc = "Fire #d1+%";
        rows[magic_requirestr].strDesc = "Str #d1 ";
        rows[magic_requiresex].strDesc = "Sex #x1 ";
        rows[magic_requiremenpai].strDesc = "Sect #d1 ";
        // An empty pattern makes an attribute that is present on the item but adds no line.
        rows[magic_weapondamagemin_v].strDesc = "";
        // Strength 10 meets a requirement of 10 and fails one of 11, and sex 0 fails a requirement
        // of 1. Unmet requirements are drawn in red.
        w.player().m_nCurStrength = 10;
        w.npc->m_nSex = 0;
    }
    Item* Make(const ST_ItemSpec& spec, const char* strName, const char* strIntro = "Intro") {
        Item* item = w.Make(spec);
        // The extra 1 copies the terminating zero too, so the stored array can be read as a C
        // string.
        item->m_kcaCommonAttrib.szItemName.assign(strName, strName + std::char_traits<char>::length(strName) + 1);
        item->m_kcaCommonAttrib.szIntro.assign(strIntro, strIntro + std::char_traits<char>::length(strIntro) + 1);
        return item;
    }
    static std::string Desc(const Item& item, int32_t nActive = 0) {
        std::string s;
        item.GetDesc(s, nActive);
        return s;
    }
    ItemListWorld w;
};

TEST_F(ItemTooltip, AGoldPieceWithItsSet) {
    w.GoldSet(1, {{equip_ring, 4}, {equip_amulet, 4}});
    Item* ring = Make(
        {.nDetail = equip_ring,
         .nSeries = series_wood,
         .nDur = 45,
         .nParticular = 4,
         .aBase = {{magic_durability_v, {50, 0, 0}}, {magic_armordefense_v, {3, 0, 0}}},
         .aMagic = {{magic_armordefense_v, {5, 0, 0}}, {magic_fireres_p, {7, 0, 0}}, {}, {magic_lifemax_v, {9, 0, 0}}},
         .aReq = {{magic_requirestr, {10, 0, 0}}, {magic_requiresex, {1, 0, 0}}},
         .nItemType = 1,
         .nItemGroup = 1},
        "Nh\xe9"
        "n");
    // The two levels differ so that the title shows which one is used: a gold piece prints
    // m_nItemLevel, here 7, and not 3.
    ring->m_kcaCommonAttrib.nLevel = 3;
    ring->m_nItemLevel = 7;
    // The ring must be worn before the text is built, because the set lines depend on it: the worn
    // ring is bright green and the missing amulet dark green.
    ASSERT_TRUE(w.list().Add(ring->gameObject(), pos_equip, itempart_ring1, 0));
    // The magic slots at odd positions are the hidden ones. With one active, slot 1 (Fire) is
    // bright yellow and slot 3 (Life) is dimmed; the empty slot 2 leaves no gap.
    EXPECT_EQ(Desc(*ring, 1),
              "<color=#ffff00ff> Nh\xe9"
              "n [C\xcap 7] </color>\n" +
                  std::string(kSeriesWood) +
                  "\n<color=#ffffffff> Intro </color>"
                  "\n<color=#ffffffff> \xa7\xe9 b\xd2n s\xf6 d\xf4ng: 45 /50 </color>"
                  "\n Defend +3 "
                  "\n<color=#ffffffff> Str 10 </color>"
                  "\n<color=#ff0000ff> Sex N\xf7  </color>"
                  "\n<color=#ffff00ff> Defend +5 </color>"
                  "\n<color=#ffff00ff> Fire +7% </color>"
                  "\n<color=#646400ff> Life 9 </color>"
                  "\n"
                  "\n<color=#00ff00ff> vang3 </color>"
                  "\n<color=#006400ff> vang4 </color>");
}

TEST_F(ItemTooltip, APinkPieceBrokenAndIndestructible) {
    struct Case {
        int32_t nItemType, nLevel, nDur;
        std::string want;
    };
    // A pink title shows levels above 10 reduced by 10, so 13 becomes 3 while 10 stays 10; the
    // ordinary item in the last case prints 13 unchanged. Durability 0 and -1 each replace the
    // count with a line of their own, and the attribute in slot 2 appears only with -1.
    const Case cases[] = {
        {2, 13, 0,
         "<color=#ff00ffff> Hoa [C\xcap 3] </color>\n<color=#ffffffff> Intro </color>\n<color=#ff0000ff> Trang b\xde "
         "\xae\xb7 h\xe1ng, kh\xabng th\xd3 \xf6 d\xf4ng </color>\n<color=#ff00ffff> Defend +1 </color>"},
        {2, 0, -1,
         "<color=#ff00ffff> Hoa [C\xcap 0] </color>\n<color=#ffffffff> Intro </color>\n<color=#ffff00ff> Kh\xabng "
         "th\xd3 b\xde ph\xb8 hu\xfb </color>\n<color=#ff00ffff> Defend +1 </color>\n<color=#ff00ffff> Kh\xabng th\xd3 "
         "b\xde ph\xb8 hu\xfb </color>"},
        {2, 10, 45,
         "<color=#ff00ffff> Hoa [C\xcap 10] </color>\n<color=#ffffffff> Intro </color>\n<color=#ffffffff> \xa7\xe9 "
         "b\xd2n s\xf6 d\xf4ng: 45 /60 </color>\n<color=#ff00ffff> Defend +1 </color>"},
        {0, 13, 45,
         "<color=#6464ffff> Hoa [C\xcap 13] </color>\n<color=#ffffffff> Intro </color>\n<color=#ffffffff> \xa7\xe9 "
         "b\xd2n s\xf6 d\xf4ng: 45 /60 </color>\n<color=#6464ffff> Defend +1 </color>"},
    };
    for (const Case& c : cases) {
        Item* item = Make({.nDetail = equip_helm,
                           .nSeries = -1,
                           .nDur = c.nDur,
                           .aBase = {{magic_durability_v, {60, 0, 0}}},
                           .aMagic = {{magic_armordefense_v, {1, 0, 0}}, {}, {magic_indestructible_b, {1, 0, 0}}},
                           .nItemType = c.nItemType},
                          "Hoa");
        item->m_kcaCommonAttrib.nLevel = c.nLevel;
        EXPECT_EQ(Desc(*item), c.want) << c.nItemType << " " << c.nLevel << " " << c.nDur;
    }
}

// The version doubles as lock state and release time. Below 2 there is no line, 2 gives a fixed
// line, and from 3 upwards the value less 3 is a number of minutes printed as hour:minute
// day-month, with days counted from 0 and months from 1.
TEST_F(ItemTooltip, LockAndUnlockLines) {
    struct Case {
        int32_t nVersion;
        std::string want;
    };
    // 2 * 1440 + 5 * 60 + 7 minutes print as 5:7 2-1. 44643 less 3 is 31 full days, so the month
    // turns to 2, while one minute earlier is still 23:59 30-1. After 365 days the month stops at
    // 13 and only the day keeps growing, as in 40-13.
    const Case cases[] = {
        {0, ""},
        {1, ""},
        {-5, ""},
        {2, "\n Tr\xb9ng b\xde \xae\xb7 \xae\xddnh b\xb6o hi\xd3m "},
        {3, "\n Th\xb8o: 0:0 0-1 "},
        {3 + 2 * 1440 + 5 * 60 + 7, "\n Th\xb8o: 5:7 2-1 "},
        {44643, "\n Th\xb8o: 0:0 0-2 "},
        {44642, "\n Th\xb8o: 23:59 30-1 "},
        {525603, "\n Th\xb8o: 0:0 0-13 "},
        {525603 + 40 * 1440, "\n Th\xb8o: 0:0 40-13 "},
    };
    for (const Case& c : cases) {
        // Series 9 is none of the known ones, so no series line gets between the title and the
        // introduction.
        Item* item = Make({.nDetail = equip_boots, .nSeries = 9}, "Giay");
        item->m_kgpGeneratorParam.nVersion = c.nVersion;
        EXPECT_EQ(Desc(*item), "<color=#ffffffff> Giay [C\xcap 0] </color>\n<color=#ffffffff> Intro </color>" + c.want)
            << c.nVersion;
    }
    // Other genres show no lock line.
    Item* potion = Make({.nGenre = item_medicine}, "Thuoc");
    potion->m_kgpGeneratorParam.nVersion = 2;
    EXPECT_EQ(Desc(*potion), "<color=#ffffffff> Thuoc </color>\n<color=#ffffffff> Intro </color>");
}

TEST_F(ItemTooltip, HiddenAttributesThatCountAndRequirementsByKind) {
    // Slots 1 and 3 carry the hidden Defend lines. The others are there to be passed over or to
    // show a text of their own: slot 0 and the empty pattern in slot 5 print nothing.
    Item* item = Make({.nDetail = equip_belt,
                       .nSeries = -1,
                       .aMagic = {{magic_addskilllevel_v, {1, 0, 0}},
                                  {magic_armordefense_v, {1, 0, 0}},
                                  {magic_addallskillslevel_v, {5, 0, 0}},
                                  {magic_armordefense_v, {2, 0, 0}},
                                  {magic_itempinknomagic, {0, 0, 0}},
                                  {magic_weapondamagemin_v, {2, 0, 0}}},
                       .aReq = {{magic_requiremenpai, {4, 0, 0}}, {}, {magic_requirestr, {11, 0, 0}}, {999, {}}}},
                      "Dai");
    // Only two of the four requirement entries appear: the empty one and the unknown kind 999 are
    // skipped without ending the list.
    const std::string head =
        "<color=#6464ffff> Dai [C\xcap 0] </color>\n<color=#ffffffff> Intro </color>"
        "\n<color=#ffffffff> Sect 4 </color>\n<color=#ff0000ff> Str 11 </color>";
    // The fixture sets no pattern for this attribute, so the wording comes from the tooltip code
    // itself, with the value 5 filled in.
    const std::string skills = "K\xfc n\xa8ng v\xe8n c\xe3: +5 C\xcap";
    struct Case {
        int32_t nActive;
        const char *strFirst, *strSecond;
    };
    // The active count lights hidden attributes in slot order: 1 lights Defend +1, 2 lights both,
    // and 3 changes nothing more. The attributes in even slots stay coloured even at 0.
    for (const Case& c :
         {Case{0, "<color=#787878ff> ", "<color=#787878ff> "}, Case{1, "<color=#6464ffff> ", "<color=#787878ff> "},
          Case{2, "<color=#6464ffff> ", "<color=#6464ffff> "}, Case{3, "<color=#6464ffff> ", "<color=#6464ffff> "}})
        EXPECT_EQ(Desc(*item, c.nActive),
                  head + "\n" + c.strFirst + "Defend +1 </color>\n<color=#6464ffff> " + skills + " </color>\n" +
                      c.strSecond +
                      "Defend +2 </color>\n<color=#6464ffff> <color=#ffff00ff>Cha kh\xb6m n\xb9m</color> </color>")
            << c.nActive;
}

TEST_F(ItemTooltip, NameColoursAndSeriesLinesByGenre) {
    struct Case {
        int32_t nGenre, nLevel, nSeries;
        std::string want;
    };
    // The place of the series line depends on the genre: before the introduction for equipment,
    // after it for a task item, and there only at level 2 and not at 1. The last five genres have
    // no colour of their own, so their title carries just the closing tag.
    const Case cases[] = {
        {item_equip, 4, series_fire,
         "<color=#ffffffff> X [C\xcap 4] </color>\n" + std::string(kSeriesFire) + "\n<color=#ffffffff> Intro </color>"},
        {item_medicine, 4, series_fire, "<color=#ffffffff> X </color>\n<color=#ffffffff> Intro </color>"},
        {item_task, 2, series_fire,
         "<color=#ffff00ff> X </color>\n<color=#ffffffff> Intro </color>\n" + std::string(kSeriesFire)},
        {item_task, 1, series_fire, "<color=#ffff00ff> X </color>\n<color=#ffffffff> Intro </color>"},
        {item_mine, 1, series_fire, " X </color>\n<color=#ffffffff> Intro </color>"},
        {item_materials, 1, series_fire, " X </color>\n<color=#ffffffff> Intro </color>"},
        {item_townportal, 1, series_fire, " X </color>\n<color=#ffffffff> Intro </color>"},
        {7, 1, series_fire, " X </color>\n<color=#ffffffff> Intro </color>"},
        {-1, 1, series_fire, " X </color>\n<color=#ffffffff> Intro </color>"},
    };
    for (const Case& c : cases) {
        Item* item = Make({.nGenre = c.nGenre, .nSeries = c.nSeries}, "X");
        item->m_kcaCommonAttrib.nLevel = c.nLevel;
        EXPECT_EQ(Desc(*item), c.want) << c.nGenre;
    }
    // An equipment item with a first magic attribute is blue; empty texts add nothing.
    Item* magic = Make({.nSeries = -1, .aMagic = {{magic_weapondamagemin_v, {1, 0, 0}}}}, "", "");
    // The attribute's pattern is empty, so it adds no line, yet its presence alone turns the title
    // from white to blue.
    EXPECT_EQ(Desc(*magic), "<color=#6464ffff>  [C\xcap 0] </color>\n<color=#ffffffff>  </color>");
}

// The blank line that separates the set from the rest is written before the pieces are listed, so
// it remains even when group 77 has none.
TEST_F(ItemTooltip, AGoldGroupTheGeneratorLacksShowsOnlyTheEmptyLine) {
    Item* item = Make({.nSeries = -1, .nItemType = 1, .nItemGroup = 77}, "G");
    item->m_nItemLevel = 2;
    EXPECT_EQ(Desc(*item), "<color=#ffff00ff> G [C\xcap 2] </color>\n<color=#ffffffff> Intro </color>\n");
}

}  // namespace
