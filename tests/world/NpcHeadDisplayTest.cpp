// The head display: what each kind of character shows, the name and life states, the summed
// damage numbers in their slots, the height over the head, the placement for a camera, names
// that cannot carry markup, and a refresh that writes nothing when nothing changed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/PoolDataType.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/text/RichText.h"
#include "world/CharacterWorld.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

using platform::GameObject;
using testsupport::CharacterWorld;

namespace {

// Ten canvas units a character, and a count of the measurements.
class CountingGenerator final : public TextGenerator {
public:
    explicit CountingGenerator(int* pCalls) : m_pCalls(pCalls) {}
    // The width follows the byte count, since `string_view::size()` counts bytes: "Abcd" measures
    // 40 units, while a UTF-8 name with accented letters measures more than ten units a letter.
    // The tests that rely on exact widths use plain ASCII names.
    float GetPreferredWidth(std::string_view strText, const ST_TextGenerationSettings&) override {
        ++*m_pCalls;
        return 10.0f * static_cast<float>(strText.size());
    }
    // Heights are not counted, so the counter tells only how often a width was asked for.
    float GetPreferredHeight(std::string_view, const ST_TextGenerationSettings&) override { return 0; }

private:
    // Borrowed, not owned: the counter has to stay alive for as long as the generator can still be
    // asked for a width.
    int* m_pCalls;
};

// What a head display shows: each part's active flag and, while shown, its state.
struct Shown {
    bool name = false;
    // Stays empty while the part is hidden, so comparing two values never depends on the state a
    // hidden animator was left in.
    std::string nameState;
    bool series = false;
    std::string seriesState;
    bool life = false;
    bool numbers = false;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints both sides of a
// failed comparison with it, instead of a dump of bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{name " << s.name << " " << s.nameState << ", series " << s.series << " " << s.seriesState
              << ", life " << s.life << ", numbers " << s.numbers << "}";
}

// The object must carry an Animator, because the component is dereferenced without a check. The
// template test further down has parts without one and therefore reads the fields directly.
const std::string& StateOf(const GameObject* go) { return go->GetComponent<platform::Animator>()->CurrentState(); }

class HeadDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static and outlives a test, so it is set here for each one; the
        // placement figures below rest on a height of 720.
        platform::Camera::SetScreenSize(1280, 720);
        // Replaces the generator before the first character is added, so that every width measured
        // for the characters of a test reaches `measured`.
        w.bench.shell->m_pdtPoolDataType.m_tgTextGenerator = std::make_unique<CountingGenerator>(&measured);
        npc = w.Add(300, 300);
    }
    // Reads the name and series animators only while their objects are active. The life bar's own
    // state is left out here and comes from FillState instead.
    Shown Look(const Npc* n) const {
        const GameObject* name = n->m_goUiNpcName.Get();
        const GameObject* series = n->m_goUiNpcSeries.Get();
        return {name->ActiveSelf(),
                name->ActiveSelf() ? StateOf(name) : "",
                series->ActiveSelf(),
                series->ActiveSelf() ? StateOf(series) : "",
                n->m_goUiNpcLife->ActiveSelf(),
                n->m_goUiNpcBlood->ActiveSelf()};
    }
    const platform::Image& Fill(const Npc* n) const { return *n->m_goUiNpcLifePecent->GetComponent<platform::Image>(); }
    // The fill's Image and its Animator sit on the same object, so the amount and the state can be
    // checked independently of each other.
    const std::string& FillState(const Npc* n) const { return StateOf(n->m_goUiNpcLifePecent.Get()); }
    platform::Text& Number(const Npc* n, size_t i) const { return *n->m_tUiNpcBloodInfo[i].Get(); }
    platform::Animator& NumberAnimator(const Npc* n, size_t i) const { return *n->m_aniUiNpcBloodInfo[i].Get(); }

    CharacterWorld w;
    int measured = 0;
    Npc* npc = nullptr;
};

}  // namespace

TEST_F(HeadDisplay, WhatEachKindShows) {
    struct Case {
        const char* name;
        EN_NPCKIND kind;
        EN_NPCCAMP camp;
        int32_t type;
        bool boss;
        EN_OBJ_ATTRIBYTE_TYPE series;
        Shown want;
    };
    // Type 1 wins over the boss flag, and the flag matters only for normal characters: the dialog
    // character has both type 2 and the flag and still shows its plain state. A series of
    // `series_num` means no series and hides the icon, while players show neither icon nor damage
    // numbers even with a valid series. Kinds without a display, including the out-of-range 9,
    // show nothing at all.
    const Case cases[] = {
        {"monster",
         kind_normal,
         camp_evil,
         0,
         false,
         series_metal,
         {true, "ThongThuongMacDinh", true, "Kim", true, true}},
        {"boss", kind_normal, camp_evil, 0, true, series_water, {true, "ThongThuongThuLinh", true, "Thuy", true, true}},
        {"type 1 over the boss flag",
         kind_normal,
         camp_evil,
         1,
         true,
         series_fire,
         {true, "ThongThuongHoangKim", true, "Hoa", true, true}},
        {"type 2",
         kind_normal,
         camp_evil,
         2,
         false,
         series_earth,
         {true, "ThongThuongSuKien", true, "Tho", true, true}},
        {"monster of no series",
         kind_normal,
         camp_evil,
         0,
         false,
         series_num,
         {true, "ThongThuongMacDinh", false, "", true, true}},
        {"player, camp 0",
         kind_player,
         camp_begin,
         0,
         false,
         series_wood,
         {true, "NguoiChoiBatDau", false, "", true, false}},
        {"player, camp 1",
         kind_player,
         camp_justice,
         0,
         false,
         series_wood,
         {true, "NguoiChoiChinhPhai", false, "", true, false}},
        {"player, camp 2",
         kind_player,
         camp_evil,
         0,
         false,
         series_wood,
         {true, "NguoiChoiTaPhai", false, "", true, false}},
        {"player, camp 3",
         kind_player,
         camp_balance,
         0,
         false,
         series_wood,
         {true, "NguoiChoiTrungLap", false, "", true, false}},
        {"player, camp 4",
         kind_player,
         camp_free,
         0,
         false,
         series_wood,
         {true, "NguoiChoiTuDo", false, "", true, false}},
        {"player, another camp",
         kind_player,
         static_cast<EN_NPCCAMP>(5),
         0,
         false,
         series_wood,
         {true, "NguoiChoiMacDinh", false, "", true, false}},
        {"dialog character",
         kind_dialoger,
         camp_evil,
         2,
         true,
         series_metal,
         {true, "NoiChuyenMacDinh", false, "", false, false}},
        {"partner", kind_partner, camp_evil, 0, false, series_metal, {false, "", false, "", false, false}},
        {"bird", kind_bird, camp_evil, 0, false, series_metal, {false, "", false, "", false, false}},
        {"mouse", kind_mouse, camp_evil, 0, false, series_metal, {false, "", false, "", false, false}},
        {"a kind past the table",
         static_cast<EN_NPCKIND>(9),
         camp_evil,
         0,
         false,
         series_metal,
         {false, "", false, "", false, false}},
    };
    for (const Case& c : cases) {
        // Each case takes a fresh character. A reused one would keep its old name state whenever
        // two cases in a row share kind and camp, as the first two do, because type and boss flag
        // alone do not cause a new choice.
        Npc* n = w.Add(300, 300);
        n->m_nkKind = c.kind;
        n->m_ncaCurrentCamp = c.camp;
        n->m_nTypeNpc = c.type;
        n->m_bIsBoss = c.boss;
        n->m_oatSeries = c.series;
        n->m_strName = "Ten";
        n->UpdateUi();
        EXPECT_EQ(Look(n), c.want) << c.name;
        // Removed at once, so that the characters of earlier cases do not pile up on the same
        // point.
        w.bench.shell->RemoveNpc(n->gameObject());
    }
}

TEST_F(HeadDisplay, TheNameStateFollowsKindAndCampOnly) {
    // A player's state depends on its camp, so changing the camp alone is enough to move it from
    // one state to the other.
    npc->m_nkKind = kind_player;
    npc->m_ncaCurrentCamp = camp_evil;
    npc->UpdateUi();
    ASSERT_EQ(Look(npc).nameState, "NguoiChoiTaPhai");
    npc->m_ncaCurrentCamp = camp_justice;
    npc->UpdateUi();
    EXPECT_EQ(Look(npc).nameState, "NguoiChoiChinhPhai");
    // Type and boss flag are read when kind or camp change, not otherwise.
    npc->m_nkKind = kind_normal;
    npc->UpdateUi();
    ASSERT_EQ(Look(npc).nameState, "ThongThuongMacDinh");
    // The flag alone leaves the shown state as it was. It takes effect at the camp change below,
    // when the state is chosen again and the flag is read with it.
    npc->m_bIsBoss = true;
    npc->UpdateUi();
    EXPECT_EQ(Look(npc).nameState, "ThongThuongMacDinh");
    npc->m_ncaCurrentCamp = camp_evil;
    npc->UpdateUi();
    EXPECT_EQ(Look(npc).nameState, "ThongThuongThuLinh");
}

TEST_F(HeadDisplay, LifeStatesAndTheFill) {
    struct Case {
        const char* name;
        EN_NPCKIND kind;
        int32_t life, max, pkValue, pkFlag;
        float fill;
        const char* state;
    };
    // The fill is life over maximum, held between 0 and 1: 150 of 100 gives 1, -5 of 100 gives 0,
    // and a maximum of 0 gives 0 rather than a division. The state has inclusive lower bounds, so
    // 50 of 100 is still "Cao" and 25 of 100 still "Trung", while 24 drops to "Thap". For players
    // a PK value of 10 comes first, then PK flag 2, and both override the state chosen from the
    // life; the fill is not affected.
    const Case cases[] = {
        {"60 of 100", kind_normal, 60, 100, 0, 0, 0.6f, "Cao"},
        {"50 of 100", kind_normal, 50, 100, 0, 0, 0.5f, "Cao"},
        {"25 of 100", kind_normal, 25, 100, 0, 0, 0.25f, "Trung"},
        {"24 of 100", kind_normal, 24, 100, 0, 0, 0.24f, "Thap"},
        {"150 of 100", kind_normal, 150, 100, 0, 0, 1.0f, "Cao"},
        {"maximum 0", kind_normal, 50, 0, 0, 0, 0.0f, "Thap"},
        {"negative life", kind_normal, -5, 100, 0, 0, 0.0f, "Thap"},
        {"a monster's PK value counts not", kind_normal, 60, 100, 10, 2, 0.6f, "Cao"},
        {"player at PK value 10", kind_player, 100, 100, 10, 0, 1.0f, "ToiDa"},
        {"player with PK flag 2", kind_player, 10, 100, 0, 2, 0.1f, "DoSat"},
        {"player, both", kind_player, 10, 100, 10, 2, 0.1f, "ToiDa"},
        {"player", kind_player, 30, 100, 3, 1, 0.3f, "Trung"},
    };
    // One character runs through all cases, so each row also checks the change from the row before
    // it, such as a player leaving "ToiDa" for "Trung" in the last one.
    for (const Case& c : cases) {
        npc->m_nkKind = c.kind;
        npc->m_nCurrentLife = c.life;
        npc->m_nCurrentLifeMax = c.max;
        npc->m_nPKValue = c.pkValue;
        npc->m_nPKFlag = c.pkFlag;
        npc->UpdateUi();
        EXPECT_FLOAT_EQ(Fill(npc).fillAmount, c.fill) << c.name;
        EXPECT_EQ(FillState(npc), c.state) << c.name;
    }
}

TEST_F(HeadDisplay, AHostilePlayerHasNoLifeBarAndTheOwnCharacterHasOne) {
    Npc* own = w.AddOwn(500, 500);
    own->m_nkKind = kind_player;
    own->m_ncaCurrentCamp = camp_justice;
    own->m_nFightMode = 1;
    // The own character's PK flag is set on the main player's PK object, while the other character
    // carries its flag in its own `m_nPKFlag`.
    w.bench.player->m_ppkPK.m_nNormalPKFlag = 2;
    npc->m_nkKind = kind_player;
    npc->m_ncaCurrentCamp = camp_evil;
    npc->m_nPKFlag = 2;
    npc->m_nFightMode = 1;
    // Everything below depends on the two being enemies. If the relation rules change, the test
    // stops here instead of failing later on the life bar.
    ASSERT_EQ(w.bench.shell->GetRelation(own->gameObject(), npc->gameObject()), relation_enemy);
    npc->m_nCurrentLife = 10;
    npc->UpdateUi();
    EXPECT_FALSE(Look(npc).life);
    EXPECT_FLOAT_EQ(Fill(npc).fillAmount, 0.1f) << "its fill still follows";
    own->UpdateUi();
    EXPECT_TRUE(Look(own).life);
    // Leaving fight mode is the only change, and it brings the bar back at the next refresh, so
    // the relation is looked up again each time and not kept from the first look.
    npc->m_nFightMode = 0;
    npc->UpdateUi();
    EXPECT_TRUE(Look(npc).life);
}

TEST_F(HeadDisplay, HitsBetweenRefreshesShowAsOneNumberInTheNextSlot) {
    npc->AddBlood(10);
    npc->AddBlood(20);
    npc->AddBlood(5);
    // Zero and negative amounts are ignored, so the pending sum stays 10 + 20 + 5 = 35.
    npc->AddBlood(0);
    npc->AddBlood(-3);
    npc->UpdateUi();
    EXPECT_EQ(Number(npc, 0).text, "35");
    EXPECT_EQ(NumberAnimator(npc, 0).CurrentState(), "TonThat");
    // Showing the sum also clears it; otherwise the next refresh would show the same damage again
    // in the other slot.
    EXPECT_EQ(npc->m_nUiNpcCurrentBlood, 0);
    EXPECT_EQ(npc->m_nUiNextNpcBloodInfo, 1);
    npc->UpdateUi();
    EXPECT_EQ(npc->m_nUiNextNpcBloodInfo, 1) << "no number, no slot";
    npc->AddBlood(7);
    npc->UpdateUi();
    EXPECT_EQ(Number(npc, 1).text, "7");
    EXPECT_EQ(Number(npc, 0).text, "35");
    // The two slots are used in turn: 35 went to slot 0 and 7 to slot 1, so the index wraps from 1
    // to 0.
    EXPECT_EQ(npc->m_nUiNextNpcBloodInfo, 0) << "back to the first slot";
    // A slot still showing its number goes on without a restart.
    NumberAnimator(npc, 0).Advance(0.5f);
    // Of the three calls only the 9 counts, as zero and negative values leave the pending amount
    // alone.
    npc->SetBlood(0);
    npc->SetBlood(9);
    npc->SetBlood(-4);
    npc->UpdateUi();
    EXPECT_EQ(Number(npc, 0).text, "9");
    // The new text goes into slot 0 while its animation stays at the halfway point; a restart
    // would have put the time back to 0.
    EXPECT_FLOAT_EQ(NumberAnimator(npc, 0).NormalizedTime(), 0.5f);
    // Other kinds keep theirs for later and show none.
    npc->m_nkKind = kind_player;
    // A player's hit is still added up, but the refresh neither shows nor clears it, so the 4
    // stays pending.
    npc->AddBlood(4);
    npc->UpdateUi();
    EXPECT_EQ(npc->m_nUiNpcCurrentBlood, 4);
    EXPECT_FALSE(Look(npc).numbers);
}

TEST(HeadDisplayTemplate, WithoutNumberSlotsThePendingDamageIsDropped) {
    // The callback writes a reduced prefab: the four parts exist, but without animators, without
    // an Image on the fill and without any number under the damage part. This covers the branches
    // where a component lookup finds nothing.
    CharacterWorld w(1, 1, {}, [](const std::filesystem::path& root) {
        testsupport::WriteText(root / "Prefab/Ui/Game/TrungTam/CanhVat/UiTTCVNpc.prefab",
                               R"({"objects": [{"name": "H", "children": [{"name": "UiTTCVNTen",
            "components": [{"type": "Text"}]}, {"name": "UiTTCVNNguHanh"},
            {"name": "UiTTCVNSinhLuc", "children": [{"name": "Fill"}]}, {"name": "UiTTCVNTonThat"}]}]})");
    });
    Npc* npc = w.Add(100, 100);
    npc->AddBlood(12);
    npc->m_strName = "<b>Ten";
    npc->UpdateUi();
    // The 12 is cleared although no slot could show it, so damage does not build up without end,
    // and the slot index stays at 0 with no slots to step through.
    EXPECT_EQ(npc->m_nUiNpcCurrentBlood, 0);
    EXPECT_EQ(npc->m_nUiNextNpcBloodInfo, 0);
    // Parts without animators or a fill change nothing else; a plain label takes the name as it is.
    EXPECT_EQ(npc->m_goUiNpcName->GetComponent<platform::Text>()->text, "<b>Ten");
    EXPECT_EQ(npc->m_nUiNpcLifePecentState, 0);
}

TEST_F(HeadDisplay, TheHeightOverTheHead) {
    struct Case {
        const char* name;
        EN_NPCKIND kind;
        EN_NPCCMD doing;
        int32_t frame, total;
        bool riding;
        int32_t want;
    };
    // A monster's height is `m_nHeight` plus `m_nStature`, 5 + 30 = 35, with or without a horse.
    // For a player a horse adds 38, from 119 to 157. Sitting lowers the result by three units a
    // frame, but only near the end of the animation: frame 9 gives 119 - 27 = 92 and frame 8 gives
    // 119 - 24 = 95, while frame 7 of 10 changes nothing. The horse and the sitting add up, 157 -
    // 27 = 130, and a total of 0 frames counts as not lowered.
    const Case cases[] = {
        {"monster", kind_normal, do_stand, 0, 15, false, 35},
        {"monster riding", kind_normal, do_stand, 0, 15, true, 35},
        {"player", kind_player, do_stand, 0, 15, false, 119},
        {"player riding", kind_player, do_stand, 0, 15, true, 157},
        {"player sitting down, frame 9 of 10", kind_player, do_sit, 9, 10, false, 92},
        {"frame 8 of 10", kind_player, do_sit, 8, 10, false, 95},
        {"frame 7 of 10", kind_player, do_sit, 7, 10, false, 119},
        {"sitting on a horse", kind_player, do_sit, 9, 10, true, 130},
        {"sitting without frames", kind_player, do_sit, 9, 0, false, 119},
    };
    npc->m_nHeight = 5;
    npc->m_nStature = 30;
    for (const Case& c : cases) {
        npc->m_nkKind = c.kind;
        npc->m_ncDoing = c.doing;
        // The total comes first in this aggregate and the current frame second, the reverse of the
        // order in the table's rows.
        npc->m_dfFrames = {c.total, c.frame};
        npc->m_bRideHorse = c.riding;
        EXPECT_EQ(npc->GetNpcPate(), c.want) << c.name;
    }
}

TEST_F(HeadDisplay, PlacementForAKnownCamera) {
    GameObject* goCamera = w.bench.camera->gameObject();
    goCamera->SetPosition({1.5f, -2.0f, -10.0f});
    // `orthographicSize` is half the visible height, so 5 means the camera sees 10 world units
    // from bottom to top.
    goCamera->GetComponent<platform::Camera>()->orthographicSize = 5;
    npc->ActivateInMap();
    npc->m_strName = "Abcd";
    npc->m_nHeight = 10;
    npc->m_nStature = 30;
    npc->UpdateUi();
    // 720 canvas units over the 10 units the camera sees: 72 a unit, from the view's centre.
    const platform::Vec3 at = npc->gameObject()->Position();
    const platform::Vec3 head = npc->m_goUiNpc->LocalPosition();
    EXPECT_NEAR(head.x, 72.0f * (at.x - 1.5f), 1e-3f);
    EXPECT_NEAR(head.y, 72.0f * (at.y + 2.0f), 1e-3f);
    // The name sits at the full height over the head, 10 + 30 = 40. The series icon shares that
    // line, the life bar lies 2 units lower, and the damage numbers start at 20.
    EXPECT_EQ(npc->m_goUiNpcName->LocalPosition(), (platform::Vec3{0, 40, 0}));
    // The series icon sits right of the name: half its 40 units, then 5.
    EXPECT_EQ(npc->m_goUiNpcSeries->LocalPosition(), (platform::Vec3{25, 40, 0}));
    EXPECT_EQ(npc->m_goUiNpcLife->LocalPosition(), (platform::Vec3{0, 38, 0}));
    EXPECT_EQ(npc->m_goUiNpcBlood->LocalPosition(), (platform::Vec3{0, 20, 0}));
    // A wider screen moves it out in proportion.
    platform::Camera::SetScreenSize(1440, 720);
    npc->UpdateUi();
    const platform::Vec3 wide = npc->m_goUiNpc->LocalPosition();
    // The canvas is still 720 units high for the same 10 world units, so the scale stays at 72 a
    // unit. The extra width only shows more of the map at the sides, and x keeps its value.
    EXPECT_NEAR(wide.x, head.x, 1e-3f) << "the canvas keeps the height";
    // Puts the static screen size back for tests that do not run this fixture's SetUp.
    platform::Camera::SetScreenSize(1280, 720);
}

TEST_F(HeadDisplay, ThePoolsRefreshPlacesEachCharacterAsItsOwnRefreshDoes) {
    GameObject* goCamera = w.bench.camera->gameObject();
    goCamera->SetPosition({1.5f, -2.0f, -10.0f});
    Npc* other = w.Add(900, 500);
    ASSERT_NE(other, nullptr);
    for (Npc* n : {npc, other}) n->ActivateInMap();
    // The pool's refresh and a character's own refresh have to give identical positions, which is
    // why the comparisons at the end are exact and have no tolerance.
    w.bench.shell->UpdateUiAllNpc();
    const platform::Vec3 before = npc->m_goUiNpc->LocalPosition();
    // The view is taken at each refresh: a camera that moved since moves the displays.
    goCamera->SetPosition({3.0f, 1.0f, -10.0f});
    w.bench.shell->UpdateUiAllNpc();
    const platform::Vec3 pooled[] = {npc->m_goUiNpc->LocalPosition(), other->m_goUiNpc->LocalPosition()};
    EXPECT_NE(pooled[0], before);
    // Two characters at different places make sure that one placement is not reused for the whole
    // pool.
    EXPECT_NE(pooled[0], pooled[1]);
    npc->UpdateUi();
    other->UpdateUi();
    EXPECT_EQ(npc->m_goUiNpc->LocalPosition(), pooled[0]);
    EXPECT_EQ(other->m_goUiNpc->LocalPosition(), pooled[1]);
}

TEST_F(HeadDisplay, ANameCannotCarryMarkup) {
    npc->m_strName = "<color=#ff0000ff>Vua</color>";
    npc->UpdateUi();
    const platform::Text& label = *npc->m_goUiNpcName->GetComponent<platform::Text>();
    // Without rich text the tags would be plain letters and the checks below would prove nothing.
    ASSERT_TRUE(label.richText);
    EXPECT_EQ(label.text, platform::RichText::Escape(npc->m_strName));
    EXPECT_NE(label.text, npc->m_strName);
    // The unescaped name is the one remembered, so it can be compared directly with `m_strName` at
    // the next refresh.
    EXPECT_EQ(npc->m_strUiNpcName, npc->m_strName);
    std::vector<platform::ST_TextRun> runs;
    // Parsing the label as the renderer's markup shows the effect of the escaping: a colour tag
    // that survived would give a run with a colour other than the default passed in.
    platform::RichText::Parse(label.text, platform::Color{}, runs);
    for (const platform::ST_TextRun& r : runs) EXPECT_EQ(r.color, platform::Color{}) << "no run is tinted";
}

TEST_F(HeadDisplay, AnUnchangedRefreshWritesNothing) {
    npc->m_strName = "Abc";
    npc->m_oatSeries = series_wood;
    npc->m_nCurrentLife = 40;
    npc->UpdateUi();
    ASSERT_EQ(measured, 1);
    // Overwrite what it showed: an unchanged character leaves every overwrite in place.
    platform::Text& label = *npc->m_goUiNpcName->GetComponent<platform::Text>();
    label.text = "khac";
    // These states and the 0.9 below are values the refresh would not choose for this character,
    // so any write would show up as a difference.
    npc->m_goUiNpcName->GetComponent<platform::Animator>()->Play("NoiChuyenMacDinh");
    npc->m_goUiNpcSeries->GetComponent<platform::Animator>()->Play("Tho");
    npc->m_goUiNpcLifePecent->GetComponent<platform::Animator>()->Play("ToiDa");
    npc->m_goUiNpcLifePecent->GetComponent<platform::Image>()->fillAmount = 0.9f;
    npc->m_goUiNpcName->SetLocalPosition({9, 9, 0});
    for (int i = 0; i < 3; ++i) npc->UpdateUi();
    EXPECT_EQ(label.text, "khac");
    EXPECT_EQ(Look(npc), (Shown{true, "NoiChuyenMacDinh", true, "Tho", true, true}));
    EXPECT_EQ(FillState(npc), "ToiDa");
    EXPECT_FLOAT_EQ(Fill(npc).fillAmount, 0.9f);
    // The count stays at 1 over three more refreshes, so the series icon's offset must come from a
    // width kept since the first one.
    EXPECT_EQ(measured, 1) << "the name is measured when it changes only";
    // Height and stature are 0 here, so the name belongs at the origin and the (9, 9) set above is
    // gone.
    EXPECT_EQ(npc->m_goUiNpcName->LocalPosition(), (platform::Vec3{0, 0, 0})) << "positions are written every time";
    // A change writes again.
    npc->m_strName = "Abcd";
    npc->UpdateUi();
    EXPECT_EQ(label.text, "Abcd");
    EXPECT_EQ(measured, 2);
}

TEST_F(HeadDisplay, WithoutTheCanvasScalerNothingIsRefreshed) {
    w.bench.world.Destroy(w.bench.goTrungTam->GetComponent<platform::Canvas>());
    // The frame is ended before the new character is made, so the canvas is already gone when that
    // character sets up its display.
    w.bench.world.EndOfFrame();
    platform::GameObject* go = w.bench.world.CreateObject("Late");
    go->SetTag("Npc");
    Npc* late = go->AddComponent<Npc>();
    late->m_strName = "Ten";
    late->UpdateUi();
    EXPECT_EQ(late->m_goUiNpcName->GetComponent<platform::Text>()->text, "");
    // `kind_num` is the value that stands for nothing shown yet. It has to survive the skipped
    // refresh, or a later one could take the kind for unchanged.
    EXPECT_EQ(late->m_nkUiNpcKind, kind_num);
    EXPECT_EQ(measured, 0);
}
