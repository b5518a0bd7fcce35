// The quick-slot bar, the skill panel and the head-display taps on the game screen of the
// client's own scene: automatic and manual placement, use with the flash, the aura hand-over
// to the server, bars of other lengths, the tooltip and its place, the selection frame and
// "+" across taps and a cleared list, and the target and walk of a tap on a character.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "skills/SkillDef.h"
#include "ui/GameScreen.h"
#include "ui/UiKNDSVoCong.h"
#include "ui/UiKyNang.h"
#include "ui/UiTTCVNpc.h"
#include "ui/UiTTDieuKhien.h"
#include "ui/UiTTSDCayKy.h"
#include "ui/UiTTVoCong.h"

using platform::GameObject;
using testing::HasSubstr;
using testing::StartsWith;
using uitest::Bytes;
using uitest::GameScreen;
using uitest::SkillRow;
using SD = SkillDef;
using Ids = std::vector<uint32_t>;

namespace {

constexpr int32_t kMelee = 10, kRight = 11, kLeft = 12, kAura = 13, kBoth1 = 14, kRefused = 19;

std::vector<MainDataDef::ST_MemberSkillsData> Rows() {
    return {SkillRow(kMelee, SD::SKILL_SS_Melee, SD::BothSkill, false, "VoCongKim", "<color=#ff0000ff>Kim</color>"),
            SkillRow(kRight, SD::SKILL_SS_Missles, SD::RightOnlySkill, false, "VoCongMoc", "Moc"),
            SkillRow(kLeft, SD::SKILL_SS_Missles, SD::leftOnlySkill, false, "VoCongThuy", "Thuy"),
            SkillRow(kAura, SD::SKILL_SS_InitiativeNpcState, SD::RightOnlySkill, true, "VoCongHaoQuang", "Hao"),
            SkillRow(kBoth1, SD::SKILL_SS_Missles, SD::BothSkill, false, "VoCongHoa", "Hoa"),
            SkillRow(15, SD::SKILL_SS_Missles, SD::BothSkill, false, "VoCongHoa"),
            SkillRow(16, SD::SKILL_SS_Missles, SD::BothSkill, false, "VoCongHoa"),
            SkillRow(17, SD::SKILL_SS_Missles, SD::BothSkill, false, "VoCongHoa"),
            SkillRow(18, SD::SKILL_SS_Missles, SD::BothSkill, false, "VoCongTho"),
            SkillRow(kRefused, SD::SKILL_SS_Missles, SD::BothSkill, false, "../../../scenes/Main")};
}

class SkillControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.Ready());
        bar = g.Get<UiTTSDCayKy>("UiGame/UiTrungTam/UiTTSuDung/UiTTSDCayKy");
        panel = g.Get<UiKyNang>("UiGame/UiKyNang");
        popup = g.Get<UiTTVoCong>("UiGame/UiTuongTac/UiTTVoCong");
        flash = g.Get<platform::Animator>("UiGame/UiTrungTam/UiTTSuDung/UiTTSDCayKy/UiTTSDCKChon");
        ASSERT_TRUE(bar && panel && popup && flash);
        // The panel and popup take their first step once opened, as the menu opens them.
        g.Find("UiGame/UiKyNang")->SetActive(true);
        g.Frames(1);
    }
    void Learn(int32_t id, int32_t level = 1) { g.own->m_slSkillList.Add(id, level, 0, 0); }
    GameObject* Entry(int32_t id) const {
        for (const auto& e : g.own->m_slSkillList.m_lNusUiSkills)
            if (e.nSkillId == id) return e.goUiSkill.Get();
        return nullptr;
    }
    void TapEntry(int32_t id) { Entry(id)->GetComponent<UiKNDSVoCong>()->HienThongTinVoCong(); }
    GameObject* Frame() const { return panel->m_goUiKNChon.Get(); }
    std::vector<bool> Filled() const {
        std::vector<bool> out;
        for (const auto& b : bar->m_aGoUiTTSDCKNut) out.push_back(b->ActiveSelf());
        return out;
    }
    std::string IconOf(size_t slot) const {
        const GameObject* b = bar->m_aGoUiTTSDCKNut[slot].Get();
        for (GameObject* c : b->Children())
            if (!c->IsDestroyQueued()) return c->Name();
        return "";
    }

    GameScreen g{Rows()};
    UiTTSDCayKy* bar = nullptr;
    UiKyNang* panel = nullptr;
    UiTTVoCong* popup = nullptr;
    platform::Animator* flash = nullptr;
};

}  // namespace

TEST_F(SkillControls, TheBarPlacesEachOfferedSkillByItsKind) {
    struct Offer {
        uint32_t id;
        bool aura;
        SD::EN_eSkillLRInfo side;
    };
    struct Case {
        const char* name;
        std::vector<Offer> offers;
        Ids want;
    };
    const Case cases[] = {
        {"both, right, left, aura",
         {{10, false, SD::BothSkill},
          {11, false, SD::RightOnlySkill},
          {12, false, SD::leftOnlySkill},
          {13, true, SD::RightOnlySkill},
          {10, false, SD::BothSkill}},
         {10, 11, 0, 0, 0, 13}},
        {"five both fill 0..4, a sixth finds none",
         {{14, false, SD::BothSkill},
          {15, false, SD::BothSkill},
          {16, false, SD::BothSkill},
          {17, false, SD::BothSkill},
          {18, false, SD::BothSkill},
          {10, false, SD::BothSkill}},
         {14, 15, 16, 17, 18, 0}},
        {"slot 0 empty: right finds none, left takes slot 0",
         {{14, false, SD::RightOnlySkill},
          {15, false, SD::RightOnlySkill},
          {16, false, SD::RightOnlySkill},
          {17, false, SD::RightOnlySkill},
          {18, false, SD::RightOnlySkill},
          {12, false, SD::leftOnlySkill}},
         {12, 14, 15, 16, 17, 0}},
        {"an aura of any side goes to the aura slot only",
         {{13, true, SD::BothSkill}, {14, true, SD::leftOnlySkill}},
         {0, 0, 0, 0, 0, 13}},
        {"id 0, no side and a refused icon place nothing",
         {{0, false, SD::BothSkill}, {11, false, SD::NoneSkill}, {19, false, SD::BothSkill}},
         {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        bar->XoaToanBoVoCongMacDinh();
        for (const Offer& o : c.offers) {
            const std::string icon = o.id == 19 ? "../../../scenes/Main" : "VoCongHoa";
            bar->ThemVoCongMacDinh(o.id, o.aura, o.side, icon);
        }
        EXPECT_EQ(bar->m_aUSkillId, c.want) << c.name;
        for (size_t s = 0; s < c.want.size(); ++s) EXPECT_EQ(Filled()[s], c.want[s] != 0) << c.name << " " << s;
    }
    // Without an own character nothing is placed.
    bar->XoaToanBoVoCongMacDinh();
    g.player->m_goNpc.Reset();
    bar->ThemVoCongMacDinh(10, false, SD::BothSkill, "VoCongKim");
    EXPECT_EQ(bar->m_aUSkillId, (Ids{0, 0, 0, 0, 0, 0}));
}

TEST_F(SkillControls, LearntSkillsFillTheBarAndTheirEntriesTheirIcons) {
    for (int32_t id : {kMelee, kRight, kLeft, kAura}) Learn(id);
    EXPECT_EQ(bar->m_aUSkillId, (Ids{10, 11, 0, 0, 0, 13}));
    EXPECT_EQ(IconOf(0), "VoCongKim");
    EXPECT_EQ(IconOf(5), "VoCongHaoQuang");
    Learn(kMelee, 2);
    EXPECT_EQ(bar->m_aUSkillId, (Ids{10, 11, 0, 0, 0, 13})) << "a raise changes nothing";
}

TEST_F(SkillControls, ATapPlacesTheChosenEntrysSkillWhereItFitsOrUsesTheSlot) {
    for (int32_t id : {kMelee, kRight, kLeft, kBoth1, 15}) Learn(id);
    ASSERT_EQ(bar->m_aUSkillId, (Ids{10, 11, 14, 15, 0, 0}));

    // A left-only skill does not fit slot 3: nothing changes and the entry stays chosen.
    TapEntry(kLeft);
    EXPECT_EQ(popup->m_goUiKNDSVoCongSelect.Get(), Entry(kLeft));
    bar->LuaChonHoacSuDungVoCong(3);
    EXPECT_EQ(bar->m_aUSkillId, (Ids{10, 11, 14, 15, 0, 0}));
    EXPECT_EQ(popup->m_goUiKNDSVoCongSelect.Get(), Entry(kLeft));
    // Nor an empty slot, nor the aura slot for a skill that is no aura.
    bar->LuaChonHoacSuDungVoCong(4);
    bar->LuaChonVoCong(5, Entry(kLeft));
    EXPECT_EQ(bar->m_aUSkillId, (Ids{10, 11, 14, 15, 0, 0}));
    // Slot 0 takes it; the choice is spent and the popup hides, the frame stays.
    bar->LuaChonHoacSuDungVoCong(0);
    EXPECT_EQ(bar->m_aUSkillId, (Ids{12, 11, 14, 15, 0, 0}));
    EXPECT_EQ(IconOf(0), "VoCongThuy");
    EXPECT_EQ(popup->m_goUiKNDSVoCongSelect.Get(), nullptr);
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
    EXPECT_EQ(Frame()->Parent(), Entry(kLeft));
    // The same skill twice is allowed.
    TapEntry(kRight);
    bar->LuaChonHoacSuDungVoCong(3);
    EXPECT_EQ(bar->m_aUSkillId, (Ids{12, 11, 14, 11, 0, 0}));

    // With nothing chosen a tap uses the slot, and the flash marks it cast or not.
    struct Use {
        int32_t slot;
        const char* flash;
        int32_t active;
    };
    for (const Use& u : {Use{2, "Nut2", kBoth1}, Use{0, "Nut0", kLeft}, Use{5, "Nut0", kLeft}, Use{4, "Nut0", kLeft},
                         Use{-1, "Nut0", kLeft}, Use{6, "Nut0", kLeft}}) {
        bar->LuaChonHoacSuDungVoCong(u.slot);
        EXPECT_EQ(flash->CurrentState(), u.flash) << u.slot;
        EXPECT_EQ(g.own->m_nActiveSkillID, u.active) << u.slot;
    }
}

TEST_F(SkillControls, TheAuraSlotReachesTheServerOnceAndEmptyingTellsItNothing) {
    ASSERT_TRUE(g.Connect());
    Learn(kAura);
    g.Frames(6);
    EXPECT_EQ(g.Sent(1), (std::vector<Bytes>{uitest::Command(120, {kAura})}));
    EXPECT_EQ(g.own->m_nActiveAuraID, kAura);
    g.Frames(6);
    bar->XoaToanBoVoCongMacDinh();
    g.Frames(6);
    EXPECT_EQ(g.SentSettled().size(), 1u);
    EXPECT_EQ(g.own->m_nActiveAuraID, kAura) << "the aura stays till the slot changes";

    // A change while the own character is away is taken and never sent.
    GameObject* goOwn = g.own->gameObject();
    g.player->m_goNpc.Reset();
    Learn(kAura);  // the own list is no longer the player's: nothing is offered
    bar->m_aUSkillId.back() = kAura;
    g.Frames(6);
    g.player->m_goNpc = goOwn;
    g.Frames(6);
    EXPECT_EQ(g.SentSettled().size(), 1u);
}

TEST_F(SkillControls, TheTooltipShowsTheSkillLeftOfItsEntryAndTheFrameAndPlusFollowTaps) {
    ASSERT_TRUE(g.Connect());
    g.player->m_nSkillPoint = 5;
    panel->TangDiemKyNang();  // before any tap: nothing
    Learn(kMelee, 2);
    g.own->m_slSkillList.Add(kRight, 0, 0, 0);  // listed, not learnt yet

    TapEntry(kMelee);
    GameObject* goPopup = popup->gameObject();
    EXPECT_TRUE(goPopup->ActiveSelf());
    const platform::Text* tip = g.Get<platform::Text>("UiGame/UiTuongTac/UiTTVoCong/UiTTVCTin");
    EXPECT_THAT(tip->text, StartsWith("<color=#ffff00ff> skill10 </color>\n <color=#ff0000ff>Kim</color> "))
        << "the header and the table's text, markup kept";
    EXPECT_THAT(tip->text, HasSubstr(" \xa7\xbcng c\xcap hi\xd6n th\xeai: 2 ")) << "at the current level";
    const float w = tip->gameObject()->GetComponent<platform::RectTransform>()->RectSize().x;
    EXPECT_GT(w, 0.0f);
    const GameObject* goList = g.Find("UiGame/UiKyNang/UiKNDanhSach");
    const platform::Vec3 p = goList->LocalPosition();
    const platform::Vec3 e = Entry(kMelee)->LocalPosition();
    EXPECT_EQ(goPopup->LocalPosition(), (platform::Vec3{p.x + e.x - (w * 0.5f + 30), p.y + e.y, 0}));
    EXPECT_EQ(Frame()->Parent(), Entry(kMelee));
    EXPECT_TRUE(Frame()->ActiveSelf());

    TapEntry(kRight);
    EXPECT_THAT(tip->text, StartsWith("<color=#ffff00ff> skill11 </color>\n Moc "));
    EXPECT_THAT(tip->text, HasSubstr("hi\xd6n th\xeai: 0 ")) << "a skill not learnt";
    EXPECT_THAT(tip->text, HasSubstr("\xa7\xbcng c\xcap k\xd5 ti\xd5p")) << "its first level comes next";
    EXPECT_EQ(Frame()->Parent(), Entry(kRight));
    EXPECT_EQ(panel->m_goUiSkillSelect.Get(), Entry(kRight));
    panel->TangDiemKyNang();
    EXPECT_EQ(g.Sent(1), (std::vector<Bytes>{uitest::Command(96, {kRight, 1})}));

    // Entries made after the frame moved find it all the same.
    Learn(kBoth1);
    TapEntry(kBoth1);
    EXPECT_EQ(Frame()->Parent(), Entry(kBoth1));

    // The list cleared takes the entries, not the frame; refilled, a tap finds it again.
    const platform::Ref<GameObject> goOld = Entry(kBoth1);
    g.own->m_slSkillList.Clear();
    g.client->world->EndOfFrame();
    EXPECT_TRUE(goOld.IsNone());
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->Parent(), panel->gameObject());
    EXPECT_FALSE(Frame()->ActiveSelf());
    Learn(kLeft);
    TapEntry(kLeft);
    EXPECT_EQ(Frame()->Parent(), Entry(kLeft));
    EXPECT_TRUE(Frame()->ActiveSelf());
}

TEST_F(SkillControls, TheSkillPointLabelIsWrittenOnlyWhenThePointsChange) {
    platform::Text* label = g.Get<platform::Text>("UiGame/UiKyNang/UiKNDiem");
    label->text = "scene";
    g.Frames(6);
    EXPECT_EQ(label->text, "scene") << "0 from the start leaves the scene's text";
    g.player->m_nSkillPoint = 12;
    g.Frames(6);
    EXPECT_EQ(label->text, "12");
    g.player->m_nSkillPoint = -3;
    g.Frames(6);
    EXPECT_EQ(label->text, "-3");
}

TEST_F(SkillControls, AHeadDisplayTapTargetsByRelationAndWalksThere) {
    Learn(kMelee);
    Npc* dialog = g.Add(1100, 1000, kind_dialoger);
    Npc* enemy = g.Add(1200, 1000, kind_normal, camp_evil);
    Npc* ally = g.Add(1000, 1100, kind_normal, camp_justice);
    g.own->m_nFightMode = 1;  // out of a fight nobody is an enemy
    auto tap = [&](Npc* n) { n->m_goUiNpc->GetComponent<UiTTCVNpc>()->ChonNpc(); };
    auto spaced = [&] { g.player->m_nSendMoveFrames = GameDef::defMAX_PLAYER_SEND_MOVE_FRAME; };

    spaced();
    tap(dialog);
    EXPECT_EQ(g.own->m_goPeople.Get(), dialog->gameObject());
    EXPECT_EQ(g.own->m_ncdCommand.CmdKind, do_walk);
    EXPECT_EQ(g.own->m_ncdCommand.Param_X, 1100);

    // A second tap at once: the target moves, the walk waits for the spacing.
    tap(enemy);
    EXPECT_EQ(g.own->m_goPeople.Get(), enemy->gameObject());
    EXPECT_EQ(g.own->m_nActiveSkillID, kMelee);
    EXPECT_EQ(g.own->m_ncdCommand.Param_X, 1100);

    // An ally leaves the target; the run status makes the move a run.
    spaced();
    g.player->m_nRunStatus = 1;
    tap(ally);
    EXPECT_EQ(g.own->m_goPeople.Get(), enemy->gameObject());
    EXPECT_EQ(g.own->m_ncdCommand.CmdKind, do_run);
    EXPECT_EQ(g.own->m_ncdCommand.Param_Y, 1100);

    // A head display nobody active owns only clears the target.
    g.shell->RemoveNpc(ally->gameObject());
    tap(ally);
    EXPECT_EQ(g.own->m_goPeople.Get(), nullptr);
}

// The head display is tapped where it is drawn over its character, through the platform input:
// the tap reaches the display's button, not the joystick, and the walk goes to the server.
TEST_F(SkillControls, AHeadDisplayTappedOnScreenTargetsItsCharacterAndWalksThere) {
    ASSERT_TRUE(g.Connect());
    Learn(kMelee);
    Npc* enemy = g.Add(1200, 1000, kind_normal, camp_evil);
    Npc* dialog = g.Add(900, 1100, kind_dialoger);
    g.own->m_nFightMode = 1;
    g.Find("UiGame/UiKyNang")->SetActive(false);  // an open panel covers the characters behind it
    g.Frames(6);  // the head displays follow their characters on the fixed steps
    const UiTTDieuKhien* stick = g.Get<UiTTDieuKhien>("UiGame/UiTTDieuKhien");
    struct Case {
        Npc* npc;
        int32_t nSkill;
        Bytes walk;
    };
    const Case cases[] = {{enemy, kMelee, uitest::Command(75, {1200, 1000})},
                          {dialog, 0, uitest::Command(75, {900, 1100})}};
    size_t nSent = 0;
    for (const Case& c : cases) {
        g.player->m_nSendMoveFrames = GameDef::defMAX_PLAYER_SEND_MOVE_FRAME;
        g.own->m_nActiveSkillID = 0;
        const std::optional<platform::Vec2> at = g.client->Where(c.npc->m_goUiNpc->GetComponent<platform::Button>());
        ASSERT_TRUE(at) << c.npc->m_nMpsX;
        g.client->TapAt(*at);
        EXPECT_EQ(g.own->m_goPeople.Get(), c.npc->gameObject()) << c.npc->m_nMpsX;
        EXPECT_EQ(g.own->m_nActiveSkillID, c.nSkill) << "slot 0's skill for an enemy only";
        EXPECT_FALSE(stick->m_bDrag) << "a press on a head display is not the joystick's";
        const std::vector<Bytes> sent = g.Sent(nSent + 1);
        ASSERT_GT(sent.size(), nSent);
        EXPECT_EQ(sent[nSent], c.walk) << c.npc->m_nMpsX;
        nSent = g.SentSettled().size();
    }
}

// Bars whose scene gives no buttons or four: logged, and every operation stays within them.
TEST(SkillBar, BarsOfNoneOrFourButtonsStayWithinTheirSlots) {
    for (int n : {0, 4}) {
        platform::World world;
        platform::LogCapture log;
        GameObject* go = world.CreateObject("UiTTSDCayKy");
        go->SetActive(false);
        UiTTSDCayKy* bar = go->AddComponent<UiTTSDCayKy>();
        for (int i = 0; i < n; ++i) bar->m_aGoUiTTSDCKNut.emplace_back(world.CreateObject("Nut", go));
        go->SetActive(true);
        EXPECT_TRUE(log.ContainsText(n == 0 ? "m_aGoUiTTSDCKNut.Length == 0"
                                            : "m_aGoUiTTSDCKNut.Length != UiTTSDCayKyDef.MAX_NUM_SKILL_IN_SKILL_TREE"));
        EXPECT_EQ(bar->m_aUSkillId.size(), static_cast<size_t>(n));
        bar->ThemVoCongMacDinh(10, true, SD::BothSkill, "VoCongKim");
        for (int s = -1; s <= 6; ++s) {
            bar->LuaChonHoacSuDungVoCong(s);
            bar->LuaChonVoCong(s, go);
            bar->SuDungVoCong(s);
        }
        bar->XoaToanBoVoCongMacDinh();
        world.RunFixedStep();
        EXPECT_EQ(bar->AttackSkillId(), 0u);
    }
}
