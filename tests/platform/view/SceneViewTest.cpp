/*
 * Draws small JSON scenes through the scene view and compares the result with known colours,
 * draw-list entries, tap targets and log lines. A typical test loads a scene into the fixture's
 * world, calls Frame, then reads pixels with At or inspects view->List(). World, view, pixel
 * target and asset folder come from the fixture, so a change to a component or to the view shows
 * up at the next Frame. Pictures and bundles have to be in place before the first frame that names
 * them, because a path is resolved once and the result is kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "ViewFixture.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/BundlePacker.h"
#include "platform/text/RichText.h"
#include "platform/text/Tcvn3.h"
#include "platform/view/ImmediateUi.h"

using namespace platform;

namespace {

// One sampled pixel, counted from the top left, with the colour it must have. The text in why is
// printed on failure, so it should name the rule that broke.
struct PixelCase {
    int x;
    int y;
    Rgb expected;
    const char* why;
};

}  // namespace

// Adds a table-driven pixel check to the view fixture. The scenes place their shapes so that each
// sampled pixel can tell the right drawing rule from a plausible wrong one.
class SceneViewDraw : public ViewTest {
protected:
    // Uses EXPECT rather than ASSERT, so one wrong pixel does not hide the results of the rest of
    // the table.
    void Expect(std::initializer_list<PixelCase> cases) const {
        for (const PixelCase& c : cases) EXPECT_EQ(At(c.x, c.y), c.expected) << c.why << " at " << c.x << "," << c.y;
    }
};

// Screen pixel (x, y) from the top left shows world ((x - 100) / 100, (50 - y) / 100).
TEST_F(SceneViewDraw, SpritesBySortingGroupThenOrderWithTintAndCut) {
    // A left red texel and a right green one: the rectangle [1, 0, 1, 1] used by Cut must pick the
    // green one, so a cut that is ignored or starts at 0 brings in red.
    WritePngTexels("two", 2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}});
    // The winner of each overlapping pair is listed first or has the smaller raw order, so neither
    // tree order nor a flat sort gives the right picture. Top precedes Under yet must cover it;
    // the layer of order 50 must lose to Over's 3 because its group has order 0; the layer of
    // order -5 must beat Below's 3 because its group has order 10.
    Load(std::string(R"({ "objects": [ )") + std::string(kCamera) + R"(,
      { "name": "Top", "components": [ { "type": "SpriteRenderer", "sprite": "red", "sortingOrder": 2 } ] },
      { "name": "Under", "components": [ { "type": "SpriteRenderer", "sprite": "green", "sortingOrder": 1 } ] },
      { "name": "LowGroup", "position": [0.2, 0, 0], "components": [ { "type": "SortingGroup", "sortingOrder": 0 } ],
        "children": [ { "name": "Layer", "components": [ { "type": "SpriteRenderer", "sprite": "green", "sortingOrder": 50 } ] } ] },
      { "name": "Over", "position": [0.2, 0, 0], "components": [ { "type": "SpriteRenderer", "sprite": "red", "sortingOrder": 3 } ] },
      { "name": "HighGroup", "position": [-0.2, 0, 0], "components": [ { "type": "SortingGroup", "sortingOrder": 10 } ],
        "children": [ { "name": "Layer", "components": [ { "type": "SpriteRenderer", "sprite": "blue", "sortingOrder": -5 } ] } ] },
      { "name": "Below", "position": [-0.2, 0, 0], "components": [ { "type": "SpriteRenderer", "sprite": "red", "sortingOrder": 3 } ] },
      { "name": "Tinted", "position": [0, 0.3, 0], "components": [ { "type": "SpriteRenderer", "sprite": "white", "color": [0, 0, 1, 1] } ] },
      { "name": "Cut", "position": [0.6, 0, 0], "scale": [10, 10, 1],
        "components": [ { "type": "SpriteRenderer", "sprite": "two", "spriteRect": [1, 0, 1, 1] } ] },
      { "name": "Pivot", "position": [0.6, 0.3, 0],
        "components": [ { "type": "SpriteRenderer", "sprite": "white", "pivot": [0, 0] } ] },
      { "name": "Hidden", "active": false, "position": [-0.6, 0, 0],
        "components": [ { "type": "SpriteRenderer", "sprite": "white" } ] }
    ] })");
    Frame();
    // Pixels follow from the world positions: LowGroup and Over at x 0.2 land on pixel 100 + 20 =
    // 120, and Tinted at y 0.3 lands on row 50 - 30 = 20. The Pivot sprite starts at pixel (160,
    // 30), so (165, 15) is up and right of its corner and (155, 15) is to the left of it.
    Expect({{100, 50, kRed, "higher own order on top"},
            {120, 50, kRed, "a group's order places all of its layers"},
            {80, 50, kBlue, "a high group covers a higher own order outside it"},
            {100, 20, kBlue, "tint"},
            {160, 50, kGreen, "pixel rectangle of the texture"},
            {165, 15, kWhite, "pivot at the lower left: the sprite lies up and right of its place"},
            {155, 15, kBlack, "nothing left of a lower-left pivot"},
            {40, 50, kBlack, "inactive object"},
            {10, 90, kBlack, "camera background"}});
}

// A component that places something on screen (a head display, a touch on the map) and the
// renderer must agree on where a world point is, or the two drift apart off the centre.
TEST_F(SceneViewDraw, TheCameraComponentPutsAWorldPointWhereTheRendererDrawsIt) {
    // The camera stands off the origin with its own size, so a formula that drops the camera
    // position or the zoom cannot pass by luck. The sprite's pivot is its lower-left corner, which
    // puts that corner exactly at the tested world point, 0.2 right of and 0.2 above the camera.
    Load(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [1.3, -0.7, -10],
        "components": [ { "type": "Camera", "orthographicSize": 0.8 } ] },
      { "name": "Corner", "position": [1.5, -0.5, 0], "scale": [4, 4, 1],
        "components": [ { "type": "SpriteRenderer", "sprite": "red", "pivot": [0, 0] } ] } ] })");
    Frame();
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec3 screen = camera->WorldToScreenPoint({1.5f, -0.5f, 0});
    const Vec3 viewport = camera->WorldToViewportPoint({1.5f, -0.5f, 0});
    // Viewport coordinates are fractions of the screen, so multiplying by the size in pixels must
    // give the screen point back.
    EXPECT_NEAR(viewport.x * kWidth, screen.x, 1e-3);
    EXPECT_NEAR(viewport.y * kHeight, screen.y, 1e-3);
    // The sprite's lower-left corner, in the top-left pixels of the frame.
    const int x = static_cast<int>(std::lround(screen.x));
    // Screen points count y up from the bottom while At counts down from the top, hence the flip.
    const int y = kHeight - static_cast<int>(std::lround(screen.y));
    // Keeps the samples at x - 2 and y + 1 inside the frame; past the edge they would say nothing
    // about the sprite.
    ASSERT_GT(x, 3);
    ASSERT_LT(y, kHeight - 3);
    // The samples stand a pixel or two off the corner because its position was rounded to whole
    // pixels and may lie up to half a pixel away.
    Expect({{x + 1, y - 2, kRed, "just inside the corner"},
            {x - 2, y - 2, kBlack, "just left of it"},
            {x + 1, y + 1, kBlack, "just below it"}});
}

// Three sprites drawn over two frames name two distinct paths. A lookup per sprite or per frame
// would show up as repeated log lines for the missing one.
TEST_F(SceneViewDraw, SpritePathsResolveOnceAndMissingOnesLogOnce) {
    LogCapture log;
    Load(std::string(R"({ "objects": [ )") + std::string(kCamera) + R"(,
      { "name": "A", "components": [ { "type": "SpriteRenderer", "sprite": "red" } ] },
      { "name": "B", "components": [ { "type": "SpriteRenderer", "sprite": "red" } ] },
      { "name": "C", "components": [ { "type": "SpriteRenderer", "sprite": "nowhere" } ] } ] })");
    Frame();
    Frame();
    EXPECT_EQ(view->Textures().Count(), 2u);
    EXPECT_EQ(log.Count("Loi View texture nowhere: not found"), 1u);
    EXPECT_EQ(At(100, 50), kRed);
}

// A picture that is there but damaged is a different fault from a path that names nothing:
// one is fixed in the content, the other in the scene.
TEST_F(SceneViewDraw, ATextureThatIsThereButDoesNotDecodeIsNotReportedMissing) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // The same holds for the picture below, which has to be complete before the packer reads it.
    std::ofstream(root / "broken.png", std::ios::binary) << "not a picture at all, but long enough";
    const auto src = root / "bundle_src";
    std::filesystem::create_directories(src / "Icons");
    std::ofstream(src / "Icons" / "cracked.png", std::ios::binary) << "no PNG in here either, just text";
    const auto bundleFile = root / "icons.bundle";
    // One damaged picture lies loose in the asset folder and the other comes out of a bundle, so
    // both sources of textures are covered.
    ASSERT_TRUE(BundlePacker::Pack(src.string(), bundleFile.string()));
    auto bundle = AssetBundle::Open(bundleFile.string());
    ASSERT_TRUE(bundle);
    view->Textures().AddBundle(bundle);
    // A path to resolve and the exact log line that resolving it must produce.
    struct Case {
        const char* path;
        const char* line;
    };
    for (const Case& c : {Case{"nowhere", "Loi View texture nowhere: not found"},
                          Case{"broken", "Loi View texture broken: not decodable"},
                          Case{"cracked", "Loi View texture cracked: not decodable"}}) {
        // A new capture for each path, so a line logged for an earlier one cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_TRUE(view->Textures().Resolve(c.path).IsNone()) << c.path;
        EXPECT_TRUE(log.Contains(c.line)) << c.path;
        // Compares two truths, so it works both ways: "nowhere" must be logged as not found, and
        // the two damaged pictures must not be.
        EXPECT_EQ(log.ContainsText("not found"), std::string_view(c.path) == "nowhere") << c.path;
    }
}

// The canvas is 400 x 200 units on the 200 x 100 screen: two units a pixel.
TEST_F(SceneViewDraw, CanvasImagesFillRawUvAndFlatColour) {
    // The texels are given row by row from the top: red and blue above, white and green below. UV
    // runs up from the lower left, so [0.5, 0, 0.5, 0.5] is the green texel and [0, 0.5, 0.5, 0.5]
    // the red one; a flipped v would give blue or white.
    WritePngTexels("quad", 2, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {0, 255, 0, 255}});
    Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [400, 200] } ],
      "children": [
        { "name": "Fill", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 40] },
            { "type": "Image", "sprite": "white", "filled": true, "fillAmount": 0.5 } ] },
        { "name": "LowerRight", "components": [
            { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [100, 100] },
            { "type": "RawImage", "texture": "quad", "uvRect": [0.5, 0, 0.5, 0.5] } ] },
        { "name": "UpperLeft", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 100] },
            { "type": "RawImage", "texture": "quad", "uvRect": [0, 0.5, 0.5, 0.5] } ] },
        { "name": "Flat", "components": [
            { "type": "RectTransform", "sizeDelta": [40, 40] },
            { "type": "Image", "color": [0, 0, 1, 1] } ] } ] } ] })");
    Frame();
    // Units halve into pixels. Fill is 200 x 40 units, so 100 x 20 pixels at the lower left, and
    // half of it covers x 0..50: 25 is lit and 75 is not. The flat image of 40 units spans x
    // 90..110, which leaves 115 outside.
    Expect({{25, 90, kWhite, "filled half"},
            {75, 90, kBlack, "unfilled half"},
            {175, 75, kGreen, "UV rectangle: lower-right texel"},
            {25, 25, kRed, "UV rectangle: upper-left texel"},
            {100, 50, kBlue, "flat image in the centre"},
            {115, 50, kBlack, "outside the flat image"}});
}

TEST_F(SceneViewDraw, AnchoredCornerFollowsTheScreenSize) {
    // A screen size with one pixel inside the corner square and one just left of it.
    struct Case {
        int width, height;
        PixelCase inside, outside;
    };
    // The canvas scale follows the screen height. At 200x100 the 40 units become 20 pixels, x
    // 180..200; at 400x200 they become 40 pixels, x 360..400. At 300x100 the square is again 20
    // pixels, x 280..300; scaling by width would make it 30 pixels and turn pixel 270 blue.
    const Case cases[] = {
        {200, 100, {190, 10, kBlue, "200x100"}, {170, 10, kBlack, "200x100"}},
        {400, 200, {380, 20, kBlue, "400x200"}, {350, 20, kBlack, "400x200"}},
        {300, 100, {290, 10, kBlue, "wider screen: width follows the aspect"}, {270, 10, kBlack, "300x100"}},
    };
    Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [400, 200] } ],
      "children": [ { "name": "Corner", "components": [
            { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [40, 40] },
            { "type": "Image", "color": [0, 0, 1, 1] } ] } ] } ] })");
    for (const Case& c : cases) {
        // The scene is loaded once and drawn by a new view for each size, so the layout has to
        // come from the current screen and not from the one present at loading.
        MakeView(c.width, c.height);
        Frame();
        EXPECT_EQ(At(c.inside.x, c.inside.y), c.inside.expected) << c.inside.why;
        EXPECT_EQ(At(c.outside.x, c.outside.y), c.outside.expected) << c.outside.why;
    }
}

TEST_F(SceneViewDraw, Tcvn3LabelDrawsTheGlyphsOfItsUnicodeForm) {
    GameObject* canvas = Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ],
      "children": [ { "name": "Label", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Text", "fontSize": 30, "color": [1, 1, 1, 1] } ] } ] } ] })");
    ASSERT_TRUE(canvas);
    Text* label = canvas->Find("Label")->GetComponent<Text>();
    // These are single TCVN3 bytes, not UTF-8. A hex escape runs on through any hex digit after
    // it, so a letter from a to f straight after one of these would be taken into the number; the
    // t is not a hex digit and ends it.
    const std::string tcvn3 = "Vi\xd6t \xb8\xb9\xd5";
    const std::string utf8 = Tcvn3::ToUtf8(tcvn3);
    // If the conversion changed nothing, both frames would draw the same string and their equality
    // would prove nothing.
    ASSERT_NE(utf8, tcvn3);
    // The second argument says whether the bytes are TCVN3. The same words are drawn first from
    // TCVN3 and then from UTF-8, and the two frames must match byte for byte.
    label->SetText(tcvn3, true);
    Frame();
    std::vector<uint8_t> fromTcvn3, fromUtf8;
    ASSERT_TRUE(target->ReadPixels(fromTcvn3));
    label->SetText(utf8, false);
    Frame();
    ASSERT_TRUE(target->ReadPixels(fromUtf8));
    EXPECT_EQ(fromTcvn3, fromUtf8);
    // Two blank frames would also be equal, so this makes sure that text was drawn. A pixel takes
    // four bytes and the loop reads the first of each; the label is white, so one channel is
    // enough.
    size_t lit = 0;
    for (size_t i = 0; i < fromUtf8.size(); i += 4) lit += fromUtf8[i] > 128;
    EXPECT_GT(lit, 20u);
}

TEST_F(SceneViewDraw, ImmediateLabelLastsOneFrameOverTheCanvases) {
    // The blue panel stretches over the whole canvas, so white pixels can only come from a label
    // drawn above it.
    Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ],
      "children": [ { "name": "Panel", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Image", "color": [0, 0, 1, 1] } ] } ] } ] })");
    ST_TextStyle style;
    style.fontSize = 40;
    // The label is queued before the frame that shows it. Nothing queues it again, so the second
    // Frame below must leave the list empty.
    ImmediateUi::Label(RectF{0, 0, 200, 100}, style, "FPS 60");
    Frame();
    ASSERT_EQ(view->List().ScreenLabels().size(), 1u);
    // Counts exact white only, which leaves out glyph edges blended with the blue, so the limit is
    // set low.
    size_t white = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 150; ++x) white += At(x, y) == kWhite;
    EXPECT_GT(white, 10u);
    Frame();
    EXPECT_TRUE(view->List().ScreenLabels().empty());
}

// An element made from a template is placed by its object's local position and scale: the
// position moves it in canvas units, the scale grows it and its children around its pivot.
// The canvas is 200 x 100 units on the 200 x 100 screen.
TEST_F(SceneViewDraw, LocalPositionAndScalePlaceAnElementAndItsChildren) {
    // The numbers work out as follows: the model's centre moves from 100 to 140, and its 20 units
    // double to 40, giving x 120..160. The part hangs by its lower-left pivot on the model's
    // upper-right corner at (160, 30), and its 5 units also double, giving x 160..170 and y
    // 20..30.
    GameObject* canvas = Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ],
      "children": [ { "name": "Model", "position": [40, 0, 0], "scale": [2, 2, 1], "components": [
            { "type": "RectTransform", "sizeDelta": [20, 20] }, { "type": "Image", "color": [0, 0, 1, 1] },
            { "type": "Button" } ],
          "children": [ { "name": "Part", "components": [
            { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0, 0],
              "sizeDelta": [5, 5] }, { "type": "Image", "color": [1, 0, 0, 1] } ] } ] } ] } ] })");
    ASSERT_TRUE(canvas);
    Frame();
    // The model spans x 120..160 and y 30..70 (from the top); its part sits past its upper
    // right corner, 10 units a side.
    Expect({{125, 35, kBlue, "scaled model, left edge"},
            {155, 65, kBlue, "scaled model, right edge"},
            {115, 50, kBlack, "left of the model"},
            {100, 50, kBlack, "where the model stood unplaced"},
            {165, 25, kRed, "the part, moved and scaled with its model"},
            {172, 22, kBlack, "past the scaled part"}});
    // Taps land where the model is drawn.
    Button* button = canvas->Find("Model")->GetComponent<Button>();
    // TopMostAt finds the element under a point and Target turns it into the component that takes
    // the tap. The second point is where the model would be without its position, so hit testing
    // must use the same placement as drawing.
    EXPECT_EQ(view->Target(view->TopMostAt(Vec2{150, 50})), button);
    EXPECT_EQ(view->Target(view->TopMostAt(Vec2{100, 50})), nullptr);
}

// A mask keeps what lies below it, and the taps on it, inside its rectangle; a mask inside it
// narrows that further, and what lies beside the mask is not cut.
TEST_F(SceneViewDraw, RectMaskCutsItsChildrenAndTheirTaps) {
    // Without masks, Wide would span x 40..160 and y 40..60, and Tall x 20..180 and y 35..65. The
    // samples outside the masks lie within those spans, so they are black because of the cut and
    // not because nothing reaches them.
    GameObject* canvas = Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ],
      "children": [
        { "name": "Box", "components": [ { "type": "RectTransform", "sizeDelta": [40, 40] }, { "type": "RectMask" } ],
          "children": [
            { "name": "Wide", "components": [ { "type": "RectTransform", "sizeDelta": [120, 20] },
                { "type": "Image", "color": [1, 0, 0, 1] }, { "type": "Button" } ] },
            { "name": "Inner", "components": [ { "type": "RectTransform", "sizeDelta": [100, 10] },
                { "type": "RectMask" } ],
              "children": [ { "name": "Tall", "components": [ { "type": "RectTransform", "sizeDelta": [160, 30] },
                { "type": "Image", "color": [0, 0, 1, 1] } ] } ] } ] },
        { "name": "Free", "components": [ { "type": "RectTransform", "anchoredPosition": [-80, 0],
            "sizeDelta": [20, 20] }, { "type": "Image", "color": [0, 1, 0, 1] } ] } ] } ] })");
    ASSERT_TRUE(canvas);
    Frame();
    // The box spans x 80..120 and y 30..70 (from the top), the inner mask x 50..150, y 45..55.
    Expect({{100, 50, kBlue, "inside both masks"},
            {100, 42, kRed, "inside the box, outside the inner mask"},
            {85, 58, kRed, "the box's lower left"},
            {70, 50, kBlack, "the wide picture left of the box"},
            {130, 50, kBlack, "the wide picture right of the box"},
            {100, 35, kBlack, "the tall picture above the inner mask"},
            {20, 50, kGreen, "beside the box, not masked"}});
    Button* button = canvas->Find("Box/Wide")->GetComponent<Button>();
    // Row 42 is inside Wide but above the inner mask, whose rows are 45..55, so the blue picture
    // does not come between the tap and the button.
    EXPECT_EQ(view->Target(view->TopMostAt(Vec2{90, 42})), button);
    // Both points lie within Wide's own rectangle but outside the box; 0 means that no element was
    // hit.
    EXPECT_EQ(view->TopMostAt(Vec2{70, 50}), 0u);
    EXPECT_EQ(view->TopMostAt(Vec2{130, 58}), 0u);
}

// An animator beside an interface picture shows its clip's frames in it, and the picture
// again when the state has none.
TEST_F(SceneViewDraw, AnimatorShowsItsFramesInAnInterfacePicture) {
    // Idle has no frames and Selected has two at 2 a second, so each is shown for half a second.
    // AT leads to Selected and ST back to Idle, where the picture's own white sprite must return.
    GameObject* canvas = Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ],
      "children": [ { "name": "Glow", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Image", "sprite": "white" },
            { "type": "Animator", "states": ["Idle", "Selected"], "stateFrames": ["", "red, green"],
              "stateFrameRates": [1, 2], "transitions": ["*>Selected:AT", "*>Idle:ST"] } ] } ] } ] })");
    ASSERT_TRUE(canvas);
    Animator* animator = canvas->Find("Glow")->GetComponent<Animator>();
    Frame();
    EXPECT_EQ(At(100, 50), kWhite);
    animator->SetTrigger("AT");
    // Setting a trigger only marks it; the next frame takes the transition and clears the mark.
    EXPECT_TRUE(animator->IsTriggerSet("AT"));
    Frame(0.1f);
    EXPECT_FALSE(animator->IsTriggerSet("AT"));
    EXPECT_EQ(At(100, 50), kRed);
    // Half a second is one frame's length at 2 a second, which moves the clip from red to green
    // and still ends before it would wrap at one second.
    Frame(0.5f);
    EXPECT_EQ(At(100, 50), kGreen);
    animator->SetTrigger("ST");
    Frame(0.1f);
    EXPECT_EQ(At(100, 50), kWhite);
}

// The immediate-mode pass runs as the view draws, for the started components alone.
TEST_F(SceneViewDraw, ImmediatePassRunsForStartedComponentsAsTheFrameIsDrawn) {
    // Counts its immediate-mode calls and queues one label in each, so both the number of passes
    // and what they leave in the draw list can be checked.
    struct Overlay : Component {
        int calls = 0;
        void OnGui() override {
            ++calls;
            ST_TextStyle style;
            style.fontSize = 40;
            ImmediateUi::Label(RectF{0, 0, 200, 100}, style, "60");
        }
    };
    Overlay* overlay = world.CreateObject("Overlay")->AddComponent<Overlay>();
    // Draws before the world has run a frame: the component exists but has not started, so it must
    // not be called.
    view->Draw(world);
    EXPECT_EQ(overlay->calls, 0);
    EXPECT_TRUE(view->List().ScreenLabels().empty());
    Frame();
    Frame();
    // One call for each frame drawn. The list still holds a single label, so labels do not pile up
    // from frame to frame.
    EXPECT_EQ(overlay->calls, 2);
    ASSERT_EQ(view->List().ScreenLabels().size(), 1u);
    // Runs the world without drawing. The count stays at 2, which shows that the pass belongs to
    // Draw and not to the world's update.
    world.RunFrame(ST_FrameTime{0, 1.0f / 60, 1.0f / 18});
    EXPECT_EQ(overlay->calls, 2);
}

TEST_F(SceneViewDraw, ScreenshotWritesTheLastFrame) {
    Load(std::string(R"({ "objects": [ )") + std::string(kCamera) + R"(,
      { "name": "A", "components": [ { "type": "SpriteRenderer", "sprite": "red" } ] } ] })");
    Frame();
    const auto file = root / "shot.png";
    ASSERT_TRUE(view->SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The format IMG_Load returns depends on the file, so the picture is converted to bytes in the
    // order R, G, B, A before single bytes are read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kWidth);
    EXPECT_EQ(rgba->h, kHeight);
    // Row 50, column 100, four bytes a pixel. Rows are stepped by pitch and not by width * 4,
    // because a surface may pad its rows.
    const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 50 * rgba->pitch + 100 * 4;
    EXPECT_EQ((Rgb{px[0], px[1], px[2]}), kRed);
    SDL_FreeSurface(rgba);
    LogCapture log;
    // The folders do not exist and saving does not create them: the call returns false and logs
    // the path with the system's reason.
    const auto missing = root / "no" / "such" / "folder" / "shot.png";
    EXPECT_FALSE(view->SaveScreenshot(missing));
    EXPECT_TRUE(log.Contains("Loi RenderTarget WritePng " + missing.string() + ": No such file or directory"));
}

TEST_F(SceneViewDraw, BundleTexturesComeBeforeResources) {
    // The bundle holds a green "red" picture: a bundle asset wins over the loose file.
    const auto src = root / "bundle_src";
    std::filesystem::create_directories(src / "Icons");
    WritePng("bundle_src/Icons/red", 10, 10, {0, 255, 0, 255});
    const auto bundleFile = root / "icons.bundle";
    ASSERT_TRUE(BundlePacker::Pack(src.string(), bundleFile.string()));
    // With the source folder gone, the green picture can come only from the bundle and not from a
    // loose file under the asset folder.
    std::filesystem::remove_all(src);
    auto bundle = AssetBundle::Open(bundleFile.string());
    ASSERT_TRUE(bundle);
    view->Textures().AddBundle(bundle);
    // "red" exists in both places with different colours, so the pixel tells which one was used.
    // "blue" is not in the bundle and shows that the search goes on to the loose files.
    Load(std::string(R"({ "objects": [ )") + std::string(kCamera) + R"(,
      { "name": "A", "components": [ { "type": "SpriteRenderer", "sprite": "red" } ] },
      { "name": "B", "position": [0.5, 0, 0], "components": [ { "type": "SpriteRenderer", "sprite": "blue" } ] } ] })");
    Frame();
    Expect({{100, 50, kGreen, "from the bundle"}, {150, 50, kBlue, "from the resources"}});
}

TEST_F(SceneViewDraw, RichTextLabelTakesItsColourTagsOnlyWhereMarked) {
    GameObject* canvas = Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ],
      "children": [ { "name": "Label", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Text", "text": "<color=#FF0000FF>HHHH</color>", "tcvn3": false, "fontSize": 40,
              "richText": true } ] } ] } ] })");
    // Counts exact matches over the whole frame. Blended glyph edges match neither colour, so the
    // checks ask for a minimum where text is expected and for zero where it is not.
    auto count = [&](Rgb c) {
        size_t n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += At(x, y) == c;
        return n;
    };
    Frame();
    EXPECT_GT(count(kRed), 20u);
    EXPECT_EQ(count(kWhite), 0u);
    // The field is read again at the next frame, without a reload. The tag is then drawn as plain
    // characters in the label's own white, so no red may remain.
    canvas->Find("Label")->GetComponent<Text>()->richText = false;
    Frame();
    EXPECT_EQ(count(kRed), 0u);
    EXPECT_GT(count(kWhite), 20u);
}

// The label's set from the scene: index 0 blank, 1 a picture of the asset folder, 2 a picture
// that is not there. The canvas is the screen, one unit a pixel.
TEST_F(SceneViewDraw, RichTextLabelShowsTheMarksOfItsSpriteSet) {
    // Capturing starts before the load, so a line logged while the scene is being built would
    // count as well.
    LogCapture log;
    GameObject* canvas = Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ],
      "children": [ { "name": "Label", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Text", "text": "", "tcvn3": false, "fontSize": 20, "richText": true,
              "sprites": ["", "red", "nowhere"] } ] } ] } ] })");
    ASSERT_TRUE(canvas);
    Text* label = canvas->Find("Label")->GetComponent<Text>();
    auto count = [&](Rgb c) {
        size_t n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += At(x, y) == c;
        return n;
    };
    // A text for the label and whether the red picture must appear in it.
    struct Case {
        std::string text;
        bool red;
    };
    // The picture must show before and after the words. It must not show for the blank index 0,
    // the missing picture 2, index 3 just past the set of three, or an escaped tag, which is drawn
    // as characters.
    for (const Case& c : {Case{"<sprite=1> An", true}, Case{"An <sprite=1>", true}, Case{"<sprite=0> An", false},
                          Case{"<sprite=2> An", false}, Case{"<sprite=3> An", false},
                          Case{RichText::Escape("<sprite=1>") + " An", false}}) {
        label->SetText(c.text, false);
        Frame();
        // The second frame gives a repeated lookup the chance to log again: six texts drawn twice
        // make twelve frames, and the missing picture may still log only one line.
        Frame();
        // The limit of 50 pixels asks for a real picture and not a few stray matches. The white
        // count below shows that the words are drawn even when the mark is not.
        EXPECT_EQ(count(kRed) > 50, c.red) << c.text;
        EXPECT_GT(count(kWhite), 5u) << c.text;
    }
    // Resolved once: the missing picture is one line, not one a frame.
    EXPECT_EQ(log.Count("Loi View texture nowhere: not found"), 1u);
    // Another set from the game is resolved again.
    label->spritePaths = {"", "green"};
    label->SetText("<sprite=1> An", false);
    Frame();
    EXPECT_EQ(count(kRed), 0u);
    EXPECT_GT(count(kGreen), 50u);
    // Without rich text the tag is its characters.
    label->richText = false;
    Frame();
    EXPECT_EQ(count(kGreen), 0u);
}

TEST_F(SceneViewDraw, CanvasesDrawBySortingOrderOverTheWorld) {
    // High is listed before Low so that tree order would give the wrong result. Red spans x
    // 85..105 and green x 95..115, so 92 and 108 each lie in one of them and 100 in both.
    Load(std::string(R"({ "objects": [ )") + std::string(kCamera) + R"(,
      { "name": "World", "components": [ { "type": "SpriteRenderer", "sprite": "white", "sortingOrder": 1000 } ] },
      { "name": "High", "components": [ { "type": "Canvas", "referenceResolution": [200, 100], "sortingOrder": 5 } ],
        "children": [ { "name": "Red", "components": [
            { "type": "RectTransform", "sizeDelta": [20, 20], "anchoredPosition": [-5, 0] }, { "type": "Image", "color": [1, 0, 0, 1] } ] } ] },
      { "name": "Low", "components": [ { "type": "Canvas", "referenceResolution": [200, 100], "sortingOrder": -5 } ],
        "children": [ { "name": "Green", "components": [
            { "type": "RectTransform", "sizeDelta": [20, 20], "anchoredPosition": [5, 0] }, { "type": "Image", "color": [0, 1, 0, 1] } ] } ] }
    ] })");
    Frame();
    Expect({{92, 50, kRed, "higher canvas alone"},
            {100, 50, kRed, "higher canvas over the lower one though it comes first in the tree"},
            {108, 50, kGreen, "lower canvas over the world sprite whatever its order"},
            {97, 53, kRed, "the world sprite, of a higher sorting order, stays under every canvas"}});
    ASSERT_EQ(view->List().Canvases().size(), 2u);
    // The items are kept in drawing order, so the lower canvas's green image comes first.
    EXPECT_EQ(view->List().UiItems()[0].image.color, (Color{0, 1, 0, 1}));
}

// An animator's tracks fade the graphic beside it by its colour's alpha and move it, in a
// world sprite, an interface picture and a label alike; its children stay where they are, and
// a label faded out entirely is not drawn.
TEST_F(SceneViewDraw, AnimatorTracksFadeAndMoveTheGraphicTheyAnimate) {
    GameObject* loaded = Load(std::string(R"({ "objects": [ )") + std::string(kCamera) + R"(,
      { "name": "Hero", "position": [0.1, 0, 0], "components": [
          { "type": "SpriteRenderer", "sprite": "white", "color": [1, 1, 1, 0.8] },
          { "type": "Animator", "states": ["Fade"], "stateAlphas": [[1, 0]], "stateOffsets": [[0, 0, 0.2, 0.4]] } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ],
        "children": [
          { "name": "Panel", "components": [
              { "type": "RectTransform", "sizeDelta": [20, 20] }, { "type": "Image", "color": [1, 0, 0, 1] },
              { "type": "Animator", "states": ["Fade"], "stateAlphas": [[1, 0]], "stateOffsets": [[0, 0, 0, 40]] } ],
            "children": [ { "name": "Under", "components": [
                { "type": "RectTransform", "sizeDelta": [10, 10] }, { "type": "Image", "color": [0, 1, 0, 1] } ] } ] },
          { "name": "Line", "components": [
              { "type": "RectTransform", "sizeDelta": [100, 20] },
              { "type": "Text", "text": "+25", "fontSize": 12, "color": [1, 1, 0, 1] },
              { "type": "Animator", "states": ["Fade"], "stateAlphas": [[1, 0]], "stateOffsets": [[0, 0, 0, 40]] } ] } ] }
    ] })");
    ASSERT_TRUE(loaded);
    Animator* hero = world.Find("Hero")->GetComponent<Animator>();
    Animator* panel = world.Find("Canvas")->Find("Panel")->GetComponent<Animator>();
    Animator* line = world.Find("Canvas")->Find("Line")->GetComponent<Animator>();
    // The second argument is the place in the clip as a fraction of its length, so 0.5 is halfway
    // along both tracks.
    for (Animator* a : {hero, panel, line}) a->Play("Fade", 0.5f);
    // A step of zero keeps the clips exactly where Play put them, so the values below can be
    // worked out by hand.
    Frame(0);
    const DrawList& list = view->List();
    ASSERT_EQ(list.Sprites().size(), 1u);
    // The track multiplies the sprite's own alpha: 0.8 * 0.5 = 0.4. Half of the offset (0.2, 0.4)
    // is (0.1, 0.2), which takes the sprite from (0.1, 0) to (0.2, 0.2).
    EXPECT_FLOAT_EQ(list.Sprites()[0].tint.a, 0.4f);
    EXPECT_FLOAT_EQ(list.Sprites()[0].position.x, 0.2f);
    EXPECT_FLOAT_EQ(list.Sprites()[0].position.y, 0.2f);
    ASSERT_EQ(list.UiItems().size(), 3u);
    // These refer to entries of the current draw list, so they must be read before the next Frame
    // fills it again.
    const ST_UiImageDraw& moved = list.UiItems()[0].image;
    const ST_UiImageDraw& under = list.UiItems()[1].image;
    EXPECT_FLOAT_EQ(moved.color.a, 0.5f);
    EXPECT_FLOAT_EQ(moved.rect.y, 60.0f);  // half of the 40 up from 40
    // The child is 10 units high and centred on a canvas of 100, so its lower edge is at 45.
    // Neither its parent's offset nor its parent's fade may reach it.
    EXPECT_FLOAT_EQ(under.rect.y, 45.0f);
    EXPECT_FLOAT_EQ(under.color.a, 1.0f);
    EXPECT_FLOAT_EQ(list.UiItems()[2].text.style.color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.UiItems()[2].text.rect.y, 60.0f);

    // Just short of the end, the label's alpha is about 0.001: nearly invisible but not zero, so
    // its item must still be in the list.
    for (Animator* a : {hero, panel, line}) a->Play("Fade", 0.999f);
    Frame(0);
    ASSERT_EQ(list.UiItems().size(), 3u);
    for (Animator* a : {hero, panel, line}) a->Play("Fade", 1.0f);  // a loop begins again
    Frame(0);
    EXPECT_FLOAT_EQ(list.UiItems()[0].image.color.a, 1.0f);
    EXPECT_FLOAT_EQ(list.UiItems()[2].text.style.color.a, 1.0f);

    // Without the loop the clip stays at its end, where alpha is 0, and the label is left out. The
    // panel and its child remain, so the last of the two items is an image.
    line->controller.states[0].loop = false;
    line->Play("Fade", 1.0f);
    Frame(0);
    ASSERT_EQ(list.UiItems().size(), 2u);
    EXPECT_EQ(list.UiItems()[1].kind, EN_UI_ITEM_KIND::Image);
}
