/*
 * Checks text by measuring it and by comparing whole frames read back from an off-screen target.
 * Most drawing tests paint a label twice, in two forms that should or should not look alike, and
 * compare the bytes, so no stored picture is needed. Counts of bright pixels guard against two
 * blank frames passing as equal. The later tests add a set of small pictures placed inline by
 * sprite tags, and hold the drawn boxes against the measured widths.
 */
#include "platform/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/Log.h"

using platform::Color;
using platform::DrawList;
using platform::EN_TEXT_ALIGN;
using platform::EN_TEXT_ENCODING;
using platform::ITextMeasure;
using platform::RectF;
using platform::ST_TextStyle;
using platform::ST_UiTextDraw;

namespace {

// Draws one label on a fresh 240 by 60 canvas and returns the full RGBA frame. Callers use a rig
// of that same size, and everything but encoding and markup stays equal, so a difference between
// two results comes from the text or those two settings.
std::vector<uint8_t> DrawLabel(RenderRig& rig, std::string_view text, EN_TEXT_ENCODING encoding, bool rich = false) {
    DrawList list;
    list.BeginCanvas(240, 60);
    ST_UiTextDraw label;
    label.rect = RectF{0, 0, 240, 60};
    label.style.fontSize = 24;
    label.style.encoding = encoding;
    label.style.richText = rich;
    label.style.align = EN_TEXT_ALIGN::MiddleLeft;
    list.AddText(label, text);
    rig.Frame(list);
    std::vector<uint8_t> pixels;
    rig.target->ReadPixels(pixels);
    return pixels;
}

// Looks at the red channel alone, which is enough for white or grey glyphs; pure green or blue
// counts as dark. The threshold of 64 leaves out the faint edges of smoothed letters.
size_t LitPixels(const std::vector<uint8_t>& rgba) {
    size_t lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) lit += rgba[i] > 64 ? 1u : 0u;
    return lit;
}

}  // namespace

TEST(TextRenderer, Tcvn3LabelDrawsTheSameGlyphsAsItsUnicodeForm) {
    RenderRig rig(240, 60);
    ASSERT_TRUE(rig.target);
    ASSERT_TRUE(rig.text.HasFont());
    struct Case {
        const char* tcvn3;
        const char* utf8;
        const char* bare;
    };
    // The second TCVN3 literal is split after \xC6 because a hex escape takes in every hex digit
    // that follows, and the next letter, c, is one. The bare form has the same letters without
    // marks.
    for (auto c : {Case{"Nh\xA9n v\xCBt c\xC7n 6-12 k\xFD t\xF9", "Nhân vật cần 6-12 ký tự", "Nhan vat can 6-12 ky tu"},
                   Case{"\xAE\xC6"
                        "c bi\xD6t Tr\xAD\xEAng",
                        "đặc biệt Trường", "dac biet Truong"}}) {
        const auto fromTcvn3 = DrawLabel(rig, c.tcvn3, EN_TEXT_ENCODING::Tcvn3);
        const auto fromUtf8 = DrawLabel(rig, c.utf8, EN_TEXT_ENCODING::Utf8);
        const auto bare = DrawLabel(rig, c.bare, EN_TEXT_ENCODING::Utf8);
        EXPECT_GT(LitPixels(fromUtf8), 100u) << c.utf8;
        EXPECT_EQ(fromTcvn3, fromUtf8) << c.utf8;
        // Without this check, a font or decoder that lost the marks in both encodings would still
        // pass the equality above.
        EXPECT_NE(fromUtf8, bare) << "the marks are drawn: " << c.utf8;
    }
}

TEST(TextRenderer, ColourTagsTintTheirRun) {
    RenderRig rig(240, 60);
    ASSERT_TRUE(rig.target);
    const auto pixels = DrawLabel(rig, "<#00FF00FF>IIIIIIII</color>", EN_TEXT_ENCODING::Utf8, true);
    size_t green = 0, other = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        if (pixels[i + 1] > 64) ++green;
        // The limit for red and blue is 16, stricter than the 64 for green, so even a weak trace
        // of another tint in the run is caught.
        if (pixels[i] > 16 || pixels[i + 2] > 16) ++other;
    }
    EXPECT_GT(green, 50u);
    EXPECT_EQ(other, 0u);
    // The same markup without rich text is drawn as the characters it is made of.
    EXPECT_NE(DrawLabel(rig, "<#00FF00FF>IIIIIIII</color>", EN_TEXT_ENCODING::Utf8, false), pixels);
}

TEST(TextRenderer, MeasureGrowsWithTextAndSizeAndTagsTakeNoWidth) {
    RenderRig rig(16, 16);
    ASSERT_TRUE(rig.target);
    ITextMeasure& measure = rig.text;
    // No sprite set is passed here, so the sprite tag below is measured without knowing its
    // picture.
    const auto m = [&](std::string_view t, int size, bool rich = true) {
        return measure.Measure(t, EN_TEXT_ENCODING::Utf8, size, rich);
    };
    EXPECT_GT(m("abc", 20).width, m("ab", 20).width);
    EXPECT_GT(m("abc", 28).width, m("abc", 20).width);
    EXPECT_GT(m("abc", 28).height, m("abc", 20).height);
    EXPECT_FLOAT_EQ(m("a<color=#FF0000FF>b</color>c", 20).width, m("abc", 20).width);
    EXPECT_FLOAT_EQ(m("a<#FF0000FF>bc", 20).width, m("abc", 20).width);
    EXPECT_GT(m("a<#FF0000FF>bc", 20, false).width, m("abc", 20).width);  // plain text shows the tag
    // The widest line sets the width, here the second, while each line adds one line height.
    EXPECT_FLOAT_EQ(m("ab\nabc", 20).width, m("abc", 20).width);
    EXPECT_FLOAT_EQ(m("ab\nabc", 20).height, 2 * m("abc", 20).height);
    EXPECT_FLOAT_EQ(m("<sprite=1>", 20).width, m("a", 20).height);  // one line-height square
    EXPECT_EQ(m("", 20).width, 0.0f);
    EXPECT_EQ(m("", 20).height, 0.0f);
    // TCVN3 bytes measure as their letters; the soft-hyphen code point takes no room.
    EXPECT_FLOAT_EQ(measure.Measure("Nh\xA9n", EN_TEXT_ENCODING::Tcvn3, 20, false).width, m("Nhân", 20, false).width);
    // U+00AD is a code point in UTF-8 text here. The byte \xAD in a TCVN3 string is another
    // matter: in the label test above it is the letter ư.
    EXPECT_FLOAT_EQ(m("a\u00ADb", 20).width, m("ab", 20).width);
}

TEST(TextRenderer, MissingFontLogsOnceAndDrawsNothing) {
    RenderRig rig(16, 16);
    ASSERT_TRUE(rig.target);
    // Capture starts before the renderer is built, so the message is caught whether the font is
    // opened in the constructor or at first use.
    platform::LogCapture log;
    platform::TextRenderer none(*rig.target, rig.textures, "/nonexistent/font.ttf");
    EXPECT_EQ(none.Measure("abc", EN_TEXT_ENCODING::Utf8, 20, false).width, 0.0f);
    none.Draw("abc", ST_TextStyle{}, RectF{0, 0, 16, 16});
    // Measuring and drawing both need the font, yet the failure is reported a single time.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsText("Loi TextRenderer OpenFont /nonexistent/font.ttf"));
}

TEST(TextRenderer, ImmediateLabelDrawsOverTheFrame) {
    RenderRig rig(200, 40);
    ASSERT_TRUE(rig.target);
    DrawList list;
    ST_TextStyle style;
    style.fontSize = 16;
    style.color = Color{1, 1, 0, 1};
    // This label goes in without a BeginCanvas call, unlike the canvas text of the other tests.
    list.AddScreenLabel(RectF{0, 0, 200, 40}, style, "Game FPS: 60");
    rig.Frame(list);
    std::vector<uint8_t> pixels;
    rig.target->ReadPixels(pixels);
    size_t yellow = 0;
    // A yellow pixel has strong red and green and hardly any blue, which tells it from white or
    // grey. Each comparison adds 0 or 1 to the sum.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        yellow += (pixels[i] > 128 && pixels[i + 1] > 128 && pixels[i + 2] < 32);
    EXPECT_GT(yellow, 50u);
}

namespace {

// A label's set as a chat log holds one: a mark twice as wide as tall, a square one, an index
// whose picture is missing, and an empty rectangle.
struct SpriteSetRig {
    explicit SpriteSetRig(RenderRig& rig) {
        // The position in this list is the number used in the tag: <sprite=0> is the red 8 by 4
        // picture and <sprite=1> the green 6 by 6 one. The textures are uploaded through the given
        // rig, so the set belongs to that rig's frames.
        sheet.sprites = {platform::ST_TextSprite{rig.Solid({255, 0, 0, 255}, 8, 4), platform::RectI{0, 0, 8, 4}},
                         platform::ST_TextSprite{rig.Solid({0, 255, 0, 255}, 6, 6), platform::RectI{0, 0, 6, 6}},
                         platform::ST_TextSprite{}, platform::ST_TextSprite{rig.Solid({0, 0, 255, 255}), {}}};
    }
    platform::ST_SpriteSheet sheet;
};

std::vector<uint8_t> DrawMarked(RenderRig& rig, std::string_view text, const platform::ST_SpriteSheet& sheet,
                                bool rich = true) {
    DrawList list;
    list.BeginCanvas(240, 60);
    ST_UiTextDraw label;
    label.rect = RectF{0, 0, 240, 60};
    label.style.fontSize = 24;
    label.style.color = Color{1, 1, 1, 1};
    label.style.encoding = EN_TEXT_ENCODING::Utf8;
    label.style.richText = rich;
    // Upper left puts the first line at the canvas origin, so the tests can expect a mark at row
    // 0, or one line height down after a line break.
    label.style.align = EN_TEXT_ALIGN::UpperLeft;
    // The style holds a pointer to the set, so the caller's sheet has to stay alive until the
    // frame below is drawn.
    label.style.sprites = &sheet;
    list.AddText(label, text);
    rig.Frame(list);
    std::vector<uint8_t> pixels;
    rig.target->ReadPixels(pixels);
    return pixels;
}

// The columns [first, end) and rows that hold pixels of one pure colour (a mark's, never a
// glyph's, which are white and grey).
struct Extent {
    // x1 and y1 lie one past the last matching pixel, so x1 - x0 is a width in pixels. When
    // nothing matches, count stays 0 and the -1 values mean nothing.
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
    size_t count = 0;
};
Extent ExtentOf(const std::vector<uint8_t>& rgba, int width, std::array<uint8_t, 3> colour) {
    Extent e;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i] != colour[0] || rgba[i + 1] != colour[1] || rgba[i + 2] != colour[2]) continue;
        // Rows are stored one after another, four bytes a pixel. At width 240, byte 1928 is pixel
        // 482, which is column 2 of row 2.
        const int x = static_cast<int>(i / 4) % width, y = static_cast<int>(i / 4) / width;
        // The first match replaces the whole box and sets count to 1. Starting the minimum from -1
        // instead would leave x0 and y0 stuck there.
        if (e.count++ == 0) e = Extent{x, x + 1, y, y + 1, 1};
        e.x0 = std::min(e.x0, x);
        e.x1 = std::max(e.x1, x + 1);
        e.y0 = std::min(e.y0, y);
        e.y1 = std::max(e.y1, y + 1);
    }
    return e;
}

}  // namespace

TEST(TextRenderer, SpriteMarksTakeTheirBoxInTheMeasuredWidth) {
    RenderRig rig(16, 16);
    ASSERT_TRUE(rig.target);
    SpriteSetRig set(rig);
    ITextMeasure& measure = rig.text;
    const auto m = [&](std::string_view t, bool rich = true) {
        return measure.Measure(t, EN_TEXT_ENCODING::Utf8, 20, rich, &set.sheet);
    };
    // The expected sizes below are all built from this line height and measured widths, so the
    // test doesn't depend on the metrics of one font.
    const float lh = m("a").height;
    ASSERT_GT(lh, 0.0f);
    const float ab = m("ab").width;
    const std::string escaped = platform::RichText::Escape("<sprite=0>");
    struct Case {
        std::string text;
        float width;
        float lines;
    };
    // A mark is scaled to the line height and keeps its shape: 8 by 4 becomes 2 * lh wide, 6 by 6
    // becomes lh. In the last two-line case the second line holds both, lh + 2 * lh = 3 * lh, and
    // the wider of the two lines counts.
    for (const Case& c : {
             Case{"<sprite=0>", 2 * lh, 1},  // the line's height, the picture's 2:1 shape
             Case{"<sprite=1>", lh, 1},
             Case{"<sprite=0>ab", 2 * lh + ab, 1},
             Case{"a<sprite=1>b", lh + ab, 1},
             Case{"ab<sprite=0>", ab + 2 * lh, 1},
             Case{"<sprite=9>ab", ab, 1},  // outside the set
             Case{"<sprite=2>ab", ab, 1},  // no picture
             Case{"<sprite=3>ab", ab, 1},  // an empty rectangle
             Case{"<sprite=0>\nab", std::max(2 * lh, ab), 2},
             Case{"ab\n<sprite=1><sprite=0>", std::max(3 * lh, ab), 2},
             Case{escaped, m("<sprite=0>", false).width, 1},  // a player's text stays its characters
             Case{"<sprite=x>ab", m("<sprite=x>ab", false).width, 1},
         }) {
        const platform::ST_TextSize size = m(c.text);
        EXPECT_NEAR(size.width, c.width, 0.01f) << c.text;
        EXPECT_FLOAT_EQ(size.height, c.lines * lh) << c.text;
    }
    // A measurer that does not know the label's set keeps one line-height square a mark.
    EXPECT_FLOAT_EQ(measure.Measure("<sprite=0>", EN_TEXT_ENCODING::Utf8, 20, true).width, lh);
}

TEST(TextRenderer, SpriteMarkDrawsInlineAndMovesTheTextAfterIt) {
    RenderRig rig(240, 60);
    ASSERT_TRUE(rig.target);
    ASSERT_TRUE(rig.text.HasFont());
    SpriteSetRig set(rig);
    ITextMeasure& measure = rig.text;
    const auto width = [&](std::string_view t) {
        return measure.Measure(t, EN_TEXT_ENCODING::Utf8, 24, true, &set.sheet).width;
    };
    // Size 24 here and in the lambda matches the one DrawMarked uses; a different size would put
    // every expected position off.
    const float lh = measure.Measure("a", EN_TEXT_ENCODING::Utf8, 24, true).height;
    struct Case {
        std::string text;
        float markX;  // where the red mark starts
    };
    // The expected start is the measured width of the text before the mark on its own line, so it
    // returns to 0 after a line break.
    for (const Case& c : {Case{"<sprite=0>II", 0.0f}, Case{"II<sprite=0>II", width("II")},
                          Case{"IIII<sprite=0>", width("IIII")}, Case{"II\n<sprite=0>", 0.0f}}) {
        const auto pixels = DrawMarked(rig, c.text, set.sheet);
        const Extent red = ExtentOf(pixels, 240, {255, 0, 0});
        ASSERT_GT(red.count, 0u) << c.text;
        // One pixel of slack covers the rounding of fractional text widths to whole columns.
        EXPECT_NEAR(red.x0, c.markX, 1.0f) << c.text;
        EXPECT_NEAR(red.x1 - red.x0, 2 * lh, 1.0f) << c.text;
        EXPECT_NEAR(red.y1 - red.y0, lh, 1.0f) << c.text;
        const float lineTop = c.text.find('\n') == std::string::npos ? 0.0f : lh;
        EXPECT_NEAR(red.y0, lineTop, 1.0f) << c.text;
    }
    // The text after a square mark is the text alone moved by the mark's box (a whole number
    // of pixels: the line height).
    const auto marked = DrawMarked(rig, "<sprite=1>II", set.sheet);
    const auto bare = DrawMarked(rig, "II", set.sheet);
    const int shift = static_cast<int>(lh);
    size_t same = 0, lit = 0;
    // Each pixel at column x of the marked frame is held against column x - shift of the bare one.
    // With a shift of 28, column 28 is compared with column 0, and 60 * 212 = 12720 pixels have to
    // agree.
    for (int y = 0; y < 60; ++y)
        for (int x = shift; x < 240; ++x) {
            const size_t at = static_cast<size_t>(y * 240 + x) * 4, from = at - static_cast<size_t>(shift) * 4;
            same += marked[at] == bare[from] ? 1u : 0u;
            lit += bare[from] > 64 ? 1u : 0u;
        }
    EXPECT_EQ(same, static_cast<size_t>(60 * (240 - shift)));
    // Counts bright pixels in the compared part of the bare frame, since two empty areas would
    // also agree.
    EXPECT_GT(lit, 20u);
}

TEST(TextRenderer, SpriteMarkThatTheSetDoesNotShowDrawsNothingAndLogsNothing) {
    RenderRig rig(240, 60);
    ASSERT_TRUE(rig.target);
    ASSERT_TRUE(rig.text.HasFont());
    SpriteSetRig set(rig);
    platform::LogCapture log;
    const auto bare = DrawMarked(rig, "ab", set.sheet);
    // Equality with the bare frame shows that these marks take no room as well as painting
    // nothing. Three frames each would bring out a message repeated on every draw.
    for (const char* text : {"<sprite=9>ab", "<sprite=2>ab", "<sprite=3>ab"})
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(DrawMarked(rig, text, set.sheet), bare) << text;
    // Not a sprite tag at all: its characters are drawn, as before the label had a set.
    EXPECT_NE(DrawMarked(rig, "<sprite=-1>ab", set.sheet), bare);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(TextRenderer, EscapedSpriteTagShowsItsCharacters) {
    RenderRig rig(240, 60);
    ASSERT_TRUE(rig.target);
    ASSERT_TRUE(rig.text.HasFont());
    SpriteSetRig set(rig);
    const auto escaped = DrawMarked(rig, platform::RichText::Escape("<sprite=0>"), set.sheet);
    // No pure red pixel means picture 0 was not painted; the next check shows that the tag's own
    // characters were drawn in its place, just as with markup turned off.
    EXPECT_EQ(ExtentOf(escaped, 240, {255, 0, 0}).count, 0u);
    EXPECT_EQ(escaped, DrawMarked(rig, "<sprite=0>", set.sheet, false));
    EXPECT_GT(LitPixels(escaped), 100u);
}
