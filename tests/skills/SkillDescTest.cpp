// The skill tooltip: golden texts of the header, level line, limits and next level, and of
// each section of a level's details.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/MagicAttribDef.h"
#include "skills/Skill.h"
#include "world/CharacterSkillWorld.h"
#include "world/MainPlayer.h"

using testsupport::CharacterSkillWorld;
using testsupport::SkillRowOf;
using Row = MainDataDef::ST_MemberSkillsData;
using Level = MainDataDef::ST_MemberChildDataByLevel;
using SD = SkillDef;

namespace {

constexpr int32_t kPlain = 1;  // levels 1..3: cost 10 + level mana, cool-down 36
constexpr int32_t kPhysical = 2;
constexpr int32_t kHorse2 = 3;
constexpr int32_t kHorse3 = 4;
constexpr int32_t kWeapon7 = 5;
constexpr int32_t kWeapon9 = 6;
constexpr int32_t kEvents = 7;  // fly 8 and vanish 9 at the level's event level
constexpr int32_t kFly = 8;
constexpr int32_t kVanish = 9;
constexpr int32_t kMelee = 10;
constexpr int32_t kPairs = 11;  // adds to kMelee and to kPlain
constexpr int32_t kDamage = 12;  // 179 and 177 damage entries
constexpr int32_t kLevelled = 13;  // levels 1..7, event skill level = level, flies kLate
constexpr int32_t kLate = 14;  // level 6 only
constexpr int32_t kDescribed = 15;  // levels 1..2: immediate, damage and state attributes, flies kSpark
constexpr int32_t kSpark = 16;
constexpr int32_t kWard = 17;  // levels 1..3, the buff of kDescribed

MainDataDef::ST_MemberSkillsData LateRow() {
    MainDataDef::ST_MemberSkillsData late = SkillRowOf(
        kLate, SD::SKILL_SS_Missles,
        [](MainDataDef::ST_MemberSkillsData& r, MainDataDef::ST_MemberChildDataByLevel&) { r.strName = "Late"; }, 7);
    // Levels are filled from 1 up, so index 5 of the seven is level 6. Dropping the others means a
    // lookup at level 5 or 7 finds no record, which the event test relies on.
    late.aStMemberChildDataByLevel = {late.aStMemberChildDataByLevel[5]};
    return late;
}

// The callback edits the row together with one level record at a time, so a value built from
// nLevel differs between the levels of one skill. A row that sets no name is expected to show as
// "skill" and its id, such as skill3.
std::vector<Row> DescTable() {
    return {
        SkillRowOf(
            kPlain, SD::SKILL_SS_Missles,
            [](Row& r, Level& l) {
                r.strName = "Plain";
                r.strSkillDesc = "Hits";
                l.nCost = 10 + l.nLevel;
                // Cool-downs are stored in steps, 18 to the second, so these 36 steps are the 2
                // seconds that PlainDetails expects.
                l.nMinTimePerCast = 36;
            },
            3),
        SkillRowOf(
            kPhysical, SD::SKILL_SS_Missles,
            [](Row& r, Level&) {
                r.strName = "Fist";
                r.nIsPhysical = 1;
            },
            2),
        SkillRowOf(
            kHorse2, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nHorseLimited = 2; }, 2),
        SkillRowOf(
            kHorse3, SD::SKILL_SS_Missles,
            [](Row& r, Level&) {
                // The row has a second level, so a next-level part would be possible. The expected
                // text still ends after the weapon line, whereas the row with horse limit 2 goes
                // on to the next-level heading.
                r.nHorseLimited = 3;
                r.nEquiptLimited = 0;
            },
            2),
        SkillRowOf(kWeapon7, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nEquiptLimited = 7; }),
        SkillRowOf(kWeapon9, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nEquiptLimited = 9; }),
        SkillRowOf(kEvents, SD::SKILL_SS_Missles,
                   [](Row& r, Level& l) {
                       r.nFlySkillId = kFly;
                       r.nVanishedSkillId = kVanish;
                       r.nStartSkillId = 600;  // not a skill id: takes no number
                       l.nEventSkillLevel = 1;
                   }),
        SkillRowOf(kFly, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.strName = "Fly"; }),
        SkillRowOf(kVanish, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.strName = "End"; }),
        SkillRowOf(kMelee, SD::SKILL_SS_Melee, [](Row& r, Level&) { r.strName = "Blade"; }),
        SkillRowOf(kPairs, SD::SKILL_SS_Missles,
                   [](Row&, Level& l) {
                       // Each pair is a skill id and the percentage added to that skill. The melee
                       // skill comes first, so the test also shows that a pair without a line does
                       // not stop the pairs after it.
                       l.aMasdcdAddSkillsDame = {{kMelee, 10}, {kPlain, 15}};
                   }),
        SkillRowOf(kDamage, SD::SKILL_SS_Missles,
                   [](Row&, Level& l) {
                       // The first entry is a 30% chance and 90 steps, shown as 90 / 18 = 5
                       // seconds. The second has 200 as the full amount of practice, so a task
                       // value of 50 reads 25%.
                       l.aMmacdDamageAttribs = {{magic_nstatus_p, 30, 90, 0}, {magic_skilllevelexp, 200, 0, 192}};
                   }),
        SkillRowOf(
            kLevelled, SD::SKILL_SS_Missles,
            [](Row& r, Level& l) {
                r.nFlySkillId = kLate;
                l.nEventSkillLevel = l.nLevel;
            },
            7),
        LateRow(),
        SkillRowOf(
            kDescribed, SD::SKILL_SS_Missles,
            [](Row& r, Level& l) {
                r.strName = "Described";
                r.strSkillDesc = "Burns";
                r.nFlySkillId = kSpark;
                // Fixed at 1 for both levels, so the lines of Spark are the same in the current
                // and in the next-level part.
                l.nEventSkillLevel = 1;
                // 203, 205 and 206 lie past the attribute table.
                l.aMmacdImmediateAttribs = {{magic_life_v, 50 * l.nLevel, 0, 0}, {magic_damagereturnresist_p, 1, 2, 3}};
                l.aMmacdDamageAttribs = {{magic_firedamage_v, 10 * l.nLevel, 20 * l.nLevel, 0},
                                         {magic_nstatus_p, 36, 54, 0},
                                         {magic_addallskillslevel_v, 1, 0, 0}};
                // Only the resistance depends on the level. The manashieldex entry and the entry
                // with id 0 together leave a single blank line in the expected text. The 36 steps
                // show as 2 seconds, and the last entry names the buff whose own state lines
                // follow.
                l.aMmacdStateAttribs = {{magic_fireres_p, 5 * l.nLevel, 0, series_fire},
                                        {magic_manashieldex_v, 9, 0, 0},
                                        {0, 1, 1, 1},
                                        {magic_timecastskilleffec_v, 36, 0, 0},
                                        {magic_doskillbuff1, kWard, 3, 0}};
            },
            2),
        SkillRowOf(kSpark, SD::SKILL_SS_Missles,
                   [](Row& r, Level& l) {
                       r.strName = "Spark";
                       // The series entry is expected to add no line at all, not even a blank one,
                       // so only the cold damage shows under the event skill.
                       l.aMmacdDamageAttribs = {{magic_seriesdame, 2, 0, 0}, {magic_colddamage_v, 7, 8, 0}};
                   }),
        SkillRowOf(
            kWard, SD::SKILL_SS_Missles,
            [](Row& r, Level& l) {
                r.strName = "Ward";
                l.aMmacdStateAttribs = {{magic_physicsres_p, 4 * l.nLevel, 0, 0}, {magic_itempinknomagic, 1, 0, 0}};
            },
            3),
    };
}

// Holds a world loaded with the table above and one character of its own. The helpers return the
// text that GetDesc or GetDescAboutLevel wrote, so a test compares whole strings and catches a
// stray blank or line break.
class Desc : public ::testing::Test {
protected:
    Desc() : w(DescTable()) { owner = w.AddOwn(500, 500); }

    // GetDesc finds the skill by the id passed in, not by the object it is called on, so the
    // kPlain object can describe every row. The string starts non-empty so that an expected ""
    // proves that the text was cleared.
    std::string Of(int32_t id, uint32_t level, uint32_t cur, bool next = true) {
        std::string s = "untouched";
        w.SkillAt(kPlain)->GetDesc(static_cast<uint32_t>(id), level, cur, s, owner->gameObject(), next);
        return s;
    }
    // Asks for the details alone, without header, level line or limits. Unlike Of, it goes through
    // the skill object of the wanted id and level, so that record has to exist.
    std::string Details(int32_t id, int32_t level = 1) {
        std::string s;
        w.SkillAt(id, level)->GetDescAboutLevel(s, static_cast<uint32_t>(level), owner->gameObject());
        return s;
    }
    // The world owner's describer reads these templates by attribute id; the table ends
    // before id 200, and the ids not given have an empty template.
    void DescribeAttribs(const std::vector<std::pair<int32_t, std::string>>& templates) {
        auto& rows = w.bench.data->m_stMagicDescData.aStMemberMagicDescData;
        // A fresh table of 200 empty rows drops templates set earlier. The ids given index it
        // directly, so each must lie from 0 to 199.
        rows.assign(200, {});
        for (const auto& [nId, strDesc] : templates) rows[static_cast<size_t>(nId)].strDesc = strDesc;
    }
    // An empty description still leaves its line, made of the two blanks around it, so skills
    // without one keep the same layout.
    static std::string Header(const std::string& name, const std::string& desc = "") {
        return "<color=#ffff00ff> " + name + " </color>\n " + desc + " \n\n";
    }

    CharacterSkillWorld w;
    Npc* owner = nullptr;
};

// The text is in a single-byte encoding, so each letter outside ASCII is written as a hex escape
// and must stay byte for byte as it is. Saving it as UTF-8 characters would break every
// comparison.
const std::string kNext = "\n<color=#ff0000ff> \xa7\xbcng c\xcap k\xd5 ti\xd5p </color>\n";
const std::string kLevelLine0 = " \xa7\xbcng c\xcap hi\xd6n th\xeai: 0 \n\n";
// Literals are split after an escape wherever the next letter is a hex digit. Joined, "\xf9" and
// "c" would be read as one longer escape, since a hex escape takes all the hex digits that follow
// it.
std::string PlainDetails(int level) {
    return " Ti\xaau hao n\xe9i l\xf9"
           "c: " +
           std::to_string(10 + level) +
           " \n Th\xeai gian ph\xf4"
           "c h\xe5i chi\xaau th\xf8"
           "c: 2 gi\xa9y \n";
}

}  // namespace

// Level is what the character has learnt and cur is what applies with item bonuses. Details are
// written for cur, and the next-level part describes the level after it, if there is one and the
// caller asked for it.
TEST_F(Desc, TheWholeTextByLevelsAndLimits) {
    struct Case {
        const char* name;
        int32_t id;
        uint32_t level, cur;
        bool next;
        std::string want;
    };
    // With level 1 and cur 3 the level line reads 3 (1+2). Level 3 is the last of kPlain, so no
    // next part follows. At level 0 there are no current details and the next part describes level
    // 1. A physical skill ends after its header, without even a level line.
    const Case cases[] = {
        {"listed at level 0", kPlain, 0, 0, true, Header("Plain", "Hits") + kLevelLine0 + kNext + PlainDetails(1)},
        {"listed, no next asked", kPlain, 0, 0, false, Header("Plain", "Hits") + kLevelLine0},
        {"learnt at 2 of 3", kPlain, 2, 2, true,
         Header("Plain", "Hits") + " \xa7\xbcng c\xcap hi\xd6n th\xeai: 2 \n\n" + PlainDetails(2) + kNext +
             PlainDetails(3)},
        {"raised by items", kPlain, 1, 3, true,
         Header("Plain", "Hits") + "<color=#6464ffff> \xa7\xbcng c\xcap hi\xd6n th\xeai: 3 (1+2) </color>\n\n" +
             PlainDetails(3)},
        {"physical", kPhysical, 1, 1, true, Header("Fist")},
        {"horse limit 2", kHorse2, 1, 1, true,
         Header("skill3") + " \xa7\xbcng c\xcap hi\xd6n th\xeai: 1 \n\n" + "\n\n" + kNext},
        {"horse limit 3 ends after the weapon", kHorse3, 1, 1, true,
         Header("skill4") + " \xa7\xbcng c\xcap hi\xd6n th\xeai: 1 \n\n" +
             "\n H\xb9n ch\xd5 v\xf2 kh\xdd : <color=#00ff78ff>Tr\xad\xeang Ki\xd5m \n </color>"},
        {"weapon 7 writes nothing", kWeapon7, 1, 1, true,
         Header("skill5") + " \xa7\xbcng c\xcap hi\xd6n th\xeai: 1 \n\n"},
        {"weapon 9", kWeapon9, 1, 1, true,
         Header("skill6") + " \xa7\xbcng c\xcap hi\xd6n th\xeai: 1 \n\n" +
             "\n H\xb9n ch\xd5 v\xf2 kh\xdd : <color=#00ff78ff>Tay Kh\xabng \n </color>"},
        {"no record at that level", kPlain, 7, 7, true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Of(c.id, c.level, c.cur, c.next), c.want) << c.name;

    // The owner check comes before the text is cleared. A missing owner therefore keeps the
    // caller's string, while a missing level record empties it.
    std::string s = "kept";
    w.SkillAt(kPlain)->GetDesc(kPlain, 1, 1, s, nullptr, true);
    EXPECT_EQ(s, "kept") << "no owner leaves the text alone";
}

// Steps are divided by 18 and rounded down: 35 steps still show 1 second. At 17 steps the result
// is 0, and the line is left out instead of showing a zero.
TEST_F(Desc, CoolDownsInWholeSeconds) {
    struct Case {
        int32_t steps;
        std::string want;
    };
    // Each duration gets an id of its own, starting at 101, clear of the ids in the table.
    int32_t id = 100;
    for (const Case& c : {Case{17, ""}, Case{18, "1"}, Case{35, "1"}, Case{36, "2"}}) {
        w.LoadSkills({SkillRowOf(++id, SD::SKILL_SS_Missles, [&c](Row&, Level& l) {
            l.nMinTimePerCast = c.steps;
            l.nMinTimePerCastHorse = c.steps;
        })});
        // The cool-down on foot and the one on horseback are separate lines with the same number
        // here. Only the first begins with a blank, so the two cannot be built from one prefix.
        const std::string want = c.want.empty() ? ""
                                                : " Th\xeai gian ph\xf4"
                                                  "c h\xe5i chi\xaau th\xf8"
                                                  "c: " +
                                                      c.want + " gi\xa9y \n" +
                                                      "Th\xeai gian ph\xf4"
                                                      "c h\xe5i chi\xaau th\xf8"
                                                      "c tr\xaan ng\xf9"
                                                      "a: " +
                                                      c.want + " gi\xa9y \n";
        EXPECT_EQ(Details(id), want) << c.steps;
    }
}

TEST_F(Desc, SpecialDamageLinesAndPractice) {
    const std::string status =
        " X\xb8"
        "c su\xcat 30% lo\xb9i b\xe1 tr\xb9ng th\xb8i kh\xabng t\xe8t cho b\xb6n th\xa9n v\xb5 \xae\xe5ng \xae\xe9i. "
        "Duy tr\xd7 k\xd0o d\xb5i 5 gi\xa9y \n";
    // Each damage entry is also described in turn; the describer knows none of these here.
    const std::string described = "  \n  \n";
    // The special lines come first, in entry order, and the described lines of both entries
    // follow. An entry without a template still gives two blanks and a line break.
    EXPECT_EQ(Details(kDamage), status + " Luy\xd6n t\xcbp k\xfc n\xa8ng: 0% \n" + described);
    // Practice is read from the player when the text is made: 50 of 200 gives 25% with no reload
    // of the skill.
    w.bench.player->m_nTask192 = 50;
    EXPECT_EQ(Details(kDamage), status + " Luy\xd6n t\xcbp k\xfc n\xa8ng: 25% \n" + described);
}

TEST_F(Desc, EventSkillsAndAddedDamage) {
    // Numbers begin at 2 for the first event skill. Fly takes 2 and vanish takes 3, and the start
    // id 600 leaves no gap between them.
    EXPECT_EQ(Details(kEvents), std::string("\n Th\xf8"
                                            "c th\xf8 2: <color=#6464ffff>Fly </color>\n") +
                                    "\n Th\xf8"
                                    "c th\xf8 3: <color=#6464ffff>End </color>\n");
    EXPECT_EQ(Details(kPairs), "\n K\xfc n\xa8ng Plain : +15% \n") << "the melee skill's pair has no line";

    // At level 5 the next level shows the event skill of level 6: the fly skill has only
    // that level, so the current level's event takes its number and writes nothing.
    const std::string event =
        "\n Th\xf8"
        "c th\xf8 2: <color=#6464ffff>Late </color>\n";
    const std::string text = Of(kLevelled, 5, 5);
    EXPECT_EQ(text.substr(text.find(kNext)), kNext + event) << text;
    // The first match of the event line must sit right behind the next-level heading. Were one
    // written in the current level's part, the search would find it earlier.
    EXPECT_EQ(text.find(event), text.find(kNext) + kNext.size());
}

TEST_F(Desc, AttributeLinesInTheDescribersWords) {
    // In these templates #d1 and #d2 are replaced by the attribute's first and second value. The
    // character behind the digit belongs to the mark: a plus asks for a sign, as in +50, and a
    // blank gives the plain number, so "#d1 %" becomes 36%. #s3 gives the name of the series held
    // in the third value.
    DescribeAttribs({
        {magic_life_v, "Life #d1+"},
        {magic_firedamage_v, "Fire #d1+ to #d2+"},
        {magic_nstatus_p, "Cure #d1 % for #d2 "},
        {magic_fireres_p, "#s3 resist #d1+%"},
        {magic_colddamage_v, "Cold #d1+ to #d2+"},
        {magic_physicsres_p, "Guard #d1+%"},
        // Ids with lines of their own, and the series damage of an event skill, never read
        // their template.
        {magic_timecastskilleffec_v, "not shown"},
        {magic_seriesdame, "not shown"},
    });
    // The buff entry carries a 3, but the text uses the level its owner has learnt. Level 2
    // therefore shows as 2, with 4 * 2 = 8 for the guard line.
    CharacterSkillWorld::Learn(owner, kWard, 2);

    const std::string unknown = "  \n";
    // Builds the details of either level, since only the life, fire and resistance numbers change.
    // The status attribute appears twice: in its own sentence, where 54 steps are 3 seconds, and
    // again through its template with the raw 54.
    const auto details = [&unknown](int32_t level) {
        return std::string(
                   " X\xb8"
                   "c su\xcat 36% lo\xb9i b\xe1 tr\xb9ng th\xb8i kh\xabng t\xe8t cho b\xb6n th\xa9n v\xb5 "
                   "\xae\xe5ng \xae\xe9i. Duy tr\xd7 k\xd0o d\xb5i 3 gi\xa9y \n") +
               // immediate
               " Life +" + std::to_string(50 * level) + " \n" + unknown +
               // damage
               " Fire +" + std::to_string(10 * level) + " to +" + std::to_string(20 * level) + " \n" +
               " Cure 36% for 54 \n" + unknown +
               // state, then the buff at the owner's level 2 with its own state lines
               " Ho\xb6 resist +" + std::to_string(5 * level) + "% \n" + unknown +
               " Th\xeai gian ph\xf4"
               "c h\xe5i chi\xaau th\xf8"
               "c: 2 gi\xa9y \n" +
               "<color=#6464ffff> Ward [2 C\xcap] </color>\n" + " Guard +8% \n" + unknown +
               // the fly event's damage
               "\n Th\xf8"
               "c th\xf8 2: <color=#6464ffff>Spark </color>\n" +
               " Cold +7 to +8 \n";
    };
    EXPECT_EQ(Of(kDescribed, 1, 1), Header("Described", "Burns") + " \xa7\xbcng c\xcap hi\xd6n th\xeai: 1 \n\n" +
                                        details(1) + kNext + details(2));
}
