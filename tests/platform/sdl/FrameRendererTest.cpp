/*
 * Renders small scenes and reads single pixels back to check order, placement, tint, clipping and
 * tap targets. Each test fills a DrawList, hands it to the rig's Frame and samples the result with
 * Rgb, which counts rows from the top. Sprites are placed in world units through the camera, while
 * interface items use canvas units from the lower left and need BeginCanvas first. Tap lookups ask
 * the renderer after Frame, since they go by the rectangles drawn.
 */
#include "platform/sdl/FrameRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/Log.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/RectLayout.h"

using platform::Color;
using platform::DrawList;
using platform::RectF;
using platform::RectI;
using platform::RectLayout;
using platform::ST_RectAnchors;
using platform::ST_SpriteDraw;
using platform::ST_UiImageDraw;
using platform::ST_UiRawImageDraw;
using platform::TextureHandle;
using platform::Vec2;

namespace {

// 100 x 100 pixels showing one world unit: one texture pixel is one screen pixel and the
// world origin is the centre (50, 50).
struct WorldRig : RenderRig {
    // orthographicSize is half the visible height, so 0.5 puts one world unit on 100 pixels.
    WorldRig() : RenderRig(100, 100) { camera.orthographicSize = 0.5f; }
};

// The size must match the texture for the whole of it to show. Position, pivot and scale keep
// their defaults, which put the sprite over the centre pixel.
ST_SpriteDraw Sprite(TextureHandle t, int order, int w = 20, int h = 20) {
    ST_SpriteDraw s;
    s.texture = t;
    s.source = RectI{0, 0, w, h};
    s.sortingOrder = order;
    return s;
}

}  // namespace

TEST(FrameRenderer, SpritesDrawBySortingGroupThenOrderThenAddition) {
    WorldRig rig;
    ASSERT_TRUE(rig.target);
    const TextureHandle red = rig.Solid({255, 0, 0, 255}, 20, 20);
    const TextureHandle green = rig.Solid({0, 255, 0, 255}, 20, 20);
    const TextureHandle blue = rig.Solid({0, 0, 255, 255}, 20, 20);
    struct Case {
        const char* what;
        std::vector<ST_SpriteDraw> sprites;
        Rgb want;
    };
    // Works on its own copy of the sprite, so the helper can be used directly inside the case
    // table.
    auto grouped = [](ST_SpriteDraw s, uint32_t group, int groupOrder) {
        s.sortingGroup = group;
        s.sortingGroupOrder = groupOrder;
        return s;
    };
    // All sprites cover the centre, so its colour names the one drawn last. In the group case red
    // with order 0 beats green with order 99, because group order 5 beats 4. In the last case
    // sorting by order alone would put green on top; group 1 draws blue and green together and red
    // of group 2 follows.
    const Case cases[] = {
        {"higher order on top, added first", {Sprite(red, 2), Sprite(green, 1)}, kRed},
        {"higher order on top, added last", {Sprite(green, 1), Sprite(red, 2)}, kRed},
        {"equal orders: the later one", {Sprite(green, 0), Sprite(red, 0), Sprite(blue, 0)}, kBlue},
        {"a higher group covers higher layers of a lower group",
         {grouped(Sprite(red, 0), 2, 5), grouped(Sprite(green, 99), 1, 4)},
         kRed},
        {"layers of one group keep together between groups of equal order",
         {grouped(Sprite(green, 10), 1, 0), grouped(Sprite(red, 1), 2, 0), grouped(Sprite(blue, 0), 1, 0)},
         kRed},
    };
    for (const Case& c : cases) {
        DrawList list;
        for (const ST_SpriteDraw& s : c.sprites) list.AddSprite(s);
        rig.Frame(list);
        EXPECT_EQ(rig.Rgb(50, 50), c.want) << c.what;
    }
}

TEST(FrameRenderer, SpriteIsCutByRectangleAndPlacedByPivot) {
    WorldRig rig;
    ASSERT_TRUE(rig.target);
    // 2 x 2 texels, top row blue, bottom row yellow; the frame tables count rows from the
    // bottom, so the rectangle (0, 0, 2, 1) is the yellow row.
    const TextureHandle sheet =
        rig.Texels(2, 2, {{0, 0, 255, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {255, 255, 0, 255}});
    ST_SpriteDraw s;
    s.texture = sheet;
    s.source = RectI{0, 0, 2, 1};
    s.pivot = Vec2{0, 0};
    s.scale = Vec2{10, 10};  // 20 x 10 pixels
    s.position = Vec2{0.1f, 0.1f};
    DrawList list;
    list.AddSprite(s);
    rig.Frame(list);
    // Lower-left corner at world (0.1, 0.1): pixels x 60..80, y 30..40 from the top.
    EXPECT_EQ(rig.Rgb(61, 39), kYellow);
    EXPECT_EQ(rig.Rgb(78, 31), kYellow);
    // The three black samples lie just left of, below and above the sprite, so an error of a few
    // pixels in its placement shows up.
    EXPECT_EQ(rig.Rgb(58, 35), kBlack);
    EXPECT_EQ(rig.Rgb(70, 41), kBlack);
    EXPECT_EQ(rig.Rgb(70, 28), kBlack);
}

TEST(FrameRenderer, TintMultipliesTheSprite) {
    WorldRig rig;
    ASSERT_TRUE(rig.target);
    const TextureHandle white = rig.Solid({255, 255, 255, 255}, 20, 20);
    struct Case {
        Color tint;
        Rgb want;
    };
    // White makes the result equal to the tint itself. With alpha 0 the black background stays.
    for (auto c : {Case{{1, 1, 1, 1}, kWhite}, Case{{1, 0, 0, 1}, kRed}, Case{{0, 1, 1, 1}, Rgb{0, 255, 255}},
                   Case{{1, 1, 1, 0}, kBlack}}) {
        ST_SpriteDraw s = Sprite(white, 0);
        s.tint = c.tint;
        DrawList list;
        list.AddSprite(s);
        rig.Frame(list);
        EXPECT_EQ(rig.Rgb(50, 50), c.want) << c.tint.r << c.tint.g << c.tint.b << c.tint.a;
    }
    ST_SpriteDraw half = Sprite(white, 0);
    half.tint = Color{1, 1, 1, 0.5f};
    DrawList list;
    list.AddSprite(half);
    rig.Frame(list);
    // Half of 255 over black is 127.5, and the margin of 2 allows for rounding in the blend.
    EXPECT_NEAR(rig.Rgb(50, 50)[0], 128, 2);
}

TEST(FrameRenderer, CameraPositionMovesTheWorld) {
    WorldRig rig;
    ASSERT_TRUE(rig.target);
    DrawList list;
    ST_SpriteDraw s = Sprite(rig.Solid({255, 0, 0, 255}, 10, 10), 0, 10, 10);
    s.position = Vec2{1.0f, 2.0f};
    list.AddSprite(s);
    // Sprite and camera share a position, so the sprite appears in the centre. With the camera
    // back at the origin it lies 100 pixels right and 200 up, past the 50 pixels visible on each
    // side.
    rig.camera.position = Vec2{1.0f, 2.0f};
    rig.Frame(list);
    EXPECT_EQ(rig.Rgb(50, 50), kRed);
    rig.camera.position = Vec2{0.0f, 0.0f};
    rig.Frame(list);
    EXPECT_EQ(rig.Rgb(50, 50), kBlack);
}

TEST(FrameRenderer, ImageFillAmountShowsTheLeftPart) {
    RenderRig rig(100, 100);
    ASSERT_TRUE(rig.target);
    const TextureHandle green = rig.Solid({0, 255, 0, 255});
    struct Case {
        float fill;
        TextureHandle texture;
        int litUpTo;
    };
    // Amounts outside 0 to 1 act as the nearest end: 7 fills the image and -1 shows nothing. Cases
    // with an empty handle check that flat colour is cut like a texture.
    for (auto c : {Case{1.0f, {}, 100}, Case{0.25f, {}, 25}, Case{0.5f, green, 50}, Case{0.0f, green, 0},
                   Case{7.0f, green, 100}, Case{-1.0f, {}, 0}}) {
        DrawList list;
        list.BeginCanvas(100, 100);
        ST_UiImageDraw img;
        img.rect = RectF{0, 0, 100, 100};
        img.texture = c.texture;
        // A texture is multiplied by this colour, so white leaves the green one as it is. Both
        // kinds then expect the same green.
        img.color = c.texture ? Color{1, 1, 1, 1} : Color{0, 1, 0, 1};
        img.fillAmount = c.fill;
        list.AddImage(img);
        rig.Frame(list);
        // A fill of 0.25 ends at column 25, so columns 23 and 26 are sampled. At 0 there is no lit
        // column to read, and at 100 no dark one inside the frame.
        if (c.litUpTo > 0) {
            EXPECT_EQ(rig.Rgb(c.litUpTo - 2, 50), kGreen) << c.fill;
        }
        if (c.litUpTo < 100) {
            EXPECT_EQ(rig.Rgb(c.litUpTo + 1, 50), kBlack) << c.fill;
        }
    }
}

TEST(FrameRenderer, RawImageShowsItsUvRectangle) {
    RenderRig rig(100, 100);
    ASSERT_TRUE(rig.target);
    // Top row red, green; bottom row blue, white. UV (0, 0) is the lower-left corner.
    const TextureHandle quad =
        rig.Texels(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    struct Case {
        RectF uv;
        Rgb want;
    };
    // Each rectangle covers a quarter of the texture, which is exactly one texel.
    for (auto c : {Case{{0, 0, 0.5f, 0.5f}, kBlue}, Case{{0.5f, 0, 0.5f, 0.5f}, kWhite},
                   Case{{0, 0.5f, 0.5f, 0.5f}, kRed}, Case{{0.5f, 0.5f, 0.5f, 0.5f}, kGreen}}) {
        DrawList list;
        list.BeginCanvas(100, 100);
        ST_UiRawImageDraw raw;
        raw.rect = RectF{0, 0, 100, 100};
        raw.texture = quad;
        raw.uvRect = c.uv;
        list.AddRawImage(raw);
        rig.Frame(list);
        EXPECT_EQ(rig.Rgb(10, 10), c.want) << c.uv.x << "," << c.uv.y;
        // The opposite corner must match too, so the texel fills the image without blending in its
        // neighbours.
        EXPECT_EQ(rig.Rgb(90, 90), c.want) << c.uv.x << "," << c.uv.y;
    }
}

TEST(FrameRenderer, AnchoredRectanglesFollowTheScreenSize) {
    // Reference 200 x 100; a 20 x 10 box anchored to the top-right corner and one anchored to
    // the lower-left corner, on screens of two sizes and aspects.
    struct Case {
        int w, h;
        RectF topRight, lowerLeft;
    };  // expected pixels, top-left origin
    // At 300 x 100 the scale is 1 and the canvas is 300 wide, so the right box starts at 300 - 20
    // = 280, beyond the reference width of 200. At 400 x 200 the scale is 2 and the box covers 40
    // x 20 pixels.
    for (auto c :
         {Case{300, 100, {280, 0, 20, 10}, {0, 90, 20, 10}}, Case{400, 200, {360, 0, 40, 20}, {0, 180, 40, 20}}}) {
        RenderRig rig(c.w, c.h);
        ASSERT_TRUE(rig.target);
        const RectF canvas = RectLayout::CanvasRect(static_cast<float>(c.w), static_cast<float>(c.h), 100);
        DrawList list;
        list.BeginCanvas(200, 100);
        ST_UiImageDraw img;
        img.color = Color{1, 0, 0, 1};
        // Anchors and pivot both sit at the top-right corner, so the box grows inward from there.
        img.rect = RectLayout::Resolve(canvas, ST_RectAnchors{{1, 1}, {1, 1}, {1, 1}, {20, 10}, {0, 0}});
        list.AddImage(img);
        img.color = Color{0, 0, 1, 1};
        img.rect = RectLayout::Resolve(canvas, ST_RectAnchors{{0, 0}, {0, 0}, {0, 0}, {20, 10}, {0, 0}});
        list.AddImage(img);
        rig.Frame(list);
        // Samples one pixel inside two opposite corners, which pins both the place and the size.
        const auto inside = [&](const RectF& r, Rgb want) {
            EXPECT_EQ(rig.Rgb(static_cast<int>(r.x + 1), static_cast<int>(r.y + 1)), want) << c.w;
            EXPECT_EQ(rig.Rgb(static_cast<int>(r.x + r.w - 1), static_cast<int>(r.y + r.h - 1)), want) << c.w;
        };
        inside(c.topRight, kRed);
        inside(c.lowerLeft, kBlue);
        // Looks just outside the edges that face the screen centre; the outer edges lie on the
        // border of the frame.
        EXPECT_EQ(rig.Rgb(static_cast<int>(c.topRight.x - 2), static_cast<int>(c.topRight.y + 1)), kBlack) << c.w;
        EXPECT_EQ(rig.Rgb(static_cast<int>(c.lowerLeft.x + 1), static_cast<int>(c.lowerLeft.y - 2)), kBlack) << c.w;
    }
}

TEST(FrameRenderer, TapTargetsAreTheTopMostDrawnRectangle) {
    RenderRig rig(100, 100);
    ASSERT_TRUE(rig.target);
    DrawList list;
    list.BeginCanvas(100, 100);
    ST_UiImageDraw back;
    back.rect = RectF{0, 0, 60, 60};
    back.hitId = 1;
    list.AddImage(back);
    ST_UiImageDraw decoration;  // drawn over both but takes no taps
    decoration.rect = RectF{0, 0, 100, 100};
    decoration.color = Color{1, 1, 1, 0};
    list.AddImage(decoration);
    list.BeginCanvas(100, 100);  // a later canvas lies over an earlier one
    ST_UiImageDraw front;
    front.rect = RectF{40, 40, 60, 60};
    front.hitId = 2;
    list.AddImage(front);
    rig.Frame(list);
    // Scripted taps, by finger and by mouse, each matched in the frame it began.
    struct Case {
        Vec2 p;
        bool mouse;
        uint32_t want;
    };
    // Points count from the lower left, one unit per pixel here. (50, 50) is in both boxes and the
    // later canvas wins, giving 2. (10, 90) meets only the decoration and gives 0. (60, 10) lies
    // on the right edge of the first box, which no longer belongs to it.
    for (auto c : {Case{{50, 50}, false, 2}, Case{{10, 10}, false, 1}, Case{{90, 90}, true, 2},
                   Case{{10, 90}, false, 0}, Case{{60, 10}, true, 0}, Case{{30, 30}, true, 1}}) {
        // New for every case, so no finger or button carries over from the tap before.
        platform::ScriptedInputSource script;
        platform::InputState input;
        if (c.mouse) {
            script.MouseDown(c.p);
            // Press and release share one frame, and the first Update still reports Began, so a
            // quick tap finds its target.
            script.MouseUp(c.p);
        } else {
            script.FingerDown(42, c.p);
            script.FingerUp(42, c.p);
        }
        script.NextFrame();
        input.Update(script);
        ASSERT_EQ(input.Touches().size(), 1u);
        ASSERT_EQ(input.Touches()[0].phase, platform::EN_TOUCH_PHASE::Began);
        EXPECT_EQ(rig.renderer.TopMostAt(input.Touches()[0].position), c.want) << c.p.x << "," << c.p.y;
    }
}

TEST(FrameRenderer, ScreenshotRoundTripsThroughPng) {
    RenderRig rig(64, 32);
    ASSERT_TRUE(rig.target);
    DrawList list;
    list.BeginCanvas(64, 32);
    ST_UiImageDraw img;
    // Covers only the left half, so the reloaded picture has a red side and a black one to tell
    // apart.
    img.rect = RectF{0, 0, 32, 32};
    img.color = Color{1, 0, 0, 1};
    list.AddImage(img);
    rig.Frame(list);
    // The process id keeps test runs at the same time from writing to one file.
    const auto path = std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(rig.target->SavePng(path));
    const TextureHandle shot = rig.textures.LoadPngFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(shot);
    // The file is already deleted, so an equal handle can only come from the remembered path and
    // not from a second read.
    EXPECT_EQ(rig.textures.LoadPngFile(path), shot);  // one texture per path

    DrawList again;
    again.BeginCanvas(64, 32);
    ST_UiRawImageDraw raw;
    raw.rect = RectF{0, 0, 64, 32};
    raw.texture = shot;
    again.AddRawImage(raw);
    rig.Frame(again);
    EXPECT_EQ(rig.Rgb(5, 5), kRed);
    EXPECT_EQ(rig.Rgb(50, 5), kBlack);
}

TEST(FrameRenderer, BadTexturesFailClosed) {
    RenderRig rig(16, 16);
    ASSERT_TRUE(rig.target);
    platform::LogCapture log;
    const std::vector<uint8_t> few(10);
    // Four by four texels of four bytes need 64 bytes, and only 10 are given.
    EXPECT_FALSE(rig.textures.Upload(4, 4, few));
    EXPECT_FALSE(rig.textures.Upload(-1, 4, few));
    // A full row takes 4 * 4 = 16 bytes but the row length says 8. The buffer holds 64 bytes, so
    // its total size is not the cause.
    EXPECT_FALSE(rig.textures.Upload(4, 4, std::vector<uint8_t>(64), 8));  // rows shorter than 4 texels
    // Matches the first four bytes of the PNG signature and then breaks off, so a check of the
    // opening letters alone would accept it.
    const std::vector<uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(rig.textures.LoadPngBytes(junk));
    EXPECT_FALSE(rig.textures.LoadPngFile("/nonexistent/none.png"));
    EXPECT_EQ(log.Count("Loi TextureCache Upload bytes 10 < 64"), 1u);
    EXPECT_TRUE(log.ContainsText("Loi TextureCache LoadPngBytes"));
    EXPECT_TRUE(log.ContainsText("Loi TextureCache LoadPngFile"));

    // A frame-table rectangle past the texture edge draws the part that exists, nothing more.
    RenderRig world(100, 100);
    world.camera.orthographicSize = 0.5f;
    ST_SpriteDraw s;
    s.texture = world.Solid({0, 255, 0, 255}, 10, 10);
    // From texel (5, 5) only 5 x 5 texels are left. With the pivot at the lower left they cover
    // columns 50 to 55 and rows 45 to 50, so (52, 48) is green and (57, 48) stays black.
    s.source = RectI{5, 5, 1000, 1000};
    s.pivot = Vec2{0, 0};
    DrawList list;
    list.AddSprite(s);
    s.texture = TextureHandle{9999};  // released or never made: nothing drawn
    list.AddSprite(s);
    world.Frame(list);
    EXPECT_EQ(world.Rgb(52, 48), kGreen);
    EXPECT_EQ(world.Rgb(57, 48), kBlack);
}

TEST(FrameRenderer, InterfaceItemsNeedACanvas) {
    // The capture has to exist before the call whose message it should catch.
    platform::LogCapture log;
    DrawList list;
    // Without BeginCanvas there is no canvas size to place the item by, so it is left out of the
    // list and logged.
    list.AddImage(ST_UiImageDraw{});
    EXPECT_TRUE(list.UiItems().empty());
    EXPECT_TRUE(log.Contains("Loi DrawList AddImage without a canvas"));
}

namespace {

// Lit pixels in the frame's columns x0..x1 and rows y0..y1 (top-left origin, ends excluded).
size_t LitPixels(const RenderRig& rig, int x0, int y0, int x1, int y1) {
    // With the ends excluded, the region 0, 0 to 100, 100 counts exactly the 10000 pixels of the
    // frame.
    size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (rig.Rgb(x, y) != kBlack) ++n;
    return n;
}

}  // namespace

TEST(FrameRenderer, MaskedItemsDrawOnlyInsideEveryMaskAboveThem) {
    RenderRig rig(100, 100);
    ASSERT_TRUE(rig.target);
    const TextureHandle green = rig.Solid({0, 255, 0, 255});
    // The canvas is the frame: canvas (x, y) is pixel (x, 100 - y).
    struct Case {
        const char* what;
        std::vector<RectF> masks;
        int x0, y0, x1, y1;  // the lit part in pixels; all zero: nothing lit
    };
    // Rows flip between canvas and frame: a mask from y 20 to 60 lights rows 40 to 80. The nested
    // pair shares x 40 to 60 and y 20 to 50, which is rows 50 to 80 and an area of 600.
    const Case cases[] = {
        {"no mask", {}, 0, 0, 100, 100},
        {"one mask", {{20, 20, 40, 40}}, 20, 40, 60, 80},
        {"nested masks intersect", {{20, 20, 40, 40}, {40, 0, 60, 50}}, 40, 50, 60, 80},
        {"nested masks apart", {{0, 0, 30, 30}, {60, 60, 30, 30}}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Textured and flat images are each drawn under the same masks, as both must be cut.
        for (bool flat : {false, true}) {
            DrawList list;
            list.BeginCanvas(100, 100);
            // Never popped here, because each pass builds a new list and the masks end with it.
            for (const RectF& m : c.masks) list.PushClip(m);
            ST_UiImageDraw img;
            img.rect = RectF{0, 0, 100, 100};
            img.texture = flat ? TextureHandle{} : green;
            img.color = flat ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1};
            list.AddImage(img);
            rig.Frame(list);
            // Compared twice: the first count shows that the expected part is fully lit, the
            // second that nothing else in the frame is.
            const size_t area = static_cast<size_t>((c.x1 - c.x0) * (c.y1 - c.y0));
            EXPECT_EQ(LitPixels(rig, c.x0, c.y0, c.x1, c.y1), area) << c.what << (flat ? " flat" : "");
            EXPECT_EQ(LitPixels(rig, 0, 0, 100, 100), area) << c.what << (flat ? " flat" : "");
        }
    }
}

TEST(FrameRenderer, AMaskEndsWithItsObjectAndCutsText) {
    RenderRig rig(100, 100);
    ASSERT_TRUE(rig.target);
    DrawList list;
    list.BeginCanvas(100, 100);
    // A log of many lines on the bottom of a 20-unit box grows upward far past it.
    platform::ST_UiTextDraw log;
    log.rect = RectF{0, 0, 100, 20};
    log.style.fontSize = 12;
    log.style.color = Color{1, 1, 1, 1};
    log.style.align = platform::EN_TEXT_ALIGN::LowerLeft;
    const std::string lines = "MMMM\nMMMM\nMMMM\nMMMM\nMMMM\nMMMM\nMMMM\nMMMM\nMMMM\nMMMM";
    // The mask covers just what is added between here and PopClip, so the red box added later can
    // be drawn outside it.
    list.PushClip(log.rect);
    list.AddText(log, lines);
    list.PopClip();
    ST_UiImageDraw after;  // no longer under the mask
    after.rect = RectF{80, 80, 20, 20};
    after.color = Color{1, 0, 0, 1};
    list.AddImage(after);
    rig.Frame(list);
    // The box from canvas y 0 to 20 is rows 80 to 100, where some text must remain.
    EXPECT_GT(LitPixels(rig, 0, 80, 100, 100), 0u);
    // Stops at column 80 because the red box fills the top right corner from there on.
    EXPECT_EQ(LitPixels(rig, 0, 0, 80, 80), 0u);
    EXPECT_EQ(rig.Rgb(90, 10), kRed);

    // Drawn unmasked, the same log reaches far above the box.
    DrawList open;
    open.BeginCanvas(100, 100);
    open.AddText(log, lines);
    rig.Frame(open);
    // Shows that the zero count above comes from the mask and not from text that stayed short.
    EXPECT_GT(LitPixels(rig, 0, 0, 100, 80), 0u);
}

TEST(FrameRenderer, TapsOutsideAMaskPassItsTargets) {
    RenderRig rig(100, 100);
    ASSERT_TRUE(rig.target);
    DrawList list;
    list.BeginCanvas(100, 100);
    ST_UiImageDraw below;
    below.rect = RectF{0, 0, 100, 100};
    below.hitId = 2;
    list.AddImage(below);
    // The next image spans the whole frame but can be tapped only in this lower-left quarter;
    // elsewhere the tap goes on to target 2.
    list.PushClip(RectF{0, 0, 50, 50});
    ST_UiImageDraw masked;
    masked.rect = RectF{0, 0, 100, 100};
    masked.hitId = 1;
    list.AddImage(masked);
    // Lies inside the first mask's scope, so the two are intersected. One ends at 50 and the other
    // starts at 60, which leaves target 3 no area at all.
    list.PushClip(RectF{60, 60, 40, 40});
    ST_UiImageDraw hidden;  // under two masks that share nothing
    hidden.rect = RectF{0, 0, 100, 100};
    hidden.hitId = 3;
    list.AddImage(hidden);
    // One PopClip for each of the two PushClip calls.
    list.PopClip();
    list.PopClip();
    rig.Frame(list);
    struct Case {
        Vec2 p;  // screen pixels, lower-left origin
        uint32_t want;
    };
    // (80, 80) lies inside the second mask's own rectangle and still gives 2, since the outer mask
    // excludes it.
    for (auto c : {Case{{25, 25}, 1}, Case{{49, 49}, 1}, Case{{75, 25}, 2}, Case{{25, 75}, 2}, Case{{80, 80}, 2}})
        EXPECT_EQ(rig.renderer.TopMostAt(c.p), c.want) << c.p.x << "," << c.p.y;
}

TEST(FrameRenderer, AnUnmatchedMaskEndIsRefused) {
    platform::LogCapture log;
    DrawList list;
    list.BeginCanvas(100, 100);
    // No mask is open, so the call is logged and changes nothing. The image added next must still
    // be accepted and must not be marked as clipped.
    list.PopClip();
    list.AddImage(ST_UiImageDraw{});
    ASSERT_EQ(list.UiItems().size(), 1u);
    EXPECT_FALSE(list.UiItems()[0].clipped);
    EXPECT_TRUE(log.Contains("Loi DrawList PopClip without a mask"));
}
