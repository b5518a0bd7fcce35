/*
 * Pins the exact results of the digest, the byte and text conversions and the text codec for
 * chosen inputs. The table tests feed one function per table and compare whole values, so a wrong
 * length or a missing zero fails like a wrong byte. Text comes in two forms: 8-bit strings, where
 * a byte is one character, and UTF-16 strings, where a character may take two units. The
 * conversions with a size limit report a misfit twice, by an empty optional and by one log line,
 * so their tests hold a log capture beside the result.
 */
#include "core/GameMath.h"
#include "core/TextCodec.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using platform::LogCapture;
using Bytes = std::vector<uint8_t>;

// The digest is compared as 32 upper-case hex digits, so the right value in lower case would fail
// too.
TEST(GameMathMd5, Rfc1321Suite) {
    struct Case {
        const char* text;
        const char* want;
    };
    // MD5 works on 64-byte blocks. The 62-character text fits one block but its padding spills
    // into a second, and the 80-character text itself spans two.
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameMath::Md5(std::string_view(c.text)), c.want) << c.text;
}

TEST(GameMathMd5, DigestsTheUtf8BytesOfTheText) {
    // An 8-bit character above 0x7F is two UTF-8 bytes: e9 digests as c3 a9.
    EXPECT_EQ(GameMath::Md5(std::string_view("\xE9")), "66DDCD97CFDEABB2F6FB8A999B4BC76F");
    // A9 and CB become c2 a9 and c3 8b, so these 8 characters are digested as 10 bytes.
    EXPECT_EQ(GameMath::Md5(std::string_view("Nh\xA9n v\xCBt")), "E302504B4133B1E5800343879412577C");
    // The UTF-16 overload digests UTF-8 as well: U+1EAD goes in as the three bytes e1 ba ad, not
    // as two bytes of the unit.
    EXPECT_EQ(GameMath::Md5(std::u16string_view(u"m\u1EADt kh\u1EA9u")), "8B7C6C38E83316A8C738441782229FC4");
    // The character is two units in UTF-16. They must be joined before encoding, giving f0 9f 98
    // 80, or both halves would count as lone surrogates.
    EXPECT_EQ(GameMath::Md5(std::u16string_view(u"\U0001F600")), "2A02EAC39D716A70ECF37579185927B6");
    // A lone surrogate is no character: it digests as U+FFFD, never as broken UTF-8.
    EXPECT_EQ(GameMath::Md5(std::u16string_view(u"\xD800", 1)), "9B759040321A408A5C7768B4511287A6");
}

TEST(GameMathText, ByteToStringStopsAtTheFirstZero) {
    struct Case {
        Bytes bytes;
        std::string want;
    };
    const Case cases[] = {
        {{65, 0, 66}, "A"},
        {{}, ""},
        {{0, 65}, ""},
        {{72, 0xA9, 0xFF}, "H\xA9\xFF"},  // no zero: the whole array, bytes unchanged
    };
    for (const auto& c : cases) EXPECT_EQ(GameMath::ConvertByteToString(c.bytes), c.want);
}

// With a length given, a zero is ordinary data. The length is clamped to 0 up to the array size:
// 10 becomes 3, and -4 becomes 0.
TEST(GameMathText, ByteToStringWithLengthClampsToTheArray) {
    const Bytes bytes = {65, 0, 66};
    struct Case {
        int32_t nLen;
        std::string want;
    };
    // The expected text needs its explicit length 3, because building it from the bare literal
    // would stop at the inner zero.
    for (const auto& c : {Case{3, std::string("A\0B", 3)}, Case{10, std::string("A\0B", 3)}, Case{1, "A"}, Case{0, ""},
                          Case{-4, ""}, Case{INT32_MIN, ""}})
        EXPECT_EQ(GameMath::ConvertByteToString(bytes, c.nLen), c.want) << c.nLen;
    EXPECT_EQ(GameMath::ConvertByteToString(Bytes{}, 5), "");
}

// One character gives one byte, followed by a single zero, so empty text still yields one byte.
// U+1EA1 keeps just A1; the high byte 1E is lost and cannot be restored.
TEST(GameMathText, StringToByteKeepsLowBitsAndEndsWithZero) {
    EXPECT_EQ(GameMath::ConvertStringToByte(std::string_view("abc")), (Bytes{97, 98, 99, 0}));
    EXPECT_EQ(GameMath::ConvertStringToByte(std::string_view("")), (Bytes{0}));
    EXPECT_EQ(GameMath::ConvertStringToByte(std::string_view("\xA9\xFF")), (Bytes{0xA9, 0xFF, 0}));
    EXPECT_EQ(GameMath::ConvertStringToByte(std::u16string_view(u"\u1EA1a")), (Bytes{0xA1, 0x61, 0}));
}

// The size has to cover the closing zero: "abc" needs 4 bytes, a size of 6 pads with zeros, and a
// size of 3 is refused rather than cut. The comparison is signed, so -1 counts as too small and
// not as a huge size.
TEST(GameMathText, StringToByteWithSizeAtItsLimit) {
    LogCapture cap;
    struct Case {
        std::string text;
        int32_t nSize;
        std::optional<Bytes> want;
        const char* log;
    };
    const Case cases[] = {
        {"abc", 4, Bytes{97, 98, 99, 0}, nullptr},
        {"abc", 6, Bytes{97, 98, 99, 0, 0, 0}, nullptr},
        {"abc", 3, std::nullopt, "Loi GameMath ConvertStringToByte 3 < 4"},
        {"", 0, std::nullopt, "Loi GameMath ConvertStringToByte 0 < 1"},
        {"", 1, Bytes{0}, nullptr},
        {"ab", -1, std::nullopt, "Loi GameMath ConvertStringToByte -1 < 3"},
        {std::string(31, 'x'), 32,
         [] {
             Bytes b(32, 'x');
             b[31] = 0;
             return b;
         }(),
         nullptr},
        {std::string(32, 'x'), 32, std::nullopt, "Loi GameMath ConvertStringToByte 32 < 33"},
    };
    for (const auto& c : cases) {
        // Clearing here ties the log check below to this one case.
        cap.Clear();
        EXPECT_EQ(GameMath::ConvertStringToByte(std::string_view(c.text), c.nSize), c.want) << c.text << " " << c.nSize;
        if (c.log) EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.log});
        else EXPECT_TRUE(cap.Lines().empty());
    }
    cap.Clear();
    EXPECT_EQ(GameMath::ConvertStringToByte(std::u16string_view(u"\u1EA1"), 2), (Bytes{0xA1, 0}));
    // Units are counted, not UTF-8 bytes: two units need 2 + 1 = 3 bytes. The call before it
    // fitted, so this is the single line expected in the log.
    EXPECT_EQ(GameMath::ConvertStringToByte(std::u16string_view(u"\u1EA1\u1EA1"), 2), std::nullopt);
    EXPECT_EQ(cap.Lines(), std::vector<std::string>{"Loi GameMath ConvertStringToByte 2 < 3"});
}

// Bytes are read in pairs, low byte first, so 00 41 is the unit 0x4100. Only a pair starting at an
// even offset can end the text.
TEST(GameMathText, ByteToStringUnicodeStopsAtAnEvenZeroPair) {
    struct Case {
        Bytes bytes;
        std::u16string want;
    };
    const Case cases[] = {
        {{65, 0, 0, 0, 66, 0}, u"A"},
        {{65, 0, 66, 0}, u"AB"},  // no zero pair: all of it
        {{0x00, 0x41, 0x00, 0x00}, u"\u4100"},  // zeros at an odd offset are no terminator
        {{0xA1, 0x1E, 0x00}, u"\u1EA1\uFFFD"},  // a half unit left over shows as U+FFFD
        {{}, u""},
        {{0, 0}, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(GameMath::ConvertByteToStringUnicode(c.bytes), c.want);
}

TEST(GameMathText, StringUnicodeToByteAtTheChatFieldLimits) {
    LogCapture cap;
    // The name field holds 34 bytes: 16 units and a zero; the line field 94: 46 units.
    const auto name16 = GameMath::ConvertStringUnicodeToByte(std::u16string(16, u'\u1EA1'), 34);
    // Stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(name16.has_value());
    ASSERT_EQ(name16->size(), 34u);
    EXPECT_EQ((*name16)[0], 0xA1);
    EXPECT_EQ((*name16)[1], 0x1E);
    EXPECT_EQ((*name16)[32], 0);
    EXPECT_EQ((*name16)[33], 0);
    EXPECT_TRUE(cap.Lines().empty());

    // The log shows the rule: the need is 2 * units + 1 bytes. 16 units need 33 and fit into 34,
    // while 17 need 35 and do not.
    EXPECT_EQ(GameMath::ConvertStringUnicodeToByte(std::u16string(17, u'a'), 34), std::nullopt);
    EXPECT_TRUE(GameMath::ConvertStringUnicodeToByte(std::u16string(46, u'a'), 94).has_value());
    EXPECT_EQ(GameMath::ConvertStringUnicodeToByte(std::u16string(47, u'a'), 94), std::nullopt);
    EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"Loi GameMath ConvertStringUnicodeToByte 34 < 35",
                                                     "Loi GameMath ConvertStringUnicodeToByte 94 < 95"}));
    // The need is 2 * 2 + 1 = 5, so the closing zero may be a single byte instead of a whole zero
    // unit.
    EXPECT_EQ(GameMath::ConvertStringUnicodeToByte(u"AB", 5), (Bytes{65, 0, 66, 0, 0}));
}

// The whole field is written on each call. It starts with nines and later holds 1 2 3 4, so bytes
// left over from before would show.
TEST(GameMathText, FillFieldCutsPadsAndClears) {
    std::array<uint8_t, 4> field{9, 9, 9, 9};
    GameMath::FillField(field, Bytes{1, 2});
    EXPECT_EQ(field, (std::array<uint8_t, 4>{1, 2, 0, 0}));
    GameMath::FillField(field, Bytes{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(field, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    GameMath::FillField(field, std::nullopt);
    EXPECT_EQ(field, (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST(TextCodec, ConvertsBetweenTheTextForms) {
    EXPECT_EQ(TextCodec::Utf8ToUtf16("Vi\xE1\xBB\x87t \xF0\x9F\x98\x80"), u"Vi\u1EC7t \U0001F600");
    EXPECT_EQ(TextCodec::Utf16ToUtf8(u"Vi\u1EC7t \U0001F600"), "Vi\xE1\xBB\x87t \xF0\x9F\x98\x80");
    EXPECT_EQ(TextCodec::Text8ToUtf8("A\xA9"), "A\xC2\xA9");
    EXPECT_EQ(TextCodec::Text8ToUtf16("A\xA9"), u"A\u00A9");
    // Going back to 8-bit text keeps the low byte of the code point: U+1EA1 becomes A1, so this
    // direction loses information.
    EXPECT_EQ(TextCodec::Utf8ToText8("A\xC2\xA9\xE1\xBA\xA1"), "A\xA9\xA1");
}

// In these cases each byte that cannot be decoded gives its own U+FFFD, and reading resumes at the
// next good byte: E1 BB before A gives two marks and then A. The literals are split before A
// because it would otherwise be read as another hex digit of the escape.
TEST(TextCodec, BrokenInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string want;
    };
    const Case cases[] = {
        {"\xC3", u"\uFFFD"},  // truncated sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},  // overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xFF"
         "A",
         u"\uFFFDA"},
        {"\xE1\xBB"
         "A",
         u"\uFFFD\uFFFDA"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextCodec::Utf8ToUtf16(c.utf8), c.want);
    EXPECT_EQ(TextCodec::Utf16ToUtf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD");
}

TEST(TextCodec, CountsUtf16Units) {
    struct Case {
        std::string utf8;
        size_t units;
    };
    // The count is in UTF-16 units, neither bytes nor characters: the 6 bytes of the third text
    // are 4 units, and the one 4-byte character is 2.
    for (const auto& c : {Case{"", 0}, Case{"abc", 3}, Case{"Vi\xE1\xBB\x87t", 4}, Case{"\xF0\x9F\x98\x80", 2}})
        EXPECT_EQ(TextCodec::Utf16Units(c.utf8), c.units) << c.utf8;
}
