// The pictures of the login side: the screen backgrounds, panels, buttons, input frames, the
// progress bar, the character models' parts in the five series colours with the glow of the
// chosen one, the info card, the series emblems and the creation frame.
#include "makesprites/LoginArt.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "makesprites/Picture.h"
#include "makesprites/Shapes.h"

namespace paint {

namespace {

// A small fixed generator, so the stars fall where they fell last time.
uint32_t g_seed = 12345;
// Steps a 32-bit linear generator, relying on unsigned overflow to wrap, and scales bits 8 to 23
// to a number from 0 to 1, both ends included. From seed 777 the first result is 58425 / 65535,
// about 0.89. The state is global, so a result depends on the draws made before it.
float Noise() {
    g_seed = g_seed * 1103515245u + 12345u;
    return static_cast<float>((g_seed >> 8) & 0xFFFF) / 65535.0f;
}

// Paint fills this by position, so the order of the fields matters. Background paints the ridges
// in list order, each over the one before, which is why the farthest must come first.
struct Sky {
    Colour top, bottom;
    std::vector<Colour> ridges;  // far to near
    bool moon;
};

Picture Background(const Sky& sky) {
    Picture p(640, 360);
    const float w = static_cast<float>(p.W()), h = static_cast<float>(p.H());
    // A shape function is negative inside its shape, so a constant -1 covers the whole picture.
    p.Fill([](float, float) { return -1.0f; }, Vertical(sky.top, sky.bottom, h));
    // Shapes are laid out on a 320-wide sketch and drawn at the picture's size.
    const float k = w / 320.0f;
    // Starting again from one seed gives every background the same stars, whatever was painted
    // earlier. The first lands at x = 0.89 * 640, about 570.
    g_seed = 777;
    for (int i = 0; i < 90; ++i) {
        // A star takes four draws in a fixed order: x, y, size, then opacity below. One draw more
        // or fewer would move all the stars after it. With k = 2 the radius runs from 0.6 to 1.8
        // pixels.
        const float x = Noise() * w, y = Noise() * h * 0.5f, s = (0.3f + Noise() * 0.6f) * k;
        p.Fill(Ellipse(x, y, s, s), Colour{1, 1, 0.9f, 0.4f + Noise() * 0.5f});
    }
    if (sky.moon) {
        // The faint halo goes down before the disc, so the disc keeps its full brightness.
        p.Fill(Ellipse(w * 0.78f, h * 0.24f, 22 * k, 22 * k), Colour{1, 0.93f, 0.75f, 0.12f});
        p.Fill(Ellipse(w * 0.78f, h * 0.24f, 13 * k, 13 * k), Rgb(255, 240, 205));
    }
    for (size_t layer = 0; layer < sky.ridges.size(); ++layer) {
        const float n = static_cast<float>(layer);
        // On the 360-pixel height, layers 0, 1 and 2 rest at about 198, 241 and 284, so nearer
        // ridges sit lower and leave the farther ones showing above them. The phase shifts the
        // waves so the crests don't run parallel.
        const float base = h * (0.55f + 0.12f * n);
        const float phase = 1.7f * n + 0.3f;
        p.Fill(
            [=](float x, float y) {
                // The waves are measured in sketch units, so their form holds if the picture's
                // size changes. Together the three sines reach at most 18 + 9 + 4 = 31 units, or
                // 62 pixels, above or below the base.
                const float u = x / k;
                const float ridge =
                    base - k * (18.0f * std::sin(u * 0.021f + phase) + 9.0f * std::sin(u * 0.057f + 2 * phase) +
                                4.0f * std::sin(u * 0.13f + phase));
                // Negative below the crest line, so the layer fills everything down to the bottom
                // edge.
                return ridge - y;
            },
            sky.ridges[layer]);
    }
    return p;
}

// The corner radii and the inner line's inset of 7 are fixed in pixels and don't scale with the
// panel, so a very small panel would have no room for them.
Picture Panel(int w, int h, Colour fill, Colour border) {
    Picture p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Fill(RoundRect(1, 1, fw - 1, fh - 1, 14), Vertical(fill, Shade(fill, 0.7f), fh));
    p.Fill(Ring(RoundRect(1, 1, fw - 1, fh - 1, 14), 3.0f), border);
    p.Fill(Ring(RoundRect(7, 7, fw - 7, fh - 7, 9), 1.0f), Colour{border.r, border.g, border.b, 0.55f});
    return p;
}

Picture Button(int w, int h, Colour colour) {
    Picture p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Fill(RoundRect(1, 1, fw - 1, fh - 1, fh / 3), Vertical(Shade(colour, 1.25f), Shade(colour, 0.7f), fh));
    p.Fill(Ring(RoundRect(1, 1, fw - 1, fh - 1, fh / 3), 2.0f), Shade(colour, 0.45f));
    // The strip of light starts and ends one corner radius in, so it stays on the straight part of
    // the top edge: from x = 20 to 200 on a 220 by 60 button.
    p.Fill(RoundRect(fh / 3, 4, fw - fh / 3, 6, 1), Colour{1, 1, 1, 0.35f});
    return p;
}

Picture Input(int w, int h) {
    Picture p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Fill(RoundRect(1, 1, fw - 1, fh - 1, 6), Rgb(12, 14, 24, 0.92f));
    p.Fill(Ring(RoundRect(1, 1, fw - 1, fh - 1, 6), 2.0f), Rgb(160, 150, 120));
    return p;
}

// The colour depends on y alone, so all columns are alike and the picture can be widened without
// showing it.
Picture BarFill() {
    Picture p(8, 24);
    p.Fill([](float, float) { return -1.0f; }, Vertical(Rgb(250, 225, 120), Rgb(200, 120, 30), 24));
    return p;
}

// The model's own picture: a shadow under its feet, or, while it is the chosen one, a glow
// that breathes and a column of light.
Picture Aura(int frame) {
    Picture p(120, 240);
    // Any negative frame means the shadow. It has the same canvas and centre as the glow, so one
    // can replace the other without a shift.
    if (frame < 0) {
        p.Fill(Ellipse(60, 224, 44, 10), Colour{0, 0, 0, 0.45f});
        return p;
    }
    // 1.5708 is a quarter turn, so frames 0 to 3 give t = 0.5, 1, 0.5, 0, and a frame 4 would
    // equal frame 0: the four loop without a jump.
    const float t = 0.5f + 0.5f * std::sin(static_cast<float>(frame) * 1.5708f);
    p.Fill([](float x, float) { return std::fabs(x - 60.0f) - 44.0f; },
           [t](float x, float y) {
               // The light is strongest on the middle line and fades to nothing 44 pixels to
               // either side and at the top. At the foot of the middle line its opacity swings
               // between 0.1 and 0.2.
               const float edge = 1.0f - std::fabs(x - 60.0f) / 44.0f;
               return Colour{1.0f, 0.9f, 0.55f, (0.10f + 0.10f * t) * edge * (y / 240.0f)};
           });
    // At t = 1 the radii are 56 and 15, reaching x = 116 and y = 239, just inside the 120 by 240
    // canvas. A larger swing would be cut off.
    p.Fill(Ellipse(60, 224, 50 + 6 * t, 13 + 2 * t), Colour{1.0f, 0.82f, 0.3f, 0.55f + 0.25f * t});
    p.Fill(Ellipse(60, 224, 34, 8), Colour{1.0f, 0.97f, 0.8f, 0.7f});
    return p;
}

// The name becomes the end of a file name in Paint, so changing it renames the pictures.
struct Series {
    const char* name;
    Colour robe;
    Colour trim;
};

// Emblem picks its sign by position in this table, so reordering the rows means reordering its
// cases too.
const Series kSeries[] = {
    {"Kim", Rgb(236, 214, 130), Rgb(255, 250, 230)},  // metal
    {"Moc", Rgb(70, 160, 80), Rgb(190, 230, 150)},  // wood
    {"Thuy", Rgb(50, 100, 200), Rgb(160, 210, 250)},  // water
    {"Hoa", Rgb(205, 55, 40), Rgb(255, 190, 90)},  // fire
    {"Tho", Rgb(160, 110, 50), Rgb(230, 200, 130)},  // earth
};

Picture Body(bool woman, const Series& s) {
    Picture p(100, 150);
    const Colour skin = Rgb(240, 205, 170);
    auto robe = [&](float x, float y) {
        const float side = std::fabs(x - 50.0f) / 50.0f;
        // The cloth is lit from the middle: the shade factor is 1.1 at the top centre and falls to
        // 1.1 - 0.45 - 0.15 = 0.5 at the lower corners.
        return Shade(s.robe, 1.1f - 0.45f * side - 0.15f * y / 150.0f);
    };
    if (woman) {
        // Wide sleeves, a narrow waist and a skirt that flares to the ground.
        p.Fill(Polygon({{22, 4}, {8, 82}, {24, 86}, {34, 20}}), robe);
        p.Fill(Polygon({{78, 4}, {92, 82}, {76, 86}, {66, 20}}), robe);
        p.Fill(Ellipse(14, 88, 6, 6), skin);
        p.Fill(Ellipse(86, 88, 6, 6), skin);
        p.Fill(Polygon({{30, 0}, {70, 0}, {62, 52}, {38, 52}}), robe);
        p.Fill(Polygon({{38, 50}, {62, 50}, {96, 146}, {4, 146}}), robe);
        // The bodice ends at 52 and the skirt begins at 50. The sash, from 48 to 58, is painted
        // after both to hide the join.
        p.Fill(RoundRect(34, 48, 66, 58, 3), s.trim);
        p.Fill(Polygon({{48, 58}, {52, 58}, {58, 96}, {42, 96}}), Colour{s.trim.r, s.trim.g, s.trim.b, 0.8f});
        p.Fill(RoundRect(4, 140, 96, 146, 3), Shade(s.trim, 0.85f));
    } else {
        // Broad shoulders, a belt, the robe over two boots.
        p.Fill(RoundRect(6, 8, 24, 92, 8), robe);
        p.Fill(RoundRect(76, 8, 94, 92, 8), robe);
        p.Fill(Ellipse(15, 94, 7, 7), skin);
        p.Fill(Ellipse(85, 94, 7, 7), skin);
        p.Fill(Polygon({{14, 2}, {86, 2}, {80, 64}, {20, 64}}), robe);
        p.Fill(Polygon({{20, 62}, {80, 62}, {88, 134}, {12, 134}}), robe);
        // The belt covers the overlap of the upper and lower robe between 62 and 64, so it must
        // follow them.
        p.Fill(RoundRect(18, 58, 82, 68, 2), Shade(s.robe, 0.45f));
        p.Fill(RoundRect(44, 56, 56, 70, 2), s.trim);
        p.Fill(Polygon({{46, 2}, {54, 2}, {50, 40}}), s.trim);
        // The boots begin two pixels above the hem at 134, so no gap opens between robe and boot.
        p.Fill(RoundRect(26, 132, 46, 148, 4), Rgb(45, 35, 30));
        p.Fill(RoundRect(54, 132, 74, 148, 4), Rgb(45, 35, 30));
    }
    return p;
}

Picture Head(bool woman) {
    const Colour skin = Rgb(240, 205, 170), hair = Rgb(32, 26, 28);
    // A woman's head is 16 pixels taller to make room for the long hair, which goes down first so
    // that the face covers its middle.
    Picture p(56, woman ? 72 : 56);
    if (woman) {
        p.Fill(RoundRect(9, 14, 47, 71, 14), hair);
        p.Fill(Ellipse(28, 30, 16, 18), skin);
        // The larger of two distances is the overlap of two shapes: here the part of the ellipse
        // above y = 22. Painted after the face, it becomes the hairline and leaves the eyes at 32
        // free.
        p.Fill([](float x, float y) { return std::max(Ellipse(28, 24, 19, 16)(x, y), y - 22.0f); }, hair);
        p.Fill(Ellipse(40, 14, 5, 5), Rgb(220, 60, 90));
        p.Fill(Ellipse(22, 32, 1.8f, 2.2f), hair);
        p.Fill(Ellipse(34, 32, 1.8f, 2.2f), hair);
        p.Fill(Ellipse(28, 41, 3.0f, 1.4f), Rgb(200, 90, 90));
    } else {
        p.Fill(Ellipse(28, 32, 17, 19), skin);
        p.Fill([](float x, float y) { return std::max(Ellipse(28, 28, 19, 17)(x, y), y - 24.0f); }, hair);
        p.Fill(Ellipse(28, 9, 7, 7), hair);
        p.Fill(RoundRect(24, 14, 32, 18, 1), Rgb(200, 170, 80));
        p.Fill(Ellipse(22, 34, 1.8f, 2.2f), hair);
        p.Fill(Ellipse(34, 34, 1.8f, 2.2f), hair);
        p.Fill(RoundRect(24, 43, 32, 45, 1), Rgb(170, 100, 90));
    }
    return p;
}

// A round emblem of a series with the sign of its element.
Picture Emblem(size_t series) {
    Picture p(80, 80);
    const Series& s = kSeries[series];
    // The light falls from the upper left, at (32, 30). The farthest point of the disc is about
    // 12.8 + 37 = 49.8 away, so dividing by 50 spreads the blend over the whole disc.
    p.Fill(Ellipse(40, 40, 37, 37), [&](float x, float y) {
        const float d = std::sqrt((x - 32) * (x - 32) + (y - 30) * (y - 30)) / 50.0f;
        return Mix(s.trim, Shade(s.robe, 0.7f), std::clamp(d, 0.0f, 1.0f));
    });
    p.Fill(Ring(Ellipse(40, 40, 37, 37), 3.0f), Rgb(230, 190, 90));
    const Colour sign = Rgb(40, 30, 25, 0.85f);
    switch (series) {
        case 0:
            p.Fill(Polygon({{40, 18}, {58, 40}, {40, 62}, {22, 40}}), sign);
            break;
        case 1:
            p.Fill(Polygon({{40, 16}, {58, 50}, {22, 50}}), sign);
            p.Fill(RoundRect(36, 48, 44, 64, 1), sign);
            break;
        case 2:
            p.Fill(Ellipse(40, 48, 13, 13), sign);
            p.Fill(Polygon({{40, 16}, {52, 42}, {28, 42}}), sign);
            break;
        case 3:
            p.Fill(Polygon({{40, 14}, {54, 44}, {46, 62}, {34, 62}, {26, 44}}), sign);
            p.Fill(Polygon({{40, 34}, {46, 52}, {34, 52}}), Colour{1, 0.85f, 0.4f, 0.9f});
            break;
        // Takes Tho, index 4, and would also take any row added to the table later.
        default:
            p.Fill(RoundRect(24, 26, 56, 58, 3), sign);
            break;
    }
    return p;
}

Picture CreationFrame() {
    Picture p(1100, 520);
    p.Fill(Ring(RoundRect(4, 4, 1096, 516, 22), 4.0f), Rgb(220, 180, 90));
    p.Fill(Ring(RoundRect(14, 14, 1086, 506, 16), 1.5f), Rgb(220, 180, 90, 0.5f));
    // The corner diamonds sit 24 pixels in from each side of the 1100 by 520 picture, so these
    // numbers must change with its size.
    for (float cx : {24.0f, 1076.0f})
        for (float cy : {24.0f, 496.0f})
            p.Fill(Polygon({{cx, cy - 12}, {cx + 12, cy}, {cx, cy + 12}, {cx - 12, cy}}), Rgb(240, 200, 100));
    return p;
}

Picture Stage() {
    Picture p(320, 56);
    // Starts at zero opacity, so the floor has no visible upper edge.
    p.Fill([](float, float) { return -1.0f; }, Vertical(Rgb(40, 30, 40, 0.0f), Rgb(25, 18, 22, 0.9f), 56));
    p.Fill(Ellipse(160, 40, 150, 10), Colour{1, 0.85f, 0.6f, 0.08f});
    return p;
}

}  // namespace

bool LoginArt::Paint(const std::filesystem::path& folder) {
    bool ok = true;
    // A failed save is reported and remembered but doesn't stop the rest, so one run names every
    // picture that failed. Paths must stay relative: a leading slash would make the join drop the
    // folder.
    auto save = [&](const std::string& path, const Picture& p) {
        if (!p.Save(folder / (path + ".png"))) {
            std::fprintf(stderr, "Loi makesprites %s\n", path.c_str());
            ok = false;
        }
    };

    save("Ui/Nen/CapNhap",
         Background({Rgb(8, 14, 36), Rgb(20, 70, 90), {Rgb(30, 50, 70), Rgb(18, 32, 48), Rgb(8, 16, 26)}, false}));
    save("Ui/Nen/DangNhap",
         Background({Rgb(40, 24, 70), Rgb(220, 120, 80), {Rgb(110, 60, 90), Rgb(60, 34, 60), Rgb(24, 14, 30)}, true}));
    save("Ui/Nen/Load",
         Background({Rgb(30, 10, 10), Rgb(120, 60, 30), {Rgb(80, 40, 30), Rgb(45, 22, 18), Rgb(18, 8, 6)}, false}));

    const Colour panel = Rgb(22, 24, 42, 0.9f), gold = Rgb(210, 170, 90);
    save("Ui/Khung/CapNhap", Panel(1200, 260, panel, gold));
    save("Ui/Khung/MayChu", Panel(560, 440, panel, gold));
    save("Ui/Khung/DangNhap", Panel(560, 400, panel, gold));
    save("Ui/Khung/ThongBao", Panel(640, 300, panel, gold));
    save("Ui/Khung/ThonLang", Panel(560, 480, panel, gold));
    save("Ui/ThanhCong/Tin", Panel(240, 76, Rgb(30, 26, 34, 0.88f), Rgb(190, 150, 80)));

    save("Ui/Nut/Vang", Button(220, 60, Rgb(200, 150, 60)));
    save("Ui/Nut/Do", Button(220, 60, Rgb(160, 50, 40)));
    save("Ui/Nut/MayChu", Button(380, 64, Rgb(70, 90, 150)));
    save("Ui/O/Nhap", Input(360, 48));
    save("Ui/TienDo/Khung", Input(1140, 36));
    save("Ui/TienDo/Vach", BarFill());

    save("Ui/ThanhCong/San", Stage());
    save("Ui/ThanhCong/Hao", Aura(-1));
    for (int f = 0; f < 4; ++f) save("Ui/ThanhCong/Hao_" + std::to_string(f), Aura(f));
    save("Ui/ThanhCong/Man/Dau", Head(false));
    save("Ui/ThanhCong/Woman/Dau", Head(true));
    // The loop follows the table's size, so a new row gets its two bodies and its emblem here.
    for (size_t i = 0; i < std::size(kSeries); ++i) {
        save(std::string("Ui/ThanhCong/Man/Than") + kSeries[i].name, Body(false, kSeries[i]));
        save(std::string("Ui/ThanhCong/Woman/Than") + kSeries[i].name, Body(true, kSeries[i]));
        save(std::string("Ui/NguHanh/") + kSeries[i].name, Emblem(i));
    }
    save("Ui/NguHanh/Khung", CreationFrame());
    return ok;
}

}  // namespace paint
