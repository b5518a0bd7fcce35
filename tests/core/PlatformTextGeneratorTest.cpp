/*
 * Measures strings with a generator over a text renderer on a small offscreen target. The checks
 * mostly compare one width or height with another, so they hold whatever font the renderer found.
 * Two tests hand the fixture's renderer to the generator directly; the last reaches it through the
 * static TextMeasurement, which must have the renderer installed before Make gives a generator.
 */
#include "core/PlatformTextGenerator.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/view/TextMeasurement.h"

namespace {

class PlatformTextMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        target = platform::RenderTarget::CreateOffscreen(64, 64);
        // A fatal assertion in SetUp keeps the test body from running, so the tests use the
        // renderer without checking it again.
        ASSERT_TRUE(target);
        textures = std::make_unique<platform::TextureCache>(*target);
        text = std::make_unique<platform::TextRenderer>(*target, *textures);
        ASSERT_TRUE(text->HasFont());
    }
    static ST_TextGenerationSettings Size(int32_t font, bool rich = false, float scale = 1.0f) {
        ST_TextGenerationSettings s;
        s.nFontSize = font;
        s.bRichText = rich;
        s.fScaleFactor = scale;
        return s;
    }

    // Members are destroyed in reverse order, so the renderer goes before the cache and the target
    // it was built from. Keep this order.
    std::unique_ptr<platform::RenderTarget> target;
    std::unique_ptr<platform::TextureCache> textures;
    std::unique_ptr<platform::TextRenderer> text;
};

TEST_F(PlatformTextMeasure, WidthsGrowWithTextAndFontSizeAndTagsTakeNone) {
    PlatformTextGenerator gen(text.get());
    const float ab = gen.GetPreferredWidth("ab", Size(14));
    EXPECT_GT(ab, 0.0f);
    EXPECT_GT(gen.GetPreferredWidth("abcd", Size(14)), ab);
    EXPECT_GT(gen.GetPreferredWidth("ab", Size(28)), ab);
    EXPECT_GT(gen.GetPreferredHeight("ab", Size(28)), gen.GetPreferredHeight("ab", Size(14)));
    EXPECT_FLOAT_EQ(gen.GetPreferredWidth("<color=#FF0000FF>ab</color>", Size(14, true)), ab);
    EXPECT_FLOAT_EQ(gen.GetPreferredWidth("<#00FF00FF>a</color>b", Size(14, true)), ab);
    // Without rich text the markup is text like any other.
    EXPECT_GT(gen.GetPreferredWidth("<color=#FF0000FF>ab</color>", Size(14)), ab);
    // Canvas units: a label drawn at twice the pixels measures about the same in the canvas.
    EXPECT_NEAR(gen.GetPreferredWidth("abcdef", Size(14, false, 2.0f)), gen.GetPreferredWidth("abcdef", Size(14)),
                3.0f);
}

TEST_F(PlatformTextMeasure, NeutralForEmptyTextAndBadSizes) {
    PlatformTextGenerator gen(text.get());
    struct Case {
        const char* text;
        ST_TextGenerationSettings settings;
    };
    // One case per cause of a zero result: no text, font size zero, negative font size.
    const Case cases[] = {{"", Size(14)}, {"ab", Size(0)}, {"ab", Size(-5)}};
    for (const Case& c : cases) {
        EXPECT_EQ(gen.GetPreferredWidth(c.text, c.settings), 0.0f);
        EXPECT_EQ(gen.GetPreferredHeight(c.text, c.settings), 0.0f);
    }
    EXPECT_GT(gen.GetPreferredWidth("ab", Size(100000)), 0.0f);  // held to the largest drawn size
}

TEST_F(PlatformTextMeasure, WithoutAnInstalledMeasurerThePoolKeepsZeroWidth) {
    EXPECT_EQ(PlatformTextGenerator::Make(), nullptr);
    platform::TextMeasurement::Install(text.get());
    auto gen = PlatformTextGenerator::Make();
    ASSERT_NE(gen, nullptr);
    EXPECT_GT(gen->GetPreferredWidth("ab", Size(14)), 0.0f);
    // The generator outlives the installation: it stays callable and its widths fall back to zero.
    // Uninstalling here also comes before the fixture destroys the renderer.
    platform::TextMeasurement::Uninstall(text.get());
    EXPECT_EQ(gen->GetPreferredWidth("ab", Size(14)), 0.0f);
}

}  // namespace
