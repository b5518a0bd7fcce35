// Headless screenshots of the game screen's controls as the scene view draws them: the joystick
// at rest and dragged beyond its reach, the quick-slot bar filled by the skills learnt, and the
// skill panel with a tapped entry's tooltip and selection frame. Each picture is kept under the
// test output's screens folder, beside checks of the state it shows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "skills/SkillDef.h"
#include "ui/GameScreen.h"
#include "ui/UiKyNang.h"
#include "ui/UiTTDieuKhien.h"
#include "ui/UiTTSDCayKy.h"
#include "ui/UiTTVoCong.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using uitest::GameScreen;
using uitest::SkillRow;
using SD = SkillDef;

namespace {

// Plays the game screen with four skills of its own and checks the state of the controls beside
// each screenshot. Input goes through the platform's fingers and taps, and frames must run before
// results are read, since the controls take up input and learnt skills as frames pass. The fixture
// holds the screen, so each test starts from a fresh one and learns just the skills it needs.
constexpr int32_t kMelee = 10, kRight = 11, kAura = 13, kFire = 14;

// The rows differ in style and in the hand they allow, which lets the quick-slot test see where
// each goes. The first name carries colour markup and bytes beyond ASCII, so the pictures cover
// such text too.
std::vector<MainDataDef::ST_MemberSkillsData> Rows() {
    return {SkillRow(kMelee, SD::SKILL_SS_Melee, SD::BothSkill, false, "VoCongKim",
                     "\xa3\xa7nh <color=#ff0000ff>Kim</color> m\xb9nh"),
            SkillRow(kRight, SD::SKILL_SS_Missles, SD::RightOnlySkill, false, "VoCongMoc", "Moc"),
            SkillRow(kAura, SD::SKILL_SS_InitiativeNpcState, SD::RightOnlySkill, true, "VoCongHaoQuang", "Hao"),
            SkillRow(kFire, SD::SKILL_SS_Missles, SD::BothSkill, false, "VoCongHoa", "Hoa")};
}

class GameControlsScreens : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(g.Ready()); }
    void Learn(int32_t id, int32_t level = 1) { g.own->m_slSkillList.Add(id, level, 0, 0); }
    // Gives the panel entry of a learnt skill, or null when the own character has no skill with
    // that id.
    GameObject* Entry(int32_t id) const {
        for (const auto& e : g.own->m_slSkillList.m_lNusUiSkills)
            if (e.nSkillId == id) return e.goUiSkill.Get();
        return nullptr;
    }
    // Finger number 1 is used throughout, so a move continues the press before it. NextFrame comes
    // before the world's frame, which then sees the new event. Nothing lifts the finger, so the
    // stick stays held.
    void Finger(Vec2 at, bool bDown) {
        if (bDown) g.Input().FingerDown(1, at);
        else g.Input().FingerMove(1, at);
        g.Input().NextFrame();
        g.Frames(1);
    }

    GameScreen g{Rows()};
};

}  // namespace

TEST_F(GameControlsScreens, TheJoystickAtRestAndDraggedBeyondItsReach) {
    const UiTTDieuKhien* stick = g.Get<UiTTDieuKhien>("UiGame/UiTTDieuKhien");
    const GameObject* base = g.Find("UiGame/UiTTDieuKhien/UiTTDKKhung");
    const GameObject* knob = g.Find("UiGame/UiTTDieuKhien/UiTTDKHinh");
    ASSERT_TRUE(stick && base && knob);
    // Copied by value, because the base itself moves once the stick is dragged.
    const Vec3 rest = base->LocalPosition();
    const platform::Color tint = base->GetComponent<platform::Image>()->color;
    g.Frames(1);
    EXPECT_FALSE(stick->m_bDrag);
    EXPECT_EQ(knob->LocalPosition(), rest) << "the knob rests on the base";
    EXPECT_LT(tint.a, 1.0f) << "a resting stick is drawn faint";
    EXPECT_TRUE(g.client->Screenshot("joystick_rest"));

    Finger({400, 250}, true);
    // The finger goes 120 across and 80 up, about 144 units, well beyond the reach of 84, so the
    // base has to follow.
    Finger({520, 330}, false);
    g.Frames(1);
    EXPECT_TRUE(stick->m_bDrag);
    EXPECT_EQ(knob->LocalPosition(), (Vec3{520, 330, 0}));
    const Vec3 b = base->LocalPosition();
    EXPECT_NEAR(std::hypot(b.x - 520.0f, b.y - 330.0f), 84.0f, 1e-3f) << "the base trails at its reach";
    // The distance alone would also fit a base on the far side of the finger; these two checks
    // keep it on the side the drag came from.
    EXPECT_LT(b.x, 520.0f);
    EXPECT_LT(b.y, 330.0f);
    EXPECT_EQ(base->GetComponent<platform::Image>()->color, (platform::Color{1, 1, 1, 1}));
    EXPECT_TRUE(g.client->Screenshot("joystick_dragged"));
}

TEST_F(GameControlsScreens, TheQuickSlotBarFilledByTheSkillsLearnt) {
    const UiTTSDCayKy* bar = g.Get<UiTTSDCayKy>("UiGame/UiTrungTam/UiTTSuDung/UiTTSDCayKy");
    ASSERT_TRUE(bar);
    // The order of learning counts: the first three skills take slots 0, 1 and 2 in turn, while
    // the aura, learnt last, goes to slot 5 and leaves 3 and 4 empty.
    for (const int32_t id : {kMelee, kRight, kFire, kAura}) Learn(id);
    g.Frames(2);
    EXPECT_EQ(bar->m_aUSkillId, (std::vector<uint32_t>{kMelee, kRight, kFire, 0, 0, kAura}));
    const char* const icons[] = {"VoCongKim", "VoCongMoc", "VoCongHoa", "", "", "VoCongHaoQuang"};
    // The loop runs to the bar's own number of buttons, so icons needs an entry for each of them;
    // an empty string marks a slot that must be hidden.
    for (size_t slot = 0; slot < bar->m_aGoUiTTSDCKNut.size(); ++slot) {
        const GameObject* button = bar->m_aGoUiTTSDCKNut[slot].Get();
        ASSERT_NE(button, nullptr) << slot;
        const bool bFilled = icons[slot][0] != '\0';
        EXPECT_EQ(button->ActiveSelf(), bFilled) << slot;
        if (!bFilled) continue;
        // The icon must be the button's single child; the assertion also guards the index below.
        ASSERT_EQ(button->Children().size(), 1u) << slot;
        EXPECT_EQ(button->Children()[0]->Name(), icons[slot]) << slot;
        // A filled slot is on screen where a finger can reach it.
        EXPECT_TRUE(g.client->Where(button->GetComponent<platform::Button>())) << slot;
    }
    EXPECT_TRUE(g.client->Screenshot("quick_slots_filled"));
}

TEST_F(GameControlsScreens, TheSkillPanelWithATappedEntrysTooltipAndFrame) {
    g.Find("UiGame/UiKyNang")->SetActive(true);
    g.player->m_nSkillPoint = 3;
    Learn(kMelee, 2);
    Learn(kRight);
    Learn(kFire);
    // The entries have to be made and drawn before Where can tell their place.
    g.Frames(2);
    // The entry is tapped where the panel draws it, through the platform input.
    GameObject* entry = Entry(kRight);
    ASSERT_NE(entry, nullptr);
    const std::optional<Vec2> at = g.client->Where(entry->GetComponent<platform::Button>());
    // Where gives no value for a button it cannot place, so this must hold before the point is
    // used.
    ASSERT_TRUE(at);
    g.client->TapAt(*at);

    const UiKyNang* panel = g.Get<UiKyNang>("UiGame/UiKyNang");
    const UiTTVoCong* popup = g.Get<UiTTVoCong>("UiGame/UiTuongTac/UiTTVoCong");
    ASSERT_TRUE(panel && popup);
    // Panel and popup each keep their own reference to the tapped entry, and the two must agree.
    EXPECT_EQ(panel->m_goUiSkillSelect.Get(), entry);
    EXPECT_EQ(popup->m_goUiKNDSVoCongSelect.Get(), entry);
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());
    const platform::Text* tip = g.Get<platform::Text>("UiGame/UiTuongTac/UiTTVoCong/UiTTVCTin");
    ASSERT_NE(tip, nullptr);
    // The number in the text is the id of the tapped skill, kRight, which is 11.
    EXPECT_NE(tip->text.find("skill11"), std::string::npos) << tip->text;
    const GameObject* frame = panel->m_goUiKNChon.Get();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ActiveSelf());
    // The frame hangs under the entry itself, so it is placed relative to it.
    EXPECT_EQ(frame->Parent(), entry);
    // The entry's position is relative to the list, so the list's own x is added before it is
    // compared with the popup's.
    EXPECT_LT(popup->gameObject()->LocalPosition().x,
              g.Find("UiGame/UiKyNang/UiKNDanhSach")->LocalPosition().x + entry->LocalPosition().x)
        << "the tooltip lies left of its entry";
    // Shows the skill points given at the start of the test; the tap has spent none.
    EXPECT_EQ(g.Get<platform::Text>("UiGame/UiKyNang/UiKNDiem")->text, "3");
    EXPECT_TRUE(g.client->Screenshot("skill_panel_tooltip"));
}
