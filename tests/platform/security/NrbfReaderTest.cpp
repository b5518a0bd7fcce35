/*
 * Feeds binary object streams to NrbfReader::ReadStringObject and checks which ones give a list of
 * named string members and which are refused with an empty result. Streams are built with the
 * chained writers of NrbfTestStream, apart from one that is spelled out byte by byte and so checks
 * the reader without that builder. The accepted forms come first: direct strings, a null and a
 * reference back to an earlier string. After them a table of wrong streams, and then a good stream
 * cut at each possible length, must give no result.
 */
#include "platform/security/NrbfReader.h"

#include <gtest/gtest.h>

#include "support/NrbfTestStream.h"

using platform::security::NrbfReader;

namespace {
constexpr std::string_view kClass = NrbfTestStream::LOGIN_CLASS;
}

TEST(NrbfReader, ReadsTheTwoStringMembersInOrder) {
    auto members =
        NrbfReader::ReadStringObject(NrbfTestStream::Login("player", "0123456789ABCDEF0123456789ABCDEF"), kClass);
    // A refused stream gives an empty result, so the test has to stop here before the list is
    // dereferenced.
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 2u);
    EXPECT_EQ((*members)[0].strName, "strAccount");
    EXPECT_EQ((*members)[0].strValue, "player");
    EXPECT_EQ((*members)[1].strName, "strPasswordMD5");
    EXPECT_EQ((*members)[1].strValue, "0123456789ABCDEF0123456789ABCDEF");
}

TEST(NrbfReader, GoldenStreamBytes) {
    // Header, library 2 "L", class 1 "C" {a, b} of strings, "x" as object 3, b refers to 3, end.
    const std::vector<uint8_t> stream = {
        0x00, 0x01, 0,    0,    0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0x00, 0,   0,    0,   0x0C, 0x02, 0,    0, 0,
        0x01, 'L',  0x05, 0x01, 0, 0,    0,    0x01, 'C',  0x02, 0, 0, 0, 0x01, 'a', 0x01, 'b', 0x01, 0x01, 0x02, 0, 0,
        0,    0x06, 0x03, 0,    0, 0,    0x01, 'x',  0x09, 0x03, 0, 0, 0, 0x0B};
    auto members = NrbfReader::ReadStringObject(stream, "C");
    ASSERT_TRUE(members);
    EXPECT_EQ((*members)[0].strValue, "x");
    EXPECT_EQ((*members)[1].strValue, "x");
}

TEST(NrbfReader, NullAndReferenceMembers) {
    NrbfTestStream s;
    // Id 5 follows ids 1 and 2 directly: ids need not be consecutive.
    s.Header().Library(2, "lib").Class(1, kClass, {"strAccount", "strPasswordMD5"}, 2).Null().String(5, "same");
    s.End();
    auto members = NrbfReader::ReadStringObject(s.bytes, kClass);
    ASSERT_TRUE(members);
    // A null member keeps its place in the list, marked by bNull, so the member after it is still
    // at index 1.
    EXPECT_TRUE((*members)[0].bNull);
    EXPECT_EQ((*members)[1].strValue, "same");

    NrbfTestStream shared;
    shared.Header()
        .Library(2, "lib")
        .Class(1, kClass, {"strAccount", "strPasswordMD5"}, 2)
        .String(3, "twin")
        .Ref(3)
        .End();
    members = NrbfReader::ReadStringObject(shared.bytes, kClass);
    ASSERT_TRUE(members);
    EXPECT_EQ((*members)[0].strValue, "twin");
    EXPECT_EQ((*members)[1].strValue, "twin");
}

TEST(NrbfReader, RefusesWhatIsNotExactlyTheExpectedObject) {
    // Cases that call this get their own stream with a valid opening, so they differ in what comes
    // after the library record.
    auto base = [] {
        NrbfTestStream s;
        s.Header().Library(2, "lib");
        return s;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"other class", [&] {
                         auto s = base();
                         s.Class(1, "Other", {"strAccount"}, 2).String(3, "a").End();
                         return s.bytes;
                     }()});
    cases.push_back({"unknown library", [&] {
                         auto s = base();
                         // The class claims library 9 while the opening declared library 2.
                         s.Class(1, kClass, {"strAccount"}, 9).String(3, "a").End();
                         return s.bytes;
                     }()});
    cases.push_back({"dangling reference", [&] {
                         auto s = base();
                         s.Class(1, kClass, {"strAccount"}, 2).Ref(7).End();
                         return s.bytes;
                     }()});
    cases.push_back({"primitive member", [&] {
                         auto s = base();
                         // Written field by field: one member "n" of type 0, a primitive, with
                         // kind 8, a 32-bit integer, then library 2 and the value 5. The format
                         // allows such a member, but it is no string.
                         s.U8(5).I32(1).Str(kClass).I32(1).Str("n").U8(0).U8(8).I32(2).I32(5).End();
                         return s.bytes;
                     }()});
    cases.push_back({"no end record", [&] {
                         auto s = base();
                         s.Class(1, kClass, {"strAccount"}, 2).String(3, "a");
                         return s.bytes;
                     }()});
    cases.push_back({"bytes after the end", [&] {
                         auto s = base();
                         // A complete object with one spare byte behind it: the end record has to
                         // be the last thing in the stream.
                         s.Class(1, kClass, {"strAccount"}, 2).String(3, "a").End().U8(0);
                         return s.bytes;
                     }()});
    cases.push_back(
        {"second class", [&] {
             auto s = base();
             s.Class(1, kClass, {"strAccount"}, 2).String(3, "a").Class(4, kClass, {"x"}, 2).String(5, "b").End();
             return s.bytes;
         }()});
    cases.push_back({"duplicate string id", [&] {
                         auto s = base();
                         // Both strings claim id 3, so a reference to 3 would have two meanings.
                         s.Class(1, kClass, {"a", "b"}, 2).String(3, "a").String(3, "b").End();
                         return s.bytes;
                     }()});
    cases.push_back({"string longer than the stream", [&] {
                         auto s = base();
                         // The length byte 0x7F announces 127 bytes, but just the end record
                         // follows.
                         s.Class(1, kClass, {"strAccount"}, 2).U8(6).I32(3).U8(0x7F).End();
                         return s.bytes;
                     }()});
    cases.push_back(
        {"overlong length prefix", [&] {
             auto s = base();
             // A length is packed in groups of seven bits, the top bit telling that another byte
             // follows. These five bytes carry 35 one bits, more than a 32-bit length can hold.
             s.Class(1, kClass, {"strAccount"}, 2).U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).End();
             return s.bytes;
         }()});
    cases.push_back({"wrong version", [] {
                         NrbfTestStream s;
                         // The same fields as in the golden header, with major version 2 in place
                         // of 1.
                         s.U8(0).I32(1).I32(-1).I32(2).I32(0);
                         return s.bytes;
                     }()});
    cases.push_back({"too many members", [&] {
                         auto s = base();
                         // The stream ends right after the count, so 100000 members are announced
                         // and none is there.
                         s.U8(5).I32(1).Str(kClass).I32(100000);
                         return s.bytes;
                     }()});
    for (const auto& c : cases) EXPECT_FALSE(NrbfReader::ReadStringObject(c.bytes, kClass)) << c.name;

    // Every prefix of a good stream is refused.
    auto good = NrbfTestStream::Login("abc", "def");
    // n runs from zero to one byte short of the whole, so cuts inside a field and between two
    // records are both covered. It is printed to show which length was accepted.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(NrbfReader::ReadStringObject(std::span(good.data(), n), kClass)) << n;
}
