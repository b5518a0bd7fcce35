// The magic-attribute describer: each placeholder kind with its value digit and sign, the
// texts around and after placeholders, ids outside the table, a placeholder cut short by the
// end of its template, and the missing data hub.

#include "core/MagicAttribDef.h"
#include "items/MagicDesc.h"
#include "platform/Log.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using platform::LogCapture;
using namespace testsupport;

namespace {

class MagicDescText : public ::testing::Test {
protected:
    // One template as row 0 of the table; a second row that is plain text.
    std::string Desc(const std::string& strTemplate, int32_t v0 = 0, int32_t v1 = 0, int32_t v2 = 0) {
        w.data->m_stMagicDescData.aStMemberMagicDescData = {{"a", strTemplate}, {"b", "plain"}};
        return w.shell->m_mdMagicDesc.GetDesc({0, {v0, v1, v2}});
    }
    ItemWorld w;
};

TEST_F(MagicDescText, PlaceholdersByKindValueAndSign) {
    struct Case {
        std::string strTemplate;
        int32_t v0, v1, v2;
        std::string want;
    };
    const Case cases[] = {
        // Numbers: the signed form puts "+" only before 1 and above, "-" before the rest.
        {"#d1+", -5, 0, 0, "-5"},
        {"#d1+", 0, 0, 0, "-0"},
        {"#d1+", 7, 0, 0, "+7"},
        {"#d1+", INT32_MIN, 0, 0, "-2147483648"},
        {"#d1+", INT32_MAX, 0, 0, "+2147483647"},
        {"#d1-", -5, 0, 0, "-5"},
        {"#d1 ", INT32_MIN, 0, 0, "-2147483648"},
        {"[#d2 ][#d3 ][#d1 ]", 1, 20, 300, "[20][300][1]"},
        // A value digit other than 1..3 takes the first value.
        {"[#d9 ][#d0 ][#dx ]", 4, 5, 6, "[4][4][4]"},
        // Series, resources and sexes, with their fall-backs.
        {"#s1 ", 3, 0, 0, "Ho\xb6 "},
        {"#s1.", 9, 0, 0, "V\xab "},
        {"#s2.", 0, 1, 0,
         "M\xe9"
         "c "},
        {"#s1.#s2.#s3.", 0, 2, 4, "Kim Thu\xfb Th\xe6 "},
        {"#s1.", -1, 0, 0, "V\xab "},
        {"#k1.#k2.#k3.", 0, 1, 2, "\xc4\xda\xc1\xa6\xc9\xfa\xc3\xfc\xcc\xe5\xc1\xa6"},
        {"#k1.#k1+", 3, 0, 0, "\xbd\xf0\xc7\xae\xbd\xf0\xc7\xae"},
        {"#k1.", 4, 0, 0, "\xc4\xda\xc1\xa6"},
        {"#k1.", -1, 0, 0, "\xc4\xda\xc1\xa6"},
        {"#x1.", 0, 0, 0, "Nam "},
        {"#x1.", 1, 0, 0, "N\xf7 "},
        {"#x1.", -1, 0, 0, "N\xf7 "},
        // Kinds that write nothing: "m" and any other character.
        {"a#m1.b", 5, 0, 0, "ab"},
        {"a#q1+b", 5, 0, 0, "ab"},
        {"a##d1+b", 5, 0, 0, "a+b"},
        // Texts around placeholders.
        {"Sinh l\xfd"
         "c t\xe8i \xae"
         "a #d1+ \xae"
         "i\xd3m",
         25, 0, 0,
         "Sinh l\xfd"
         "c t\xe8i \xae"
         "a +25 \xae"
         "i\xd3m"},
        {"T\xb5ng #d1+", 3, 0, 0, "T\xb5ng +3"},
        {"no placeholder", 1, 2, 3, "no placeholder"},
        {"", 1, 2, 3, ""},
        // A "#" with fewer than three characters after it ends the text, keeping what came
        // before.
        {"ab#d1", 5, 0, 0, "ab"},
        {"ab #d", 5, 0, 0, "ab "},
        {"#d1+ x#", 5, 0, 0, "+5 x"},
        {"#", 5, 0, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Desc(c.strTemplate, c.v0, c.v1, c.v2), c.want) << c.strTemplate;
}

TEST_F(MagicDescText, IdsOutsideTheTableGiveNothing) {
    w.data->m_stMagicDescData.aStMemberMagicDescData = {{"a", "first #d1+"}, {"b", "second"}};
    const MagicDesc& md = w.shell->m_mdMagicDesc;
    EXPECT_EQ(md.GetDesc({1, {}}), "second");
    for (int32_t nId : {-1, 2, INT32_MIN, INT32_MAX}) EXPECT_EQ(md.GetDesc({nId, {}}), "") << nId;

    std::string strOut = "kept";
    EXPECT_FALSE(md.AppendDesc({2, {}}, strOut));
    EXPECT_TRUE(md.AppendDesc({0, {4, 0, 0}}, strOut));
    EXPECT_EQ(strOut, "keptfirst +4");
}

TEST(MagicDescCreate, MissingDataHubLogsAndDescribesNothing) {
    struct Case {
        bool bObject, bComponent;
        const char* strLine;
    };
    for (const Case& c : {Case{false, false, "Loi MagicDesc Create goMainData == null"},
                          Case{true, false, "Loi MagicDesc Create m_scMainData == null"}}) {
        platform::World world;
        if (c.bObject) world.CreateObject("MainData")->SetTag("MainData");
        LogCapture log;
        MagicDesc md;
        md.Create();
        EXPECT_TRUE(log.Contains(c.strLine)) << c.strLine;
        EXPECT_EQ(md.GetDesc({0, {1, 2, 3}}), "");
    }
}

// The hub found later, once its object is active, serves the tooltips from then on.
TEST(MagicDescCreate, DataHubActiveOnlyAfterCreation) {
    platform::World world;
    platform::GameObject* go = world.CreateObject("MainData");
    go->SetTag("MainData");
    go->SetActive(false);
    MainData* data = go->AddComponent<MainData>();
    MagicDesc md;
    md.Create();
    EXPECT_EQ(md.GetDesc({0, {1, 0, 0}}), "");
    go->SetActive(true);
    data->m_stMagicDescData.aStMemberMagicDescData = {{"a", "#d1+"}};
    EXPECT_EQ(md.GetDesc({0, {1, 0, 0}}), "+1");
}

}  // namespace
