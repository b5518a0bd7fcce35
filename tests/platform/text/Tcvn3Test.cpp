#include "platform/text/Tcvn3.h"

#include <gtest/gtest.h>

#include <string>

using platform::Tcvn3;

TEST(Tcvn3, InterfaceTextsBecomeVietnamese) {
    struct Case {
        const char* tcvn3;
        const char* utf8;
    };
    for (auto c : {Case{"Nh\xA9n v\xCBt c\xC7n 6-12 k\xFD t\xF9", "Nhân vật cần 6-12 ký tự"},
                   Case{"Nh\xA9n v\xCBt ch\xF8"
                        "a k\xFD t\xF9 \xAE\xC6"
                        "c bi\xD6t",
                        "Nhân vật chứa ký tự đặc biệt"},
                   // 0xAD is the letter ư of the code page: these words would lose it if it
                   // were drawn as an invisible soft hyphen.
                   Case{"Tr\xAD\xEAng", "Trường"},
                   Case{"Th\xAD\xAC"
                        "ng",
                        "Thương"},
                   Case{"L\xAD\xECng", "Lưỡng"}, Case{"plain ASCII 0-9", "plain ASCII 0-9"}})
        EXPECT_EQ(Tcvn3::ToUtf8(c.tcvn3), c.utf8) << c.utf8;
}

TEST(Tcvn3, EveryLetterOfTheCodePage) {
    // Upper-case base letters, then each vowel with its five tones in the order
    // grave, hook, tilde, acute, dot below.
    struct Case {
        const char* bytes;
        const char* utf8;
    };
    for (auto c : {Case{"\xA1\xA2\xA3\xA4\xA5\xA6\xA7", "ĂÂÊÔƠƯĐ"}, Case{"\xA8\xA9\xAA\xAB\xAC\xAD\xAE", "ăâêôơưđ"},
                   Case{"\xB5\xB6\xB7\xB8\xB9", "àảãáạ"}, Case{"\xBB\xBC\xBD\xBE\xC6", "ằẳẵắặ"},
                   Case{"\xC7\xC8\xC9\xCA\xCB", "ầẩẫấậ"}, Case{"\xCC\xCE\xCF\xD0\xD1", "èẻẽéẹ"},
                   Case{"\xD2\xD3\xD4\xD5\xD6", "ềểễếệ"}, Case{"\xD7\xD8\xDC\xDD\xDE", "ìỉĩíị"},
                   Case{"\xDF\xE1\xE2\xE3\xE4", "òỏõóọ"}, Case{"\xE5\xE6\xE7\xE8\xE9", "ồổỗốộ"},
                   Case{"\xEA\xEB\xEC\xED\xEE", "ờởỡớợ"}, Case{"\xEF\xF1\xF2\xF3\xF4", "ùủũúụ"},
                   Case{"\xF5\xF6\xF7\xF8\xF9", "ừửữứự"}, Case{"\xFA\xFB\xFC\xFD\xFE", "ỳỷỹýỵ"}})
        EXPECT_EQ(Tcvn3::ToUtf8(c.bytes), c.utf8) << c.utf8;
}

TEST(Tcvn3, StopsAtZeroAndDropsControlBytes) {
    EXPECT_EQ(Tcvn3::ToUtf8(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(Tcvn3::ToUtf8("a\x80\x9F"
                            "b"),
              "ab");
    EXPECT_EQ(Tcvn3::ToCodePoint(0x41), U'A');
    EXPECT_EQ(Tcvn3::ToCodePoint(0xA0), U'\u00A0');
}
