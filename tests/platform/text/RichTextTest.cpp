/*
 * Runs markup through RichText::Parse and compares the runs of text, sprites and line breaks with
 * the expected ones. A text run points into the parsed string by begin and length instead of
 * holding characters, so it has to be cut from the very string that was parsed. Describe does this
 * and turns the runs into short strings for the tables. The last two tests pass a text through
 * RichText::Escape first and check that its markup comes out as characters and does not colour
 * what follows.
 */
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Color;
using platform::EN_TEXT_RUN_KIND;
using platform::RichText;
using platform::ST_TextRun;

namespace {

// Runs written compactly: "T:text@RRGGBBAA", "S:n", "BR".
std::vector<std::string> Describe(std::string_view text) {
    std::vector<ST_TextRun> runs;
    // White stands for the label's own colour, so text outside colour tags is described as
    // FFFFFFFF.
    RichText::Parse(text, Color{1, 1, 1, 1}, runs);
    std::vector<std::string> out;
    for (const ST_TextRun& r : runs) {
        if (r.kind == EN_TEXT_RUN_KIND::LineBreak) {
            out.push_back("BR");
        } else if (r.kind == EN_TEXT_RUN_KIND::Sprite) {
            out.push_back("S:" + std::to_string(r.sprite));
        } else {
            char hex[16];
            // A channel of 1 prints as FF. Eight digits and the closing zero take 9 of the 16
            // bytes.
            std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", platform::ColorChannelToByte(r.color.r),
                          platform::ColorChannelToByte(r.color.g), platform::ColorChannelToByte(r.color.b),
                          platform::ColorChannelToByte(r.color.a));
            out.push_back("T:" + std::string(text.substr(r.begin, r.length)) + "@" + hex);
        }
    }
    return out;
}

using V = std::vector<std::string>;

}  // namespace

TEST(RichText, ParsesTheMarkupThePanelsWrite) {
    struct Case {
        const char* text;
        V want;
    };
    // Colours nest: a closing tag goes back to the colour around it, so in the red-blue-red case
    // the second r is red again. Six digits mean full opacity, and hex digits may be of either
    // case. A tag that cannot be read stays part of the text run around it.
    const Case cases[] = {
        {"plain", V{"T:plain@FFFFFFFF"}},
        {"a<color=#FF0000FF>red</color>b", V{"T:a@FFFFFFFF", "T:red@FF0000FF", "T:b@FFFFFFFF"}},
        {"<color=#ff000080>x</color>", V{"T:x@FF000080"}},
        {"<color=#00FF00>six digits</color>", V{"T:six digits@00FF00FF"}},
        {"<sprite=2> An: <#71E2B1FF>hi</color>\n", V{"S:2", "T: An: @FFFFFFFF", "T:hi@71E2B1FF", "BR"}},
        {"<#FF0000FF>r<#0000FFFF>b</color>r</color>w",
         V{"T:r@FF0000FF", "T:b@0000FFFF", "T:r@FF0000FF", "T:w@FFFFFFFF"}},
        {"one\ntwo", V{"T:one@FFFFFFFF", "BR", "T:two@FFFFFFFF"}},
        // Not markup: shown as written.
        {"a<b>c", V{"T:a<b>c@FFFFFFFF"}},
        {"<color=red>x", V{"T:<color=red>x@FFFFFFFF"}},
        {"<sprite=x>", V{"T:<sprite=x>@FFFFFFFF"}},
        {"1 < 2", V{"T:1 < 2@FFFFFFFF"}},
        {"open <#FF0000FF", V{"T:open <#FF0000FF@FFFFFFFF"}},
        // A '<' that closes nowhere on its line keeps the line breaks after it, and a tag on a
        // later line still counts.
        {"a < b\nc", V{"T:a < b@FFFFFFFF", "BR", "T:c@FFFFFFFF"}},
        {"x <\n<#FF0000FF>y</color>", V{"T:x <@FFFFFFFF", "BR", "T:y@FF0000FF"}},
        // More closes than opens stay at the label's colour.
        {"</color></color>w", V{"T:w@FFFFFFFF"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.text), c.want) << c.text;
}

TEST(RichText, EscapedTextShowsItsMarkupAsCharacters) {
    struct Case {
        const char* text;
    };
    for (auto c : {Case{"<color=#FF0000FF>forged</color>"}, Case{"<sprite=1>"}, Case{"<#000000FF>"},
                   Case{"<noparse>x</noparse>"}, Case{"a<<b"}}) {
        const std::string escaped = RichText::Escape(c.text);
        std::vector<ST_TextRun> runs;
        RichText::Parse(escaped, Color{1, 1, 1, 1}, runs);
        std::string shown;
        for (const ST_TextRun& r : runs) {
            ASSERT_EQ(r.kind, EN_TEXT_RUN_KIND::Text) << c.text;
            EXPECT_EQ(r.color, (Color{1, 1, 1, 1})) << c.text;
            // The offsets count in escaped, not in c.text. Joined, the pieces must equal the
            // original, so whatever Escape added has to lie outside the runs.
            shown.append(escaped.substr(r.begin, r.length));
        }
        EXPECT_EQ(shown, c.text);
    }
}

TEST(RichText, EscapedNameCannotTintTheLinesAfterIt) {
    // The sprite tag stays markup because just the name is escaped. As markup, the name would open
    // a colour that nothing closes and that could carry on into the next line.
    const std::string line = "<sprite=1> " + RichText::Escape("<#FF0000FF>") + ": hi\n" + "next";
    const V runs = Describe(line);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(), "T:next@FFFFFFFF");
}
