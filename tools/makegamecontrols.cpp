// makegamecontrols FOLDER: paints the game screen's controls into FOLDER as PNG files, under
// the resource paths the scene and templates name ("Ui/Game/DieuKhien/Khung" becomes
// FOLDER/Ui/Game/DieuKhien/Khung.png): the joystick's ring and knob, the ride button, the
// quick-slot bar's slots and its flash over each usable slot, the skill panel with its entry,
// frame, "+" and tooltip backdrop, and the skill icons of the five series and the aura.
// Everything is drawn from shapes here, so the pictures are the same on every build.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/RenderTarget.h"

namespace {

// Paints small pictures from signed distance functions and writes each one as a PNG. A Shape tells
// how far a point lies from an outline, Picture::Fill turns that into pixel coverage, and Blend
// lays the colour over what is already there. Each painter function therefore works from back to
// front: backdrop, then rim, then marks, and a changed order hides something. main paints the
// pictures one after another and saves each under its resource path; a failed save is remembered
// for the exit code but does not stop the rest.
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

Colour Rgb(int r, int g, int b, float a = 1.0f) {
    return Colour{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

using Shape = std::function<float(float, float)>;

// Straight-alpha colours, row 0 at the top; shapes blend over it by their pixel coverage.
class Picture {
public:
    // Starts fully transparent, so whatever the shapes leave uncovered stays see-through in the
    // PNG.
    Picture(int w, int h) : m_w(w), m_h(h), m_px(static_cast<size_t>(w * h), Colour{0, 0, 0, 0}) {}

    // Samples each pixel at its centre, hence the 0.5. A Shape is negative inside, zero on the
    // outline and positive outside, in pixels, so a distance of -0.5 or less gives full coverage,
    // 0 gives half and 0.5 or more gives none. That one-pixel ramp is the anti-aliasing. The
    // colour function runs just for pixels with some coverage.
    void Fill(const Shape& distance, const std::function<Colour(float, float)>& colour) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float cover = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
                if (cover > 0.0f) Blend(x, y, colour(px, py), cover);
            }
    }
    void Fill(const Shape& distance, Colour c) {
        Fill(distance, [c](float, float) { return c; });
    }

    // Writes four bytes per pixel in the order r, g, b, a, top row first. The result of creating
    // the directories is not looked at, because a folder that could not be made shows up as a
    // failed write.
    bool Save(const std::filesystem::path& file) const {
        std::vector<uint8_t> rgba;
        rgba.reserve(m_px.size() * 4);
        // Clamps before scaling, so a channel above 1 becomes 255 instead of wrapping round in the
        // byte.
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (const Colour& c : m_px)
            for (float v : {c.r, c.g, c.b, c.a}) rgba.push_back(byte(v));
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        return platform::RenderTarget::WritePng(file, rgba, m_w, m_h);
    }

private:
    void Blend(int x, int y, Colour c, float coverage) {
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        Colour& d = m_px[static_cast<size_t>(y * m_w + x)];
        // Source-over for straight alpha: the old colour counts by what the new one lets through.
        // With 0.5 laid over 0.5 the result is 0.75 opaque, two thirds new colour and one third
        // old.
        const float out = a + d.a * (1.0f - a);
        // Both layers are transparent here, and the divisions below would be by zero.
        if (out <= 0.0f) return;
        d.r = (c.r * a + d.r * d.a * (1.0f - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1.0f - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1.0f - a)) / out;
        d.a = out;
    }

    int m_w, m_h;
    std::vector<Colour> m_px;
};

Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// Measures to an inner rectangle shrunk by r on each side, then takes r off again, which rounds
// the corners. For (2, 2, 62, 62, 10) the point (32, 2) gives qx -20 and qy 10, so 10 + 0 - 10 =
// 0, exactly on the edge. r must not exceed half the shorter side.
Shape RoundRect(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
        const float qy = std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

// Keeps the band from the outline to width pixels inside it, so a rim never grows beyond its
// shape: a circle of radius 96 with width 6 is painted from 90 to 96.
Shape Ring(Shape shape, float width) {
    return [shape, width](float x, float y) { return std::fabs(shape(x, y) + width / 2) - width / 2; };
}

// Lit from the upper left: the colour brightens towards it.
std::function<Colour(float, float)> Lit(Colour c, float size) {
    return [=](float x, float y) {
        // The factor runs from 1.15 at the top left corner to 0.8 where x + y reaches twice the
        // size, so size should be the side of the picture.
        const float k = 1.15f - 0.35f * std::clamp((x + y) / (2 * size), 0.0f, 1.0f);
        return Colour{std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
    };
}

const Colour kGold = Rgb(214, 176, 96);
const Colour kDark = Rgb(16, 18, 30, 0.78f);

Picture JoystickRing() {
    Picture p(200, 200);
    p.Fill(Circle(100, 100, 96), Rgb(20, 24, 40, 0.45f));
    p.Fill(Ring(Circle(100, 100, 96), 6), kGold);
    for (int i = 0; i < 4; ++i) {
        // The four arrows of the directions, pointing outwards.
        const float a = static_cast<float>(i) * 1.5707964f;
        // Quarter turns on a radius of 74: the marks land right, below, left and above the centre,
        // as y grows downwards.
        const float cx = 100 + 74 * std::cos(a), cy = 100 + 74 * std::sin(a);
        p.Fill(Circle(cx, cy, 7), Rgb(240, 220, 170, 0.85f));
    }
    return p;
}

Picture JoystickKnob() {
    Picture p(88, 88);
    p.Fill(Circle(44, 44, 42), Lit(Rgb(200, 170, 110), 88));
    p.Fill(Ring(Circle(44, 44, 42), 4), Rgb(120, 90, 40));
    p.Fill(Circle(36, 34, 12), Rgb(255, 245, 220, 0.5f));
    return p;
}

Picture RideButton() {
    Picture p(72, 72);
    p.Fill(Circle(36, 36, 34), Lit(Rgb(120, 70, 40), 72));
    p.Fill(Ring(Circle(36, 36, 34), 4), kGold);
    // A horseshoe: a thick ring open at the bottom.
    const Shape shoe = [](float x, float y) {
        // A band 10 to 20 pixels from the point (36, 34).
        const float d = std::fabs(std::hypot(x - 36, y - 34) - 15) - 5;
        return y > 44 && std::fabs(x - 36) < 12 ? std::max(d, 46 - y) : d;
    };
    p.Fill(shoe, Rgb(230, 220, 200));
    return p;
}

Picture Slot(bool filled) {
    Picture p(96, 96);
    p.Fill(Circle(48, 48, 46), filled ? Rgb(40, 30, 20, 0.9f) : kDark);
    p.Fill(Ring(Circle(48, 48, 46), filled ? 5.0f : 3.0f), filled ? kGold : Rgb(150, 130, 90, 0.8f));
    return p;
}

// The flash over the slot just used, on a picture as large as the bar's corner.
constexpr int FLASH_W = 480, FLASH_H = 380;
struct SlotAt {
    float x, y, r;  // centre from the bar's lower-right corner, y upwards; radius
};
// The index is the slot number that Flash takes and that main puts into the file name, so a new
// order here changes which picture belongs to which slot.
constexpr std::array<SlotAt, 5> kSlots = {SlotAt{-120, 120, 65}, SlotAt{-280, 70, 42}, SlotAt{-262, 196, 42},
                                          SlotAt{-168, 282, 42}, SlotAt{-48, 300, 42}};

Picture Flash(int slot) {
    Picture p(FLASH_W, FLASH_H);
    // A negative slot gives an empty picture of the same size, for the state without a flash.
    if (slot < 0) return p;
    const SlotAt& s = kSlots[static_cast<size_t>(slot)];
    // Turns the offset from the lower right corner into picture coordinates with y downwards: slot
    // 0 at (-120, 120) lands on (360, 260).
    const float cx = FLASH_W + s.x, cy = FLASH_H - s.y;
    p.Fill(Ring(Circle(cx, cy, s.r + 6), 10), Rgb(255, 236, 150, 0.85f));
    p.Fill(Ring(Circle(cx, cy, s.r + 14), 4), Rgb(255, 200, 90, 0.5f));
    return p;
}

Picture PanelBack() {
    Picture p(400, 420);
    p.Fill(RoundRect(2, 2, 398, 418, 18), Rgb(22, 24, 42, 0.92f));
    p.Fill(Ring(RoundRect(2, 2, 398, 418, 18), 4), kGold);
    p.Fill(RoundRect(30, 52, 370, 60, 3), Rgb(214, 176, 96, 0.6f));
    return p;
}

Picture Entry() {
    Picture p(48, 48);
    p.Fill(RoundRect(1, 1, 47, 47, 6), kDark);
    p.Fill(Ring(RoundRect(1, 1, 47, 47, 6), 2), Rgb(150, 130, 90));
    return p;
}

Picture Frame() {
    Picture p(56, 56);
    // Just the rim is painted, so what lies under the frame shows through its middle.
    p.Fill(Ring(RoundRect(1, 1, 55, 55, 8), 4), Rgb(255, 230, 120));
    return p;
}

Picture Plus() {
    Picture p(40, 40);
    p.Fill(Circle(20, 20, 19), Lit(Rgb(60, 140, 70), 40));
    p.Fill(Ring(Circle(20, 20, 19), 2), kGold);
    p.Fill(RoundRect(9, 17, 31, 23, 2), Rgb(245, 245, 235));
    p.Fill(RoundRect(17, 9, 23, 31, 2), Rgb(245, 245, 235));
    return p;
}

Picture TooltipBack() {
    Picture p(260, 120);
    p.Fill(RoundRect(1, 1, 259, 119, 10), Rgb(12, 12, 20, 0.9f));
    p.Fill(Ring(RoundRect(1, 1, 259, 119, 10), 2), kGold);
    return p;
}

// A skill icon: a gem of its series' colour with a mark of its own.
Picture Icon(Colour c, int mark) {
    Picture p(64, 64);
    p.Fill(RoundRect(2, 2, 62, 62, 10), Lit(c, 64));
    p.Fill(Ring(RoundRect(2, 2, 62, 62, 10), 3), Rgb(40, 30, 20));
    const Colour light = Rgb(255, 250, 235, 0.9f);
    switch (mark) {
        case 0:  // a blade
            p.Fill(RoundRect(29, 10, 35, 46, 3), light);
            p.Fill(RoundRect(20, 44, 44, 50, 2), light);
            break;
        case 1:  // a leaf
            // The larger of two distances keeps what both circles share: a lens 18 pixels wide and
            // 30 tall.
            p.Fill(
                [](float x, float y) { return std::max(std::hypot(x - 24, y - 32), std::hypot(x - 40, y - 32)) - 17; },
                light);
            break;
        case 2:  // a drop
            p.Fill(Circle(32, 38, 12), light);
            // A wedge with its point at y 14 that widens to 10.8 pixels each side at y 38, where
            // it meets the circle's middle.
            p.Fill([](float x, float y) { return std::max(std::fabs(x - 32) - (y - 14) * 0.45f, y - 38); }, light);
            break;
        case 3:  // a flame
            p.Fill(Circle(32, 40, 13), light);
            // Wider than the drop's wedge: 15 pixels each side at y 40 against the circle's radius
            // of 13, so shoulders stand out.
            p.Fill([](float x, float y) { return std::max(std::fabs(x - 32) - (y - 10) * 0.5f, y - 40); }, light);
            break;
        case 4:  // a stone
            p.Fill(RoundRect(16, 22, 48, 46, 8), light);
            break;
        default:  // an aura: rings
            p.Fill(Ring(Circle(32, 32, 20), 4), light);
            p.Fill(Ring(Circle(32, 32, 10), 4), light);
            break;
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makegamecontrols FOLDER\n");
        // Exit code 2 means wrong arguments, 1 that at least one picture was not saved, 0 success.
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    bool ok = true;
    // The path must stay relative, as joining an absolute one would replace the folder.
    auto save = [&](const std::string& path, const Picture& p) {
        if (!p.Save(folder / (path + ".png"))) {
            std::fprintf(stderr, "Loi makegamecontrols %s\n", path.c_str());
            ok = false;
        }
    };
    save("Ui/Game/DieuKhien/Khung", JoystickRing());
    save("Ui/Game/DieuKhien/Hinh", JoystickKnob());
    save("Ui/Game/Ngua", RideButton());
    save("Ui/Game/CayKy/Nen", Slot(false));
    save("Ui/Game/CayKy/Nut", Slot(true));
    save("Ui/Game/CayKy/Khong", Flash(-1));
    for (int i = 0; i < 5; ++i) save("Ui/Game/CayKy/Chon" + std::to_string(i), Flash(i));
    save("Ui/Game/KyNang/Nen", PanelBack());
    save("Ui/Game/KyNang/O", Entry());
    save("Ui/Game/KyNang/Chon", Frame());
    save("Ui/Game/KyNang/Tang", Plus());
    save("Ui/Game/KyNang/TinNen", TooltipBack());
    const struct {
        const char* name;
        Colour colour;
    } kIcons[] = {{"VoCongKim", Rgb(200, 190, 150)}, {"VoCongMoc", Rgb(70, 150, 70)},
                  {"VoCongThuy", Rgb(60, 110, 190)}, {"VoCongHoa", Rgb(200, 70, 40)},
                  {"VoCongTho", Rgb(150, 110, 60)},  {"VoCongHaoQuang", Rgb(150, 80, 180)}};
    // The index is also the mark in Icon, so the table's order has to follow the switch there;
    // entry 5 takes the default, the rings.
    for (int i = 0; i < 6; ++i) save(std::string("Ui/Game/VoCong/") + kIcons[i].name, Icon(kIcons[i].colour, i));
    return ok ? 0 : 1;
}
