/*
 * Binds JSON text to a struct that mixes numbers, text, arrays and nested objects, and checks the
 * values and error messages that result. BindText parses the text into a document and then binds
 * its root to a Row; a failure in either step returns false with the message in the same error
 * string. The Fields templates pair each member with its JSON key, which is how the binder learns
 * what to fill.
 */
#include "platform/json/JsonBinder.h"

#include <gtest/gtest.h>

#include "platform/json/JsonDocument.h"

using platform::json::JsonBinder;
using platform::json::JsonDocument;

namespace {

struct Inner {
    int32_t n = 0;
    template <class V> void Fields(V& v) { v("n", n); }
};

struct Row {
    int32_t nInt = 0;
    uint32_t uValue = 0;
    float fValue = 0;
    std::string strText;
    std::vector<int32_t> aInts;
    std::vector<Inner> aInner;
    Inner stInner;
    // The binder passes a visitor that is called once per member. The key given here is both the
    // name looked up in the JSON and the name shown in errors, as in "nInt: out of range".
    template <class V> void Fields(V& v) {
        v("nInt", nInt);
        v("uValue", uValue);
        v("fValue", fValue);
        v("strText", strText);
        v("aInts", aInts);
        v("aInner", aInner);
        v("stInner", stInner);
    }
};

// The document ends with this call, so the row must own what it receives, as its string and
// vectors do.
bool BindText(std::string_view text, Row& row, std::string& error) {
    JsonDocument doc;
    if (!doc.Parse(text, error)) return false;
    return JsonBinder::Bind(doc.Root(), row, error);
}

}  // namespace

TEST(JsonBinder, FillsByNameKeepsAbsentIgnoresUnknown) {
    Row row;
    std::string error;
    // The null for nInt and the missing n in the second aInner element both leave the default 0,
    // and the nested value under zzz is skipped.
    ASSERT_TRUE(BindText(R"({"uValue":7,"zzz":[1,{"a":2}],"strText":"hi","aInner":[{"n":3},{"x":1}],
                           "stInner":{"n":-4},"fValue":0.5,"aInts":[1,-2],"nInt":null})",
                         row, error))
        << error;
    EXPECT_EQ(row.nInt, 0);
    EXPECT_EQ(row.uValue, 7u);
    EXPECT_FLOAT_EQ(row.fValue, 0.5f);
    EXPECT_EQ(row.strText, "hi");
    EXPECT_EQ(row.aInts, (std::vector<int32_t>{1, -2}));
    ASSERT_EQ(row.aInner.size(), 2u);
    EXPECT_EQ(row.aInner[0].n, 3);
    EXPECT_EQ(row.aInner[1].n, 0);
    EXPECT_EQ(row.stInner.n, -4);
}

TEST(JsonBinder, NumbersOutsideTheirFieldFailInsteadOfWrapping) {
    struct Case {
        const char* json;
        bool ok;
        const char* error;
    };
    // Pairs sit on both sides of each limit: 2147483647 fits nInt and 2147483648 does not. The
    // value 18446744073709551615 does not fit a signed 64-bit integer either. A whole number
    // written as 3.0 is accepted, while 1.5 is not. Errors inside arrays carry the full path, such
    // as aInner[1].n.
    const Case cases[] = {
        {R"({"nInt":2147483647})", true, ""},
        {R"({"nInt":-2147483648})", true, ""},
        {R"({"nInt":2147483648})", false, "nInt: out of range"},
        {R"({"nInt":-2147483649})", false, "nInt: out of range"},
        {R"({"nInt":18446744073709551615})", false, "nInt: out of range"},
        {R"({"nInt":3.0})", true, ""},
        {R"({"nInt":1.5})", false, "nInt: not an integer"},
        {R"({"nInt":"7"})", false, "nInt: not an integer"},
        {R"({"uValue":4294967295})", true, ""},
        {R"({"uValue":4294967296})", false, "uValue: out of range"},
        {R"({"uValue":-1})", false, "uValue: out of range"},
        {R"({"fValue":1e300})", false, "fValue: out of range"},
        {R"({"strText":5})", false, "strText: not a text"},
        {R"({"aInts":{}})", false, "aInts: not an array"},
        {R"({"aInner":[{"n":1},{"n":99999999999}]})", false, "aInner[1].n: out of range"},
        {R"({"stInner":[1]})", false, "stInner: not an object"},
    };
    for (const auto& c : cases) {
        Row row;
        std::string error;
        EXPECT_EQ(BindText(c.json, row, error), c.ok) << c.json;
        // Compared for the good cases too, so a successful bind must leave the error empty.
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(JsonBinder, EightBitTextComesThroughByteForByteAndEndsAtZero) {
    // Built byte by byte because the run 0x80 to 0xFF is not valid UTF-8. All 128 bytes must still
    // arrive unchanged.
    std::string text = "{\"strText\":\"";
    for (int b = 0x80; b <= 0xFF; ++b) text.push_back(static_cast<char>(b));
    text += "\"}";
    Row row;
    std::string error;
    ASSERT_TRUE(BindText(text, row, error)) << error;
    ASSERT_EQ(row.strText.size(), 128u);
    // Without the cast a signed char would turn 0x80 into -128 and the comparison would fail.
    for (int b = 0x80; b <= 0xFF; ++b) EXPECT_EQ(static_cast<uint8_t>(row.strText[static_cast<size_t>(b - 0x80)]), b);

    ASSERT_TRUE(BindText(R"({"strText":"ab\u0000cd"})", row, error));
    EXPECT_EQ(row.strText, "ab");
}

TEST(JsonBinder, MalformedTextIsRejected) {
    for (const char* bad : {"", "{", R"({"nInt":1,})", "[1,2", "{\"a\":tru}"}) {
        Row row;
        std::string error;
        EXPECT_FALSE(BindText(bad, row, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // The brackets are balanced, so only the nesting depth can be the reason for the refusal.
    std::string deep(100, '[');
    JsonDocument doc;
    std::string error;
    EXPECT_FALSE(doc.Parse(deep + std::string(100, ']'), error));
}
