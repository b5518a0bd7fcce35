/*
 * Paints the demo content's pictures in code and writes the frame tables that go with the sheets.
 * DemoArt::Paint runs four stages in turn: maps, characters, ground objects, effects. For
 * characters, StanceOf turns a pose and a direction into offsets, HumanFrame or BeastFrame draws
 * one frame from them, PaintSheet lays the frames out in a Grid, and the two save functions write
 * a PNG with its JSON. Ground objects go through a one-row Grid in the same way, while effects and
 * maps are saved as single pictures. The one piece of changing shared state is g_seed, which
 * Ground sets anew before it draws from Noise.
 */
#include "makesprites/DemoArt.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/MainDataDef.h"
#include "data/RecordJsonWriter.h"
#include "democontent/DemoIds.h"
#include "democontent/DemoMap.h"
#include "makesprites/Picture.h"
#include "makesprites/Shapes.h"

namespace paint {

namespace {

using demo::DemoIds;
using demo::DemoMap;

constexpr float PI = 3.14159265f;

// --- Sheets ---------------------------------------------------------------------------------

// One frame of a sheet as the frame tables give it: the rectangle in texels from the sheet's
// lower-left corner, and the pivot as a fraction of the rectangle.
struct ST_Rect {
    int x, y, w, h;
    float px, py;
};

// Frames of one size laid out in a grid, row 0 at the top of the picture.
class Grid {
public:
    Grid(int cols, int rows, int w, int h) : m_cols(cols), m_rows(rows), m_w(w), m_h(h), m_pic(cols * w, rows * h) {}
    // The frame is expected to be exactly one cell in size, since its position is worked out from
    // the cell size alone.
    void Put(int col, int row, const Picture& frame) { m_pic.Draw(frame, col * m_w, row * m_h); }
    // Turns the row round, because the picture counts rows from the top and the tables count
    // texels from the bottom. In a sheet of 8 rows of 96, row 0 gets y 672 and row 7 gets y 0.
    ST_Rect Rect(int col, int row, float px, float py) const {
        return {col * m_w, (m_rows - 1 - row) * m_h, m_w, m_h, px, py};
    }
    const Picture& Pic() const { return m_pic; }
    int W() const { return m_cols * m_w; }
    int H() const { return m_rows * m_h; }

private:
    int m_cols, m_rows, m_w, m_h;
    Picture m_pic;
};

// Creates missing parent folders first and ignores that result; if the folder is not there,
// opening the file fails and the stream reports it. Binary mode keeps the text byte for byte the
// same on each platform.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Prints up to six significant digits without trailing zeros, so 0.5 stays "0.5". The buffer is
// ample, since %g with a float's range needs well under 32 characters.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

// Shared by the tables that are put together as text; the equipment sheets pass the same six
// values through a record instead.
std::string RectJson(const ST_Rect& r) {
    return "{\"nX\":" + std::to_string(r.x) + ",\"nY\":" + std::to_string(r.y) + ",\"nW\":" + std::to_string(r.w) +
           ",\"nH\":" + std::to_string(r.h) + ",\"fPx\":" + Num(r.px) + ",\"fPy\":" + Num(r.py) + "}";
}

// --- Characters -----------------------------------------------------------------------------

constexpr int FRAME_W = 64, FRAME_H = 96;
// The row, counted from the top of the frame, on which a standing figure's feet rest. The painters
// build upwards from it, and the pivot below follows from it.
constexpr float FEET = 88.0f;
// The pivot is a fraction from the lower edge, so (96 - 88) / 96, about 0.083, puts it on the feet
// line. Moving FEET moves both together.
constexpr float PIVOT_X = 0.5f, PIVOT_Y = (FRAME_H - FEET) / FRAME_H;

// The poses a character sheet holds, one column each; the client actions are drawn with them.
enum EN_POSE { pose_stand, pose_breathe, pose_walk0, pose_walk1, pose_walk2, pose_walk3, pose_hurt, pose_fall,
               // pose_count has to stay last, as it is the number of sheet columns, 13 now. The
               // four walk poses must stay next to each other in order, because StanceOf works out
               // the step from their distance to pose_walk0.
               pose_lie, pose_raise, pose_strike, pose_cast, pose_sit, pose_count };

// The poses of each client action, 0 to 14, in animation order.
const std::array<std::vector<int>, 15> kActionPoses = {{
    {pose_stand, pose_breathe},  // fight stand
    {pose_stand, pose_breathe},  // stand
    {pose_stand, pose_breathe},  // stand 1
    {pose_walk0, pose_walk1, pose_walk2, pose_walk3},  // fight walk
    {pose_walk0, pose_walk1, pose_walk2, pose_walk3},  // walk
    {pose_walk0, pose_walk1, pose_walk2, pose_walk3},  // fight run
    {pose_walk0, pose_walk1, pose_walk2, pose_walk3},  // run
    {pose_hurt},
    {pose_fall, pose_lie},
    {pose_raise, pose_strike},  // attack
    {pose_raise, pose_strike},  // attack 1
    {pose_cast, pose_raise},  // magic
    {pose_sit},
    {pose_walk1},  // jump
    {pose_stand},  // none
}};

// Where a character faces in sprite direction d (0 towards the viewer, 2 left, 4 away, 6
// right), and how its pose moves its parts.
struct ST_Stance {
    float fx, fy;  // facing, on the screen
    float rx, ry;  // towards its right hand
    float drop = 0;  // the upper body lowered
    float lean = 0;  // the upper body moved sideways
    float swing = 0;  // the legs apart along the facing
    float arm = 0;  // 0 at rest, 1 raised, 2 thrust forward
    bool lying = false;
    bool glow = false;
};

// Reduces a pose and a direction to a few offsets that the human and beast painters both read, so
// a pose changed here changes for both.
ST_Stance StanceOf(int pose, int dir) {
    ST_Stance s;
    const float a = static_cast<float>(dir) * PI / 4.0f;
    // Direction 0 gives (0, 1), down the screen and towards the viewer; 2 gives (-1, 0), left; 4
    // gives (0, -1), away; 6 gives (1, 0), right. Odd directions give about 0.71 on both axes.
    s.fx = -std::sin(a);
    s.fy = std::cos(a);
    s.rx = -s.fy;
    s.ry = s.fx;
    switch (pose) {
        case pose_breathe: s.drop = 1; break;
        case pose_walk0: case pose_walk1: case pose_walk2: case pose_walk3: {
            // Each walk pose is a quarter of the cycle: the swing goes 0, 6, 0, -6 while the drop
            // goes 1.5, 0, 1.5, 0.
            const float t = static_cast<float>(pose - pose_walk0) * PI / 2.0f;
            s.swing = 6.0f * std::sin(t);
            s.drop = 1.5f * std::fabs(std::cos(t));
            break;
        }
        // Leans against the facing, as if knocked back.
        case pose_hurt: s.lean = -4.0f * s.fx; s.drop = 2; break;
        // The lean is the same in each direction, to the right, which is also the side where the
        // lying body has its head.
        case pose_fall: s.drop = 12; s.lean = 6; break;
        case pose_lie: s.lying = true; break;
        case pose_raise: s.arm = 1; break;
        case pose_strike: s.arm = 2; s.lean = 2.0f * s.fx; break;
        case pose_cast: s.arm = 1; s.glow = true; break;
        case pose_sit: s.drop = 14; break;
        // The standing pose keeps the neutral values of the struct.
        default: break;
    }
    return s;
}

struct ST_Look {
    // Adds the long skirt and the long hair, and leaves out the topknot.
    bool woman = false;
    Colour cloth, trim;
    Colour skin = Rgb(236, 200, 165);
    Colour hair = Rgb(34, 26, 24);
    // Adds a chest plate with an outline in the trim colour; the rest of the body is drawn as for
    // cloth.
    bool plate = false;
    bool robe = false;  // a long robe to the ground
    bool beard = false;
};

// What one sheet shows. Head, Hat, Body and Sword are layers drawn at the same frame coordinates,
// so they fit on each other for the same pose and direction. Hat contains the head as well, and
// Whole is body, head and shadow without a sword.
enum class EN_PART { Head, Hat, Body, Sword, Whole };

void PaintLegs(Picture& p, const ST_Look& look, const ST_Stance& s) {
    // The legs stand 5 pixels either side of the middle seen from the front and 2 seen from the
    // side.
    const float spread = 5.0f * (0.4f + 0.6f * std::fabs(s.fy));
    const float hip = 62.0f + s.drop;
    const Colour boot = Shade(look.cloth, 0.45f);
    for (int side : {-1, 1}) {
        // The sign differs between the legs, so one goes forward as the other goes back.
        const float sw = static_cast<float>(side) * s.swing;
        const float x = 32.0f + s.lean * 0.3f + static_cast<float>(side) * spread + sw * s.fx;
        // The foot does not follow the drop: lowering the body shortens the legs and the feet stay
        // on the ground. The 0.4 flattens the step towards or away from the viewer.
        const float foot = FEET - 2.0f + sw * s.fy * 0.4f;
        // The lower bound keeps the leg at least 4 pixels tall however far the hip comes down.
        // Sitting, with the deepest drop of 14, the hip is at 76 and the foot at 86.
        p.Fill(RoundRect(x - 3.5f, hip, x + 3.5f, std::max(foot, hip + 4.0f), 3), Shade(look.cloth, 0.75f));
        // The toe reaches up to 2 pixels further right or less far, following the facing.
        p.Fill(RoundRect(x - 4.0f, foot - 4.0f, x + 4.0f + s.fx * 2.0f, foot + 2.0f, 2), boot);
    }
}

// Goes over the legs, so it must be painted after them. The waist is 11 pixels to each side from
// the front and about 6 from the side.
void PaintTorso(Picture& p, const ST_Look& look, const ST_Stance& s) {
    const float half = 11.0f * (0.55f + 0.45f * std::fabs(s.fy));
    const float cx = 32.0f + s.lean, top = 40.0f + s.drop;
    auto cloth = [&](float x, float) {
        // Rounds the body by shading: 1.05 in the middle falling to about 0.73 at the edge of a
        // front view.
        const float k = 1.05f - 0.35f * std::fabs(x - cx) / (half + 1.0f);
        return Shade(look.cloth, k);
    };
    // The skirt goes under the torso, flares from 0.8 to 1.25 of its half width and ends 4 pixels
    // above the feet line, so the boots still show.
    if (look.robe || look.woman)
        p.Fill(Polygon({{cx - half * 0.8f, top + 18}, {cx + half * 0.8f, top + 18}, {cx + half * 1.25f, FEET - 4},
                        {cx - half * 1.25f, FEET - 4}}),
               cloth);
    p.Fill(RoundRect(cx - half, top, cx + half, top + 26, 6), cloth);
    p.Fill(RoundRect(cx - half, top + 19, cx + half, top + 23, 1), look.trim);
    if (look.plate) {
        p.Fill(RoundRect(cx - half + 2, top + 3, cx + half - 2, top + 16, 4), Shade(look.cloth, 1.25f));
        p.Fill(Ring(RoundRect(cx - half + 2, top + 3, cx + half - 2, top + 16, 4), 1.2f), look.trim);
    }
    // Arms at the sides, raised or thrust forward with the pose.
    for (int side : {-1, 1}) {
        const float sx = cx + static_cast<float>(side) * (half + 1.5f) * (0.5f + 0.5f * std::fabs(s.fy));
        // Picks the right hand: on the left of the screen when the figure faces the viewer, on the
        // right when it faces away. PaintSword chooses its side by the same test.
        const bool weaponArm = (side < 0) == (s.fy >= 0);
        float ex = sx, ey = top + 24;
        // A raised arm is the weapon arm alone, except when casting, where the glow flag lifts
        // both.
        if (s.arm == 1 && (weaponArm || s.glow)) ex = sx, ey = top - 10;
        // These hand positions are repeated in PaintSword as numbers of its own. If one is changed
        // without the other, the sword leaves the hand.
        if (s.arm == 2 && weaponArm) ex = sx + s.fx * 14.0f, ey = top + 8 + s.fy * 4.0f;
        p.Fill(Polygon({{sx - 3, top + 3}, {sx + 3, top + 3}, {ex + 3, ey}, {ex - 3, ey}}), Shade(look.cloth, 0.9f));
        p.Fill(Ellipse(ex, ey, 3.2f, 3.2f), look.skin);
    }
    if (s.glow) p.Fill(Ellipse(cx, top - 14, 9, 9), Colour{1.0f, 0.85f, 0.4f, 0.55f});
}

void PaintHead(Picture& p, const ST_Look& look, const ST_Stance& s, bool hat) {
    const float cx = 32.0f + s.lean + s.fx * 1.5f, cy = 29.0f + s.drop;
    // True for directions 0, 1, 2, 6 and 7; the other three, with a facing of -0.7 or lower, show
    // the back of the head and get no eyes or mouth.
    const bool facing = s.fy > -0.25f;
    // Painted before the skin so that the long hair falls behind the face.
    if (look.woman) p.Fill(RoundRect(cx - 10, cy - 6, cx + 10, cy + 20, 8), look.hair);
    p.Fill(Ellipse(cx, cy, 9.5f, 10.5f), look.skin);
    // Hair over the crown; seen from behind it covers the head.
    p.Fill([&](float x, float y) { return std::max(Ellipse(cx, cy - 2, 10.5f, 9.5f)(x, y), y - (facing ? cy - 3 : cy + 9)); },
           look.hair);
    // The topknot sits a little to the back of the head and is left out under a hat.
    if (!look.woman && !hat) p.Fill(Ellipse(cx - s.fx * 3.0f, cy - 11, 4, 4), look.hair);
    if (facing) {
        const float ex = cx + s.fx * 4.0f, k = std::fabs(s.fy);
        for (int side : {-1, 1}) {
            // In profile one eye is enough: facing left drops the left one, facing right the right
            // one.
            if (k < 0.3f && static_cast<float>(side) * s.fx > 0) continue;
            // The eyes draw closer as the head turns: 3.5 pixels from the middle of the face in
            // front, about 2.8 on a diagonal.
            p.Fill(Ellipse(ex + static_cast<float>(side) * 3.5f * (0.3f + 0.7f * k), cy + 1, 1.3f, 1.6f),
                   Rgb(30, 20, 20));
        }
        p.Fill(RoundRect(ex - 2, cy + 5, ex + 2, cy + 6.2f, 0.6f), Rgb(170, 90, 80));
    }
    if (look.beard) p.Fill(Polygon({{cx - 5, cy + 6}, {cx + 5, cy + 6}, {cx + s.fx * 2, cy + 16}}), Rgb(220, 220, 215));
    if (hat) {
        // Comes last so that the cone covers the hair on the crown.
        p.Fill(Polygon({{cx - 18, cy - 3}, {cx + 18, cy - 3}, {cx, cy - 19}}), Rgb(214, 190, 120));
        p.Fill(Ring(Polygon({{cx - 18, cy - 3}, {cx + 18, cy - 3}, {cx, cy - 19}}), 1.0f), Rgb(150, 120, 60));
    }
}

// Draws the sword alone, without a hand. It works out again where PaintTorso puts the weapon hand,
// so that a sword frame fits over a body frame of the same pose and direction.
void PaintSword(Picture& p, const ST_Stance& s) {
    const float half = 11.0f * (0.55f + 0.45f * std::fabs(s.fy));
    const float side = s.fy >= 0 ? -1.0f : 1.0f;
    const float hx = 32.0f + s.lean + side * (half + 1.5f) * (0.5f + 0.5f * std::fabs(s.fy));
    // At rest the hand hangs at 64 plus the drop, which equals the torso's top of 40 plus 24.
    float hy = 64.0f + s.drop;
    float bx = s.fx * 0.35f, by = 1.0f;  // the blade's direction
    // The raised hand is at 30, the torso's top less 10, and the blade points up with a slight
    // tilt outwards.
    if (s.arm == 1) hy = 30.0f + s.drop, bx = 0.15f * side, by = -1.0f;
    // The thrust follows the facing, with its vertical part halved to look foreshortened.
    if (s.arm == 2) hy = 48.0f + s.drop + s.fy * 4.0f, bx = s.fx, by = s.fy * 0.5f;
    float hxx = hx + (s.arm == 2 ? s.fx * 14.0f : 0.0f);
    // Has to come after the pose cases, since it replaces the hand and the direction outright: the
    // sword of a lying figure is flat on the ground in each direction.
    if (s.lying) hxx = 44, hy = 86, bx = 1, by = 0;
    // Never zero: at rest and raised, by is 1 or -1, lying has bx 1, and a thrust is at least 0.5
    // long. The division needs this.
    const float len = std::sqrt(bx * bx + by * by);
    bx /= len, by /= len;
    const float tipx = hxx + bx * 28.0f, tipy = hy + by * 28.0f;
    // At right angles to the blade, half its width at the hilt; the blade narrows from there to a
    // point 28 pixels away.
    const float nx = -by * 1.6f, ny = bx * 1.6f;
    p.Fill(Polygon({{hxx + nx, hy + ny}, {tipx, tipy}, {hxx - nx, hy - ny}}), Rgb(215, 222, 232));
    // The guard is a small bar across the blade, 2 to 4 pixels from the hand and 4.8 to each side.
    p.Fill(Polygon({{hxx + nx * 3 + bx * 2, hy + ny * 3 + by * 2}, {hxx - nx * 3 + bx * 2, hy - ny * 3 + by * 2},
                    {hxx - nx * 3 + bx * 4, hy - ny * 3 + by * 4}, {hxx + nx * 3 + bx * 4, hy + ny * 3 + by * 4}}),
           Rgb(200, 160, 60));
    p.Fill(Ellipse(hxx - bx * 3, hy - by * 3, 2, 2), Rgb(120, 70, 30));
}

// A lying body seen from above: one long shape across the feet line.
void PaintLying(Picture& p, const ST_Look& look, EN_PART part) {
    if (part == EN_PART::Body || part == EN_PART::Whole) {
        p.Fill(RoundRect(14, 78, 46, 88, 5), look.cloth);
        p.Fill(RoundRect(14, 82, 20, 86, 2), Shade(look.cloth, 0.5f));
    }
    if (part == EN_PART::Head || part == EN_PART::Hat || part == EN_PART::Whole) {
        p.Fill(Ellipse(50, 82, 8, 7), look.skin);
        p.Fill(Ellipse(52, 80, 8, 6), look.hair);
        if (part == EN_PART::Hat) p.Fill(Ellipse(56, 80, 10, 5), Rgb(214, 190, 120));
    }
}

// Draws one layer of a figure into a transparent frame. Within a frame the order is shadow, legs,
// torso, head, each covering part of the one before.
Picture HumanFrame(const ST_Look& look, EN_PART part, int pose, int dir) {
    Picture p(FRAME_W, FRAME_H);
    const ST_Stance s = StanceOf(pose, dir);
    // Lying frames leave here, before the shadow and the upright parts, which would be drawn on
    // top otherwise.
    if (s.lying) {
        if (part == EN_PART::Sword) PaintSword(p, s);
        else PaintLying(p, look, part);
        return p;
    }
    const bool body = part == EN_PART::Body || part == EN_PART::Whole;
    const bool head = part == EN_PART::Head || part == EN_PART::Hat || part == EN_PART::Whole;
    // The shadow belongs to the whole figure alone; separate layers go without it, so stacking
    // them does not darken the ground several times.
    if (part == EN_PART::Whole) p.Fill(Ellipse(32, FEET, 14, 4), Colour{0, 0, 0, 0.3f});
    if (body) {
        PaintLegs(p, look, s);
        PaintTorso(p, look, s);
    }
    if (head) PaintHead(p, look, s, part == EN_PART::Hat);
    if (part == EN_PART::Sword) PaintSword(p, s);
    return p;
}

// --- Beasts ---------------------------------------------------------------------------------

struct ST_Beast {
    // The belly colour also serves for the muzzle.
    Colour fur, belly;
    bool stripes;
    // Scales the body, head and tail about the middle of the frame, while the feet line stays
    // where it is.
    float size;
};

// Draws one frame of a four-legged beast from the same stance values as the humans. Depth comes
// from the painting order alone: far legs, tail, body, stripes, near legs, with the head before or
// after the body depending on the facing.
Picture BeastFrame(const ST_Beast& b, int pose, int dir) {
    Picture p(FRAME_W, FRAME_H);
    const ST_Stance s = StanceOf(pose, dir);
    const float k = b.size;
    p.Fill(Ellipse(32, FEET, 18 * k, 5), Colour{0, 0, 0, 0.3f});
    if (s.lying) {
        p.Fill(Ellipse(30, 80, 18 * k, 7 * k), b.fur);
        p.Fill(Ellipse(30 + 17 * k, 78, 7 * k, 6 * k), b.fur);
        for (int i = 0; i < 4; ++i)
            p.Fill(RoundRect(18 + 7 * static_cast<float>(i), 84, 22 + 7 * static_cast<float>(i), 90, 2),
                   Shade(b.fur, 0.7f));
        return p;
    }
    const float side = std::fabs(s.fx);
    const float cx = 32.0f + s.lean, cy = 66.0f + s.drop * 0.5f;
    // Seen from the side the body is long, 18 times the size, and from the front it is 7. For a
    // size of 0.9 that is 16.2 against 6.3.
    const float rx = (7.0f + 11.0f * side) * k, ry = 8.0f * k;
    // Called twice, once before the body and once after it; each leg belongs to exactly one of the
    // two calls.
    auto legs = [&](bool front) {
        for (int i = 0; i < 4; ++i) {
            // Legs 0 and 1 are the front pair and 2 and 3 the hind pair; even and odd tell the two
            // sides apart.
            const float along = (i < 2 ? 1.0f : -1.0f) * rx * 0.6f;
            const float across = (i % 2 == 0 ? -1.0f : 1.0f) * (3.0f + 4.0f * std::fabs(s.fy));
            const float lx = cx + along * s.fx + across * (1.0f - side * 0.6f);
            const float depth = along * s.fy * 0.3f;
            // Legs further down the screen are nearer the viewer and wait for the call after the
            // body.
            if ((depth > 0) != front) continue;
            const float lift = ((i == 0 || i == 3) ? 1.0f : -1.0f) * s.swing * 0.5f;
            p.Fill(RoundRect(lx - 2.5f * k, cy + 2, lx + 2.5f * k, FEET - 1 - std::fabs(lift) + depth, 2),
                   Shade(b.fur, front ? 0.85f : 0.65f));
        }
    };
    // The head sits just past the end of the body in the facing direction and lunges 4 pixels
    // further in the strike pose.
    const float hx = cx + s.fx * (rx + 3.0f * k) + (s.arm == 2 ? s.fx * 4.0f : 0.0f);
    const float hy = cy - 7.0f * k + s.fy * 3.0f;
    auto headShape = [&] {
        p.Fill(Polygon({{hx - 7 * k, hy - 4 * k}, {hx - 4 * k, hy - 12 * k}, {hx - 1 * k, hy - 5 * k}}), b.fur);
        p.Fill(Polygon({{hx + 7 * k, hy - 4 * k}, {hx + 4 * k, hy - 12 * k}, {hx + 1 * k, hy - 5 * k}}), b.fur);
        p.Fill(Ellipse(hx, hy, 7.5f * k, 6.5f * k), b.fur);
        p.Fill(Ellipse(hx + s.fx * 4 * k, hy + 2 * k, 4 * k, 3 * k), b.belly);
        if (s.fy > -0.3f) {
            for (int e : {-1, 1}) {
                // In a side view the eye away from the muzzle is dropped: facing left keeps the
                // left one.
                if (side > 0.8f && static_cast<float>(e) * s.fx < 0) continue;
                p.Fill(Ellipse(hx + s.fx * 2 * k + static_cast<float>(e) * 3 * k * (1 - side * 0.5f), hy - 1.5f * k,
                               1.4f, 1.4f),
                       Rgb(250, 220, 80));
            }
        }
        // An open mouth, for the bite.
        if (s.arm == 2) p.Fill(Ellipse(hx + s.fx * 6 * k, hy + 4 * k, 3 * k, 2 * k), Rgb(140, 30, 30));
    };
    // The same limit of -0.3 hides the eyes in headShape, so a head painted behind the body never
    // has them.
    const bool headBehind = s.fy < -0.3f;
    legs(false);
    // The tail, opposite the head.
    p.Fill(Polygon({{cx - s.fx * rx, cy - 2}, {cx - s.fx * (rx + 12 * k), cy - 10 * k}, {cx - s.fx * rx, cy + 2}}),
           Shade(b.fur, 0.8f));
    if (headBehind) headShape();
    // Plain fur down to the middle line, then a blend that reaches the belly colour at the lower
    // edge; the clamp keeps the upper half from going past the fur colour.
    p.Fill(Ellipse(cx, cy, rx, ry), [&](float, float y) { return Mix(b.fur, b.belly, std::clamp((y - cy) / ry, 0.0f, 1.0f)); });
    if (b.stripes)
        for (int i = -2; i <= 2; ++i) {
            // Five stripes, up to 0.64 of the body's half length from its middle.
            const float sx = cx + static_cast<float>(i) * rx * 0.32f;
            // The larger of the two values trims the slanted stripe to the body's outline, so
            // nothing is painted beside the beast.
            p.Fill(
                [&, sx](float x, float y) { return std::max(std::fabs(x - sx - (y - cy) * 0.3f) - 1.6f, Ellipse(cx, cy, rx, ry)(x, y)); },
                Rgb(40, 25, 15, 0.85f));
        }
    legs(true);
    if (!headBehind) headShape();
    // A faint red veil over the finished body marks the hit.
    if (pose == pose_hurt) p.Fill(Ellipse(cx, cy - 4, rx + 3, ry + 3), Colour{1, 0.2f, 0.2f, 0.25f});
    return p;
}

// --- Writing the sheets ---------------------------------------------------------------------

using FramePainter = std::function<Picture(int pose, int dir)>;

// Paints every pose in every direction and writes the sheet and the frame table's action list:
// one action per client action, its frames laid out direction by direction.
struct ST_PaintedSheet {
    Grid grid;
    // Indexed by client action. Within an action a frame is at direction times poses plus step:
    // for a walk of four poses, direction 2 and step 1 is frame 9.
    std::vector<std::vector<ST_Rect>> actions;
};

// Paints each pose and direction once, 13 by 8 cells or 832 by 768 pixels. Actions that share
// poses point to the same cells, so 15 actions need no more pictures than the poses do.
ST_PaintedSheet PaintSheet(const FramePainter& painter) {
    ST_PaintedSheet out{Grid(pose_count, 8, FRAME_W, FRAME_H), {}};
    for (int dir = 0; dir < 8; ++dir)
        for (int pose = 0; pose < pose_count; ++pose) out.grid.Put(pose, dir, painter(pose, dir));
    for (const std::vector<int>& poses : kActionPoses) {
        std::vector<ST_Rect> frames;
        // Directions have to be the outer loop, since the table gives a direction count and a flat
        // list of frames.
        for (int dir = 0; dir < 8; ++dir)
            for (int pose : poses) frames.push_back(out.grid.Rect(pose, dir, PIVOT_X, PIVOT_Y));
        out.actions.push_back(frames);
    }
    return out;
}

// Puts the table together as text, with one entry per client action in the order of kActionPoses.
bool SaveNormalSheet(const std::filesystem::path& assets, std::string_view name, const FramePainter& painter) {
    const ST_PaintedSheet sheet = PaintSheet(painter);
    std::string json = "{\"nWidth\":" + std::to_string(sheet.grid.W()) + ",\"nHeight\":" +
                       std::to_string(sheet.grid.H()) + ",\"aStNpcResNormalTypeActionTextureData\":[";
    for (size_t a = 0; a < sheet.actions.size(); ++a) {
        if (a) json += ",";
        // The 8 has to agree with the direction loops in PaintSheet.
        json += "{\"nNumDir\":8,\"aStNpcResNormalTypeActionFrameTextureData\":[";
        for (size_t f = 0; f < sheet.actions[a].size(); ++f) json += (f ? "," : "") + RectJson(sheet.actions[a][f]);
        json += "]}";
    }
    json += "]}";
    const std::string file(name);
    // The table is written after the picture and is left out if the picture could not be saved.
    return sheet.grid.Pic().Save(assets / "Sprite/NpcRes/Normal" / (file + ".png")) &&
           WriteText(assets / "TextAsset/NpcRes/Normal" / (file + ".json"), json);
}

// The equipment sheets are read into the data hub's own frame-sheet record, so they are
// written from it.
bool SaveEquipSheet(const std::filesystem::path& assets, const std::string& file, const FramePainter& painter) {
    const ST_PaintedSheet sheet = PaintSheet(painter);
    MainDataDef::ST_NpcResSpecialEquipTextureData table;
    table.nWidth = sheet.grid.W();
    table.nHeight = sheet.grid.H();
    // The same frames as in SaveNormalSheet, moved action by action into the record, which is then
    // turned into JSON as a whole.
    for (const std::vector<ST_Rect>& frames : sheet.actions) {
        MainDataDef::ST_NpcResSpecialEquipActionTextureData action;
        action.nNumDir = 8;
        for (const ST_Rect& r : frames)
            action.aStNpcResSpecialEquipActionFrameTextureData.push_back({r.x, r.y, r.w, r.h, r.px, r.py});
        table.aStNpcResSpecialEquipActionTextureData.push_back(action);
    }
    return sheet.grid.Pic().Save(assets / "Sprite/NpcRes" / (file + ".png")) &&
           WriteText(assets / "TextAsset/NpcRes" / (file + ".json"), RecordJsonWriter::Write(table));
}

// Collects the results with &=, which still runs each save after one has failed, so a single bad
// file does not hold back the other sheets.
bool PaintCharacters(const std::filesystem::path& assets) {
    bool ok = true;
    const ST_Beast wolf{Rgb(120, 120, 128), Rgb(200, 200, 205), false, 0.9f};
    const ST_Beast tiger{Rgb(226, 140, 40), Rgb(250, 235, 200), true, 1.1f};
    ok &= SaveNormalSheet(assets, DemoIds::SHEET_WOLF, [&](int pose, int dir) { return BeastFrame(wolf, pose, dir); });
    ok &= SaveNormalSheet(assets, DemoIds::SHEET_TIGER, [&](int pose, int dir) { return BeastFrame(tiger, pose, dir); });
    ST_Look keeper;
    keeper.cloth = Rgb(120, 80, 50);
    keeper.trim = Rgb(220, 190, 110);
    keeper.hair = Rgb(200, 200, 200);
    keeper.robe = true;
    keeper.beard = true;
    ok &= SaveNormalSheet(assets, DemoIds::SHEET_KEEPER,
                          [&](int pose, int dir) { return HumanFrame(keeper, EN_PART::Whole, pose, dir); });

    for (bool woman : {false, true}) {
        const std::string sex = woman ? "Woman/" : "Man/";
        ST_Look cloth;
        cloth.woman = woman;
        cloth.cloth = woman ? Rgb(190, 80, 110) : Rgb(70, 110, 170);
        cloth.trim = Rgb(230, 200, 120);
        // Copied from the cloth look so that it keeps the woman flag, and with it the skirt under
        // the plate; after that just the colours and the plate differ.
        ST_Look plate = cloth;
        plate.plate = true;
        plate.cloth = Rgb(140, 146, 158);
        plate.trim = Rgb(200, 170, 80);
        auto part = [&](const ST_Look& look, EN_PART what) {
            // Captures the look by value, because the returned painter outlives this call and the
            // reference passed to it.
            return [look, what](int pose, int dir) { return HumanFrame(look, what, pose, dir); };
        };
        // Each sex gets its own folder with the same sheet names. The sword painter reads nothing
        // of the look, so its two sheets have the same content.
        ok &= SaveEquipSheet(assets, sex + std::string(DemoIds::SHEET_HEAD), part(cloth, EN_PART::Head));
        ok &= SaveEquipSheet(assets, sex + std::string(DemoIds::SHEET_HAT), part(cloth, EN_PART::Hat));
        ok &= SaveEquipSheet(assets, sex + std::string(DemoIds::SHEET_CLOTH), part(cloth, EN_PART::Body));
        ok &= SaveEquipSheet(assets, sex + std::string(DemoIds::SHEET_PLATE), part(plate, EN_PART::Body));
        ok &= SaveEquipSheet(assets, sex + std::string(DemoIds::SHEET_SWORD), part(cloth, EN_PART::Sword));
    }
    return ok;
}

// --- Ground objects -------------------------------------------------------------------------

constexpr int OBJ_SIZE = 48;

Picture Coins(int frame) {
    Picture p(OBJ_SIZE, OBJ_SIZE);
    const Colour gold = Rgb(240, 196, 60), dark = Rgb(170, 120, 30);
    const float spots[][2] = {{16, 34}, {28, 36}, {22, 30}, {33, 30}, {26, 26}};
    for (const auto& c : spots) {
        // The dark ellipse one pixel lower shows as the rim of the coin, and later coins lie over
        // earlier ones.
        p.Fill(Ellipse(c[0], c[1] + 1, 7, 3.5f), dark);
        p.Fill(Ellipse(c[0], c[1], 7, 3.5f), gold);
    }
    // The glint moves to another coin with each frame; the modulo keeps the index within the five
    // coins.
    const auto& shine = spots[frame % 5];
    p.Fill(Ellipse(shine[0] - 2, shine[1] - 1, 2.5f, 1.2f), Colour{1, 1, 0.9f, 0.9f});
    return p;
}

// Lift is the height above the ground in pixels. The bag moves up the frame while its shadow stays
// at row 40.
Picture Bag(float lift) {
    Picture p(OBJ_SIZE, OBJ_SIZE);
    // The shadow narrows with height, 12 pixels at rest and 10.8 at a lift of 6, and is gone from
    // 20 on.
    if (lift < 20) p.Fill(Ellipse(24, 40, 12.0f - lift * 0.2f, 3), Colour{0, 0, 0, 0.3f});
    // At the highest lift used, 30, the middle of the bag is at row 0 and just its lower half is
    // in the picture.
    const float y = 30 - lift;
    p.Fill(Ellipse(24, y, 11, 10), Rgb(150, 105, 60));
    p.Fill(Polygon({{19, y - 9}, {29, y - 9}, {27, y - 15}, {21, y - 15}}), Rgb(130, 90, 50));
    p.Fill(RoundRect(19, y - 10, 29, y - 8, 1), Rgb(210, 170, 60));
    return p;
}

Picture Campfire(int frame) {
    Picture p(OBJ_SIZE, OBJ_SIZE);
    p.Fill(RoundRect(10, 36, 38, 41, 2), Rgb(100, 60, 30));
    p.Fill(RoundRect(14, 33, 34, 38, 2), Rgb(120, 75, 40));
    const float t = static_cast<float>(frame) * PI / 2.0f;
    // Over four frames the height goes 20, 24, 20, 16. The sway runs 1.7 times as fast, so the tip
    // does not move in step with the height.
    const float h = 20 + 4 * std::sin(t), sway = 3 * std::sin(t * 1.7f);
    p.Fill(Polygon({{14, 36}, {34, 36}, {24 + sway, 36 - h}}), Rgb(230, 90, 30, 0.9f));
    // The inner flame is 0.6 as high and leans half as far the other way.
    p.Fill(Polygon({{18, 36}, {30, 36}, {24 - sway * 0.5f, 36 - h * 0.6f}}), Rgb(255, 210, 80, 0.95f));
    return p;
}

// Lays the frames in one row in the order given, which is the order they have in the table. Each
// must be OBJ_SIZE square.
bool SaveObjSheet(const std::filesystem::path& assets, std::string_view name, const std::vector<Picture>& frames) {
    Grid grid(static_cast<int>(frames.size()), 1, OBJ_SIZE, OBJ_SIZE);
    std::string list;
    for (size_t i = 0; i < frames.size(); ++i) {
        grid.Put(static_cast<int>(i), 0, frames[i]);
        // The pivot is 0.2 of 48 from the lower edge, about row 38 from the top, close to where
        // the bag's shadow and the logs touch the ground.
        list += (i ? "," : "") + RectJson(grid.Rect(static_cast<int>(i), 0, 0.5f, 0.2f));
    }
    const std::string json = "{\"nWidth\":" + std::to_string(grid.W()) + ",\"nHeight\":" + std::to_string(grid.H()) +
                             ",\"nNumDir\":1,\"aStObjDropResFrameTextureData\":[" + list + "]}";
    const std::string file(name);
    return grid.Pic().Save(assets / "Sprite/ObjDropRes" / (file + ".png")) &&
           WriteText(assets / "TextAsset/ObjDropRes" / (file + ".json"), json);
}

bool PaintGroundObjects(const std::filesystem::path& assets) {
    std::vector<Picture> coins, fire, fall;
    for (int f = 0; f < 4; ++f) coins.push_back(Coins(f)), fire.push_back(Campfire(f));
    // Dropped from a height, it bounces once and comes to rest.
    for (float lift : {30.0f, 18.0f, 6.0f, 0.0f, 4.0f, 0.0f}) fall.push_back(Bag(lift));
    // Joined by &&, so the first sheet that fails ends the stage and the later ones are not
    // written.
    return SaveObjSheet(assets, DemoIds::SHEET_MONEY, coins) && SaveObjSheet(assets, DemoIds::SHEET_CAMPFIRE, fire) &&
           SaveObjSheet(assets, DemoIds::SHEET_ITEM, {Bag(0)}) && SaveObjSheet(assets, DemoIds::SHEET_ITEM_DROP, fall);
}

// --- Effects --------------------------------------------------------------------------------

constexpr int FX = 64;

// A ball that pulses through factors 1, 1.15, 1 and 0.85 and then repeats, so a loop of four
// frames has no jump.
Picture Orb(int f, Colour core, Colour halo) {
    Picture p(FX, FX);
    const float t = 1.0f + 0.15f * std::sin(static_cast<float>(f) * PI / 2.0f);
    p.Fill(Ellipse(32, 32, 16 * t, 16 * t), Colour{halo.r, halo.g, halo.b, 0.35f});
    p.Fill(Ellipse(32, 32, 10 * t, 10 * t), halo);
    p.Fill(Ellipse(30, 30, 5, 5), core);
    return p;
}

// Grows by 6 pixels a frame while it fades by 0.2: frame 0 has radius 8 and is opaque, and frame 4
// has radius 32, the edge of the picture, at 0.2.
Picture Burst(int f, Colour c) {
    Picture p(FX, FX);
    const float r = 8 + 6 * static_cast<float>(f);
    const float a = 1.0f - 0.2f * static_cast<float>(f);
    p.Fill(Ring(Ellipse(32, 32, r, r), 5), Colour{c.r, c.g, c.b, a});
    p.Fill(Ellipse(32, 32, r * 0.5f, r * 0.5f), Colour{1, 1, 0.9f, a * 0.6f});
    return p;
}

// Points to the right, with its tip at x 58; the width alternates between 5 and 6 to make it
// flicker.
Picture Shard(int f) {
    Picture p(FX, FX);
    const float w = 5 + static_cast<float>(f % 2);
    p.Fill(Polygon({{8, 32}, {40, 32 - w}, {58, 32}, {40, 32 + w}}), Rgb(170, 230, 255, 0.9f));
    p.Fill(Polygon({{18, 32}, {40, 30}, {52, 32}, {40, 34}}), Rgb(240, 252, 255));
    return p;
}

// Three parallel cuts 9 pixels apart that lengthen by 10 pixels a frame and fade as they go.
Picture Claw(int f) {
    Picture p(FX, FX);
    const float reach = 14 + 10 * static_cast<float>(f);
    for (int i = -1; i <= 1; ++i) {
        const float o = static_cast<float>(i) * 9;
        p.Fill(Polygon({{14 + o, 12}, {16 + o, 12}, {20 + o + reach * 0.4f, 12 + reach}, {18 + o + reach * 0.4f, 12 + reach}}),
               Rgb(255, 240, 230, 1.0f - 0.2f * static_cast<float>(f)));
    }
    return p;
}

Picture AuraRing(int f) {
    Picture p(96, 48);
    // Runs 0.5, 1, 0.5, 0, which moves the ring between 36 by 14 and 40 by 16. Both fit the 96 by
    // 48 picture with room to spare.
    const float t = 0.5f + 0.5f * std::sin(static_cast<float>(f) * PI / 2.0f);
    p.Fill(Ring(Ellipse(48, 24, 36 + 4 * t, 14 + 2 * t), 3), Rgb(120, 220, 255, 0.6f + 0.3f * t));
    p.Fill(Ellipse(48, 24, 30, 11), Rgb(120, 220, 255, 0.15f));
    return p;
}

Picture Sparkle(int f) {
    Picture p(FX, FX);
    for (int i = 0; i < 6; ++i) {
        // Six sparks 60 degrees apart turn by 0.4 radians a frame while their circle shrinks from
        // 18 by 3 pixels, so they spiral inwards.
        const float a = static_cast<float>(i) * PI / 3.0f + static_cast<float>(f) * 0.4f;
        const float r = 18 - 3 * static_cast<float>(f);
        p.Fill(Ellipse(32 + r * std::cos(a), 32 + r * std::sin(a), 2.5f, 2.5f), Rgb(255, 230, 140));
    }
    return p;
}

// Saves each frame as a picture of its own, numbered from 0 after the effect's name, with no table
// beside it. A failure is noted and the remaining frames are still written.
bool PaintEffects(const std::filesystem::path& assets) {
    bool ok = true;
    auto save = [&](std::string_view name, const std::function<Picture(int)>& frame) {
        for (int f = 0; f < DemoIds::EFFECT_FRAMES; ++f)
            ok &= frame(f).Save(assets / "Textures/Effect" / (std::string(name) + "_" + std::to_string(f) + ".png"));
    };
    save(DemoIds::EFFECT_FIREBALL, [](int f) { return Orb(f, Rgb(255, 250, 200), Rgb(255, 120, 30)); });
    save(DemoIds::EFFECT_FIREBALL_HIT, [](int f) { return Burst(f, Rgb(255, 140, 40)); });
    save(DemoIds::EFFECT_ICE, [](int f) { return Shard(f); });
    save(DemoIds::EFFECT_ICE_HIT, [](int f) { return Burst(f, Rgb(150, 220, 255)); });
    save(DemoIds::EFFECT_CLAW, [](int f) { return Claw(f); });
    save(DemoIds::EFFECT_AURA, [](int f) { return AuraRing(f); });
    save(DemoIds::EFFECT_PRECAST, [](int f) { return Sparkle(f); });
    return ok;
}

// --- Maps -----------------------------------------------------------------------------------

uint32_t g_seed = 4242;
// A linear congruential generator; the unsigned arithmetic wraps, as it needs to. It takes 16 bits
// from the middle because the lowest bits of such a generator repeat quickly. The result runs from
// 0 to 1, both included.
float Noise() {
    g_seed = g_seed * 1103515245u + 12345u;
    return static_cast<float>((g_seed >> 8) & 0xFFFF) / 65535.0f;
}

Picture Ground(Colour base, Colour speck, int seed) {
    Picture p(512, 512);
    // Starting the sequence again makes the specks depend on this seed and not on how many numbers
    // were drawn for maps painted earlier.
    g_seed = static_cast<uint32_t>(seed);
    // A distance of -1 everywhere counts as inside, so the whole picture is filled. The colour
    // varies by at most 6 percent in soft waves.
    p.Fill([](float, float) { return -1.0f; }, [&](float x, float y) {
        const float v = 0.06f * std::sin(x * 0.05f) * std::sin(y * 0.07f);
        return Shade(base, 1.0f + v);
    });
    for (int i = 0; i < 700; ++i) {
        const float x = Noise() * 512, y = Noise() * 512;
        p.Fill(Ellipse(x, y, 1.0f + Noise() * 1.5f, 0.8f + Noise()), Colour{speck.r, speck.g, speck.b, 0.5f});
    }
    return p;
}

Picture Boulder() {
    Picture p(96, 64);
    p.Fill(Ellipse(48, 50, 44, 12), Colour{0, 0, 0, 0.3f});
    // The grey outline first, then a lighter face on top that gives the stone its height.
    p.Fill(Polygon({{8, 52}, {20, 18}, {50, 6}, {80, 16}, {90, 50}, {60, 60}, {30, 60}}), Rgb(125, 120, 112));
    p.Fill(Polygon({{24, 22}, {50, 10}, {72, 18}, {50, 30}}), Rgb(160, 155, 146));
    return p;
}

Picture Bamboo() {
    Picture p(96, 96);
    p.Fill(Ellipse(48, 86, 40, 9), Colour{0, 0, 0, 0.3f});
    for (int i = 0; i < 7; ++i) {
        // The tops step through 8, 18 and 28 and begin again, so neighbouring stalks differ in
        // height.
        const float x = 14 + 11 * static_cast<float>(i), top = 8 + 10 * static_cast<float>(i % 3);
        p.Fill(RoundRect(x - 3, top, x + 3, 88, 2), Rgb(90, 150, 60));
        // Joints every 16 pixels from below the tip, stopping short of the stalk's foot at 88.
        for (float y = top + 14; y < 86; y += 16) p.Fill(RoundRect(x - 3.5f, y, x + 3.5f, y + 2, 1), Rgb(60, 110, 40));
        p.Fill(Polygon({{x, top + 6}, {x + 12, top}, {x + 2, top + 10}}), Rgb(110, 180, 70));
    }
    return p;
}

// Fills the picture with the dark joint colour and sets lighter blocks on it along the longer
// side. Each block is one pixel smaller on each side, which leaves joints of two pixels between
// them.
Picture Wall(int w, int h) {
    Picture p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Fill([](float, float) { return -1.0f; }, [](float, float) { return Rgb(95, 88, 80); });
    const bool across = w > h;
    const float step = across ? 16.0f : 16.0f;
    for (float t = 0; t < (across ? fw : fh); t += step)
        p.Fill(across ? RoundRect(t + 1, 1, t + step - 1, fh - 1, 2) : RoundRect(1, t + 1, fw - 1, t + step - 1, 2),
               Rgb(130, 122, 110));
    return p;
}

// One mini-map pixel for every 16 x 32 map pixels: obstacles dark, the ground light.
Picture MiniMap(const DemoMap& m, Colour ground) {
    const int w = (m.PixelRight() - m.PixelLeft()) / 16, h = (m.PixelBottom() - m.PixelTop()) / 32;
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // From mini-map pixel to map pixel to barrier cell of 32 by 32: two neighbouring
            // columns share a cell, and each row has a cell of its own.
            const int cx = (m.PixelLeft() + x * 16) / 32, cy = (m.PixelTop() + y * 32) / 32;
            p.Blend(x, y, m.BarrierAt(cx, cy) ? Rgb(70, 60, 50) : ground, 1.0f);
        }
    return p;
}

// Gives each map a folder with the same four file names, while the mini-map goes beside the
// folders with the map's file name in its own. The field has its own colours and boulders; any
// other map gets the second set, with bamboo.
bool PaintMaps(const std::filesystem::path& assets) {
    bool ok = true;
    for (const DemoMap& m : DemoMap::All()) {
        const bool field = m.nId == DemoIds::MAP_FIELD;
        const std::filesystem::path folder = assets / "Textures/Map" / std::string(m.strFile);
        const Colour ground = field ? Rgb(96, 150, 70) : Rgb(110, 100, 60);
        // The seed comes from the map's id, so two maps with different ids get differently
        // scattered specks.
        ok &= Ground(ground, field ? Rgb(150, 200, 90) : Rgb(80, 120, 50), m.nId * 97).Save(folder / "Nen.png");
        ok &= (field ? Boulder() : Bamboo()).Save(folder / "VatCan.png");
        ok &= Wall(512, 16).Save(folder / "TuongNgang.png");
        ok &= Wall(32, 512).Save(folder / "TuongDoc.png");
        ok &= MiniMap(m, Shade(ground, 1.3f)).Save(assets / "Textures/Map" / ("SoLuoc" + std::string(m.strFile) + ".png"));
    }
    return ok;
}

}  // namespace

// Stops at the first stage that fails, so later stages leave their files as they were. The files
// already written stay in place, and the caller learns of the failure from the result.
bool DemoArt::Paint(const std::filesystem::path& assets) {
    const bool ok = PaintMaps(assets) && PaintCharacters(assets) && PaintGroundObjects(assets) && PaintEffects(assets);
    if (!ok) std::fprintf(stderr, "Loi makesprites --demo %s\n", assets.string().c_str());
    return ok;
}

}  // namespace paint
