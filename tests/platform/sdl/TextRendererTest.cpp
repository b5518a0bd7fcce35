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
    for (auto c : {Case{"Nh\xA9n v\xCBt c\xC7n 6-12 k\xFD t\xF9", "Nhân vật cần 6-12 ký tự", "Nhan vat can 6-12 ky tu"},
                   Case{"\xAE\xC6"
                        "c bi\xD6t Tr\xAD\xEAng",
                        "đặc biệt Trường", "dac biet Truong"}}) {
        const auto fromTcvn3 = DrawLabel(rig, c.tcvn3, EN_TEXT_ENCODING::Tcvn3);
        const auto fromUtf8 = DrawLabel(rig, c.utf8, EN_TEXT_ENCODING::Utf8);
        const auto bare = DrawLabel(rig, c.bare, EN_TEXT_ENCODING::Utf8);
        EXPECT_GT(LitPixels(fromUtf8), 100u) << c.utf8;
        EXPECT_EQ(fromTcvn3, fromUtf8) << c.utf8;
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
    const auto m = [&](std::string_view t, int size, bool rich = true) {
        return measure.Measure(t, EN_TEXT_ENCODING::Utf8, size, rich);
    };
    EXPECT_GT(m("abc", 20).width, m("ab", 20).width);
    EXPECT_GT(m("abc", 28).width, m("abc", 20).width);
    EXPECT_GT(m("abc", 28).height, m("abc", 20).height);
    EXPECT_FLOAT_EQ(m("a<color=#FF0000FF>b</color>c", 20).width, m("abc", 20).width);
    EXPECT_FLOAT_EQ(m("a<#FF0000FF>bc", 20).width, m("abc", 20).width);
    EXPECT_GT(m("a<#FF0000FF>bc", 20, false).width, m("abc", 20).width);  // plain text shows the tag
    EXPECT_FLOAT_EQ(m("ab\nabc", 20).width, m("abc", 20).width);
    EXPECT_FLOAT_EQ(m("ab\nabc", 20).height, 2 * m("abc", 20).height);
    EXPECT_FLOAT_EQ(m("<sprite=1>", 20).width, m("a", 20).height);  // one line-height square
    EXPECT_EQ(m("", 20).width, 0.0f);
    EXPECT_EQ(m("", 20).height, 0.0f);
    // TCVN3 bytes measure as their letters; the soft-hyphen code point takes no room.
    EXPECT_FLOAT_EQ(measure.Measure("Nh\xA9n", EN_TEXT_ENCODING::Tcvn3, 20, false).width, m("Nhân", 20, false).width);
    EXPECT_FLOAT_EQ(m("a\u00ADb", 20).width, m("ab", 20).width);
}

TEST(TextRenderer, MissingFontLogsOnceAndDrawsNothing) {
    RenderRig rig(16, 16);
    ASSERT_TRUE(rig.target);
    platform::LogCapture log;
    platform::TextRenderer none(*rig.target, rig.textures, "/nonexistent/font.ttf");
    EXPECT_EQ(none.Measure("abc", EN_TEXT_ENCODING::Utf8, 20, false).width, 0.0f);
    none.Draw("abc", ST_TextStyle{}, RectF{0, 0, 16, 16});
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
    list.AddScreenLabel(RectF{0, 0, 200, 40}, style, "Game FPS: 60");
    rig.Frame(list);
    std::vector<uint8_t> pixels;
    rig.target->ReadPixels(pixels);
    size_t yellow = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        yellow += (pixels[i] > 128 && pixels[i + 1] > 128 && pixels[i + 2] < 32);
    EXPECT_GT(yellow, 50u);
}
