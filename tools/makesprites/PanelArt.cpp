// Flat shapes in the colours of the login side: dark translucent panels with a gold edge,
// round menu buttons with a sign of what they open, and portraits told apart by sex (hair)
// and series (the robe's colour).
#include "makesprites/PanelArt.h"

#include <array>
#include <string>
#include <utility>

#include "makesprites/Picture.h"
#include "makesprites/Shapes.h"

namespace paint {

namespace {

// The one edge colour of this side: panels, round buttons, portraits and badges all take it from
// here, so a change recolours them together.
const Colour kGold = Rgb(214, 176, 96);
const Colour kDeep = Rgb(20, 22, 38, 0.88f);

// The corner radius is in pixels and doesn't scale with the panel; the small map frame passes 8
// instead of 14.
Picture Panel(int w, int h, float corner = 14) {
    Picture p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Fill(RoundRect(1, 1, fw - 1, fh - 1, corner), Vertical(kDeep, Shade(kDeep, 0.75f), fh));
    p.Fill(Ring(RoundRect(1, 1, fw - 1, fh - 1, corner), 3.0f), kGold);
    return p;
}

// Separate from the Button in LoginArt.cpp, which also has a strip of light: a change to one
// leaves the other as it was. The radius is a third of the height, 12 for a 36-pixel button.
Picture Button(int w, int h, Colour c) {
    Picture p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.Fill(RoundRect(1, 1, fw - 1, fh - 1, fh / 3), Vertical(Shade(c, 1.25f), Shade(c, 0.7f), fh));
    p.Fill(Ring(RoundRect(1, 1, fw - 1, fh - 1, fh / 3), 2.0f), Shade(c, 0.45f));
    return p;
}

// Fills its canvas without a margin and has the same size and corners as the trough painted in
// Paint, so a full bar covers the trough exactly. Change both together.
Picture Bar(Colour c) {
    Picture p(240, 20);
    p.Fill(RoundRect(0, 0, 240, 20, 6), Vertical(Shade(c, 1.3f), Shade(c, 0.75f), 20));
    return p;
}

// A round menu button with its sign laid over the middle.
Picture Round(const std::function<void(Picture&)>& sign) {
    Picture p(64, 64);
    p.Fill(Ellipse(32, 32, 30, 30), Vertical(Rgb(90, 64, 40), Rgb(50, 34, 22), 64));
    p.Fill(Ring(Ellipse(32, 32, 30, 30), 3.0f), kGold);
    // The sign runs last, so it lies over disc and rim, and before Round returns, so a lambda may
    // hold references to the caller's locals. It should keep within 30 pixels of (32, 32) to stay
    // on the disc.
    sign(p);
    return p;
}

Picture Portrait(bool woman, Colour robe) {
    Picture p(84, 84);
    p.Fill(RoundRect(1, 1, 83, 83, 10), Rgb(30, 34, 56));
    p.Fill(Ring(RoundRect(1, 1, 83, 83, 10), 3.0f), kGold);
    const Colour hair = Rgb(36, 26, 20), skin = Rgb(238, 200, 160);
    // Long hair falls behind the shoulders; a man's is a knot on top.
    if (woman) p.Fill(RoundRect(22, 16, 62, 66, 14), hair);
    else p.Fill(Ellipse(42, 14, 8, 6), hair);
    // The robe follows the long hair, which reaches down to 66, and covers it from 56 on. Painted
    // the other way round, the hair would hang over the chest.
    p.Fill(Polygon({{12, 82}, {72, 82}, {62, 56}, {22, 56}}), robe);
    p.Fill(Ellipse(42, 36, 16, 19), skin);
    // The hairline comes after the face because it has to cover the forehead, from 17 down to 28.
    // It also meets the man's knot, which ends at 20.
    p.Fill(RoundRect(26, 16, 58, 28, 8), hair);
    p.Fill(Ellipse(36, 38, 2, 2), hair);
    p.Fill(Ellipse(48, 38, 2, 2), hair);
    return p;
}

Picture Grid(int columns, int rows) {
    Picture p(columns * 60, rows * 60);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            // Squares repeat every 60 pixels and are 56 wide, leaving 2 pixels around each and 4
            // between neighbours. In a 5 by 4 grid the last one starts at (242, 182) and ends at
            // (298, 238), inside the 300 by 240 picture.
            const float x0 = static_cast<float>(x * 60 + 2), y0 = static_cast<float>(y * 60 + 2);
            p.Fill(RoundRect(x0, y0, x0 + 56, y0 + 56, 6), Rgb(10, 12, 22, 0.8f));
            p.Fill(Ring(RoundRect(x0, y0, x0 + 56, y0 + 56, 6), 1.5f), Rgb(150, 130, 90, 0.8f));
        }
    return p;
}

// The canvas is 56 by 56, the size of one square in Grid, so an item fits a square without
// scaling. Keep the two sizes equal.
Picture Cell(bool chosen) {
    Picture p(56, 56);
    p.Fill(RoundRect(4, 4, 52, 52, 6), Vertical(Rgb(120, 150, 190), Rgb(60, 80, 120), 56));
    // A small flask, the same for every item.
    p.Fill(Ellipse(28, 34, 11, 11), Rgb(200, 60, 60));
    p.Fill(RoundRect(24, 14, 32, 26, 2), Rgb(220, 220, 230));
    // Both states use the same outline and differ in the rim's width and colour, so choosing an
    // item doesn't move it.
    p.Fill(Ring(RoundRect(2, 2, 54, 54, 7), chosen ? 4.0f : 2.0f), chosen ? Rgb(255, 236, 120) : kGold);
    return p;
}

Picture Plus() {
    Picture p(32, 32);
    p.Fill(Ellipse(16, 16, 15, 15), Rgb(60, 130, 70));
    // Both strokes are 16 long and 4 thick and cross at the disc's centre, (16, 16).
    p.Fill(RoundRect(8, 14, 24, 18, 1), Rgb(240, 240, 230));
    p.Fill(RoundRect(14, 8, 18, 24, 1), Rgb(240, 240, 230));
    return p;
}

Picture Mark(Colour c) {
    Picture p(40, 32);
    p.Fill(RoundRect(1, 1, 39, 31, 8), c);
    p.Fill(Ring(RoundRect(1, 1, 39, 31, 8), 2.0f), kGold);
    return p;
}

// The badge that opens a chat line and tells its channel at a glance: a small gold-rimmed
// pill, wider than tall like a word, with the channel's own sign in white.
Picture LineMark(Colour c, const std::function<void(Picture&)>& sign) {
    Picture p(24, 20);
    p.Fill(RoundRect(1, 1, 23, 19, 6), Vertical(Shade(c, 1.2f), Shade(c, 0.8f), 20));
    p.Fill(Ring(RoundRect(1, 1, 23, 19, 6), 1.5f), kGold);
    sign(p);
    return p;
}

}  // namespace

bool PanelArt::Paint(const std::filesystem::path& folder) {
    const std::filesystem::path game = folder / "Ui/Game";
    bool ok = true;
    // The &= still calls Save after an earlier failure, so all pictures are tried and one failure
    // is enough to make the result false. Unlike the helper in LoginArt.cpp, this one takes the
    // picture first and prints nothing.
    const auto save = [&](const Picture& p, const std::string& name) { ok &= p.Save(game / (name + ".png")); };

    save(Panel(360, 110), "ThongTin/Nen");
    Picture trough(240, 20);
    trough.Fill(RoundRect(0, 0, 240, 20, 6), Rgb(8, 8, 14, 0.85f));
    save(trough, "ThongTin/ThanhNen");
    save(Bar(Rgb(196, 40, 40)), "ThongTin/SinhLuc");
    save(Bar(Rgb(50, 90, 210)), "ThongTin/NoiLuc");
    save(Button(72, 36, Rgb(70, 150, 80)), "ThongTin/Luyen");
    save(Button(72, 36, Rgb(200, 150, 50)), "ThongTin/Chien");
    save(Button(72, 36, Rgb(190, 50, 50)), "ThongTin/Sat");
    // The names end the portraits' file names and are the same five as in LoginArt.cpp, but this
    // list is separate and its robe colours differ slightly. A new series has to be added in both.
    const std::array<std::pair<const char*, Colour>, 5> series = {
        std::pair{"Kim", Rgb(220, 210, 160)}, std::pair{"Moc", Rgb(70, 160, 70)}, std::pair{"Thuy", Rgb(60, 110, 210)},
        std::pair{"Hoa", Rgb(210, 70, 50)}, std::pair{"Tho", Rgb(160, 110, 60)}};
    // Writes ten portraits, a man's and a woman's for each series.
    for (const auto& [name, robe] : series) {
        save(Portrait(false, robe), std::string("ThongTin/DaiDienNam") + name);
        save(Portrait(true, robe), std::string("ThongTin/DaiDienNu") + name);
    }

    save(Panel(150, 104, 8), "BanDo/Khung");

    const Colour light = Rgb(245, 230, 190);
    save(Round([&](Picture& p) {
             p.Fill(RoundRect(18, 24, 46, 48, 5), light);
             // The ring has the bag's colour, so its lower half disappears into the body, which
             // starts at 24, and the upper half is left as the handle.
             p.Fill(Ring(Ellipse(32, 24, 8, 7), 3.0f), light);
         }),
         "SoHuu/HanhTrang");
    save(Round([&](Picture& p) {
             p.Fill(Ellipse(32, 22, 8, 8), light);
             p.Fill(Polygon({{18, 50}, {46, 50}, {40, 32}, {24, 32}}), light);
         }),
         "SoHuu/NhanVat");
    // An open book of skills.
    save(Round([&](Picture& p) {
             // The pages stop at 31 and start again at 33; the dark gap between them is the spine.
             p.Fill(Polygon({{14, 20}, {31, 24}, {31, 48}, {14, 44}}), light);
             p.Fill(Polygon({{33, 24}, {50, 20}, {50, 44}, {33, 48}}), light);
         }),
         "SoHuu/KyNang");
    save(Round([&](Picture& p) {
             p.Fill(Ring(Ellipse(32, 34, 14, 14), 4.0f), light);
             // The bar starts above the ring and ends at its centre, crossing the top of the ring
             // at about y = 20.
             p.Fill(RoundRect(29, 12, 35, 34, 2), light);
         }),
         "SoHuu/Thoat");

    save(Panel(380, 180), "VeThanh/Nen");
    save(Button(220, 60, Rgb(200, 150, 50)), "VeThanh/Nut");

    save(Panel(640, 560), "NoiChuyen/Nen");
    save(Button(560, 38, Rgb(70, 80, 120)), "NoiChuyen/Nut");

    Picture chat(440, 164);
    // At 0.55 this is far more see-through than the 0.88 of the panels, so the scene stays visible
    // behind the chat.
    chat.Fill(RoundRect(1, 1, 439, 163, 10), Rgb(10, 12, 22, 0.55f));
    save(chat, "KenhChat/Nen");
    save(Button(368, 32, Rgb(50, 56, 80)), "KenhChat/BatDau");
    Picture field(424, 32);
    field.Fill(RoundRect(1, 1, 423, 31, 6), Rgb(240, 236, 225));
    field.Fill(Ring(RoundRect(1, 1, 423, 31, 6), 2.0f), kGold);
    save(field, "KenhChat/O");
    save(Mark(Rgb(200, 200, 200)), "KenhChat/Kenh0");
    save(Mark(Rgb(113, 226, 177)), "KenhChat/Kenh1");
    // Channel 0 is everyone near: a round dot; channel 1 a diamond, on the green of its lines.
    const Colour white = Rgb(250, 250, 245);
    // These names count from 1, so channel 0 has Dau1 and channel 1 has Dau2, while the Kenh
    // pictures above use the channel number itself.
    save(LineMark(Rgb(190, 60, 44), [&](Picture& p) { p.Fill(Ellipse(12, 10, 4, 4), white); }), "KenhChat/Dau1");
    save(LineMark(Rgb(40, 150, 104),
                  [&](Picture& p) {
                      p.Fill(Polygon({{12, 5}, {17, 10}, {12, 15}, {7, 10}}), white);
                  }),
         "KenhChat/Dau2");

    save(Panel(360, 380), "HanhTrang/Nen");
    // Five by four squares make 300 by 240, which leaves room around the grid on the 360 by 380
    // panel.
    save(Grid(5, 4), "HanhTrang/Luoi");
    save(Grid(1, 1), "HanhTrang/O");
    save(Cell(false), "HanhTrang/VatPham");
    save(Cell(true), "HanhTrang/VatPhamChon");
    save(Round([&](Picture& p) {
             // The two strokes mirror each other about x = 32, so the cross stays centred on the
             // button.
             p.Fill(Polygon({{20, 24}, {24, 20}, {44, 40}, {40, 44}}), light);
             p.Fill(Polygon({{40, 20}, {44, 24}, {24, 44}, {20, 40}}), light);
         }),
         "HanhTrang/Dong");
    Picture tip(64, 64);
    tip.Fill(RoundRect(1, 1, 63, 63, 8), Rgb(12, 14, 26, 0.92f));
    tip.Fill(Ring(RoundRect(1, 1, 63, 63, 8), 2.0f), kGold);
    save(tip, "HanhTrang/TinNen");

    save(Panel(720, 520), "NhanVat/Nen");
    save(Panel(360, 320), "NhanVat/BangTang");
    save(Button(160, 40, Rgb(200, 150, 50)), "NhanVat/Nut");
    save(Plus(), "NhanVat/Tang");
    return ok;
}

}  // namespace paint
