// Sprites cut from decoded pixels that the game holds and shares: one upload however many
// renderers show them, given back with the last holder, cut again when the game moves to
// another frame of the sheet.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ViewFixture.h"
#include "platform/SpriteRenderer.h"
#include "platform/content/TextureData.h"

using namespace platform;

namespace {

// Texels given top row first, as the decoder gives them.
std::shared_ptr<const TextureData> Pixels(int w, int h, const std::vector<Rgba>& texels) {
    auto data = std::make_shared<TextureData>();
    data->width = w;
    data->height = h;
    for (const Rgba& t : texels) data->rgba.insert(data->rgba.end(), t.begin(), t.end());
    return data;
}

constexpr Rgba R{255, 0, 0, 255};
constexpr Rgba G{0, 255, 0, 255};
constexpr Rgba B{0, 0, 255, 255};
constexpr Rgba W{255, 255, 255, 255};

}  // namespace

class SharedSprite : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Load(std::string(R"({ "objects": [ )") + std::string(kCamera) + R"(,
          { "name": "Left", "position": [-0.3, 0, 0], "scale": [10, 10, 1],
            "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Right", "position": [0.3, 0, 0], "scale": [10, 10, 1],
            "components": [ { "type": "SpriteRenderer", "sprite": "white" } ] } ] })");
        left = world.Find("Left")->GetComponent<SpriteRenderer>();
        right = world.Find("Right")->GetComponent<SpriteRenderer>();
        // Two columns, the lower row red and green, the upper one blue and white.
        sheet = Pixels(2, 2, {B, W, R, G});
    }

    SpriteRenderer* left = nullptr;
    SpriteRenderer* right = nullptr;
    std::shared_ptr<const TextureData> sheet;
};

// Left shows world x -0.3, screen pixel 70; right x 0.3, pixel 130; one texel is 10 pixels.
TEST_F(SharedSprite, RectanglesCountFromTheLowerLeftAndANewOneCutsAgain) {
    struct Case {
        RectI rect;
        Rgb want;
    };
    for (const Case& c : {Case{{0, 0, 1, 1}, kRed}, Case{{1, 0, 1, 1}, kGreen}, Case{{0, 1, 1, 1}, kBlue},
                          Case{{1, 1, 1, 1}, kWhite}}) {
        left->SetSource(sheet, c.rect, Vec2{0.5f, 0.5f});
        Frame();
        EXPECT_EQ(At(70, 50), c.want) << c.rect.x << "," << c.rect.y;
    }
    // A pivot at the lower left puts the picture up and to the right of its place.
    left->SetSource(sheet, RectI{0, 0, 1, 1}, Vec2{0.0f, 0.0f});
    Frame();
    EXPECT_EQ(At(72, 48), kRed);
    EXPECT_EQ(At(68, 48), kBlack);
    EXPECT_EQ(At(72, 52), kBlack);
}

TEST_F(SharedSprite, OneUploadForEveryHolderGivenBackWithTheLastOne) {
    Frame();
    const size_t before = textures->Count();
    left->SetSource(sheet, RectI{0, 0, 1, 1}, Vec2{0.5f, 0.5f});
    right->SetSource(sheet, RectI{1, 0, 1, 1}, Vec2{0.5f, 0.5f});
    Frame();
    Frame();
    EXPECT_EQ(textures->Count(), before + 1);
    EXPECT_EQ(view->Textures().SharedCount(), 1u);
    EXPECT_EQ(At(70, 50), kRed);
    EXPECT_EQ(At(130, 50), kGreen) << "the pixels win over the scene's path while they are set";

    // The game still holds the sheet: it stays uploaded with no renderer showing it.
    left->ClearSource();
    right->ClearSource();
    Frame();
    EXPECT_EQ(textures->Count(), before + 1);
    EXPECT_EQ(At(70, 50), kBlack);
    EXPECT_EQ(At(130, 50), kWhite) << "the scene's path again";

    // A renderer that still shows it keeps it past the game letting go.
    left->SetSource(sheet, RectI{0, 0, 1, 1}, Vec2{0.5f, 0.5f});
    sheet.reset();
    Frame();
    EXPECT_EQ(textures->Count(), before + 1);
    EXPECT_EQ(At(70, 50), kRed);
    left->ClearSource();
    Frame();
    EXPECT_EQ(textures->Count(), before);
    EXPECT_EQ(view->Textures().SharedCount(), 0u);

    // New pixels are uploaded anew, wherever they happen to lie.
    auto again = Pixels(1, 1, {G});
    left->SetSource(again, RectI{0, 0, 1, 1}, Vec2{0.5f, 0.5f});
    Frame();
    EXPECT_EQ(At(70, 50), kGreen);
    EXPECT_EQ(textures->Count(), before + 1);
}

// A sheet's frame table is outside input: its rectangle is held to the texture, and one with
// nothing inside shows nothing.
TEST_F(SharedSprite, RectanglesOutsideTheTextureAreHeldToIt) {
    struct Case {
        RectI rect;
        Rgb want;
    };
    for (const Case& c :
         {Case{{-5, -5, 6, 6}, kRed}, Case{{1, 0, 50, 1}, kGreen}, Case{{2, 0, 1, 1}, kBlack},
          Case{{0, 0, 0, 1}, kBlack}, Case{{0, 0, 1, -1}, kBlack}, Case{{INT32_MAX, 0, INT32_MAX, 1}, kBlack}}) {
        left->SetSource(sheet, c.rect, Vec2{0.5f, 0.5f});
        Frame();
        EXPECT_EQ(At(70, 50), c.want) << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h;
    }
}
