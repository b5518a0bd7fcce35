// The bag money label, the item icons' tap rule with the one selection of the interface, the
// popup's size and place, and the panels' closes that clear a selection in their own room.

#include "GamePanelsWorld.h"

#include "platform/Camera.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

using uitest::GamePanelsWorld;

namespace {

// Measures 7 canvas units a character and 20 a line, whatever the settings.
class FixedMeasure : public TextGenerator {
public:
    // An empty text measures 0 wide but still 20 high, and the popup size test below depends on
    // exactly that pair.
    float GetPreferredWidth(std::string_view strText, const ST_TextGenerationSettings&) override {
        return 7.0f * static_cast<float>(strText.size());
    }
    float GetPreferredHeight(std::string_view, const ST_TextGenerationSettings&) override { return 20.0f; }
};

}  // namespace

// The rows run in order on one world, so each starts from the amount the row before it left. The
// label is written only when the money differs from the last amount seen: the first 0 leaves the
// text alone, while the 0 at the end, coming after another amount, is written out.
TEST(UiHanhTrang, MoneyShowsTenThousandsAndTheRestOnAChange) {
    struct Case {
        int32_t money;
        const char* text;
    };
    // Both parts come from division by 10000 that truncates toward zero, so a negative amount
    // carries its sign into both: -12345 gives -1 and -2345. The lowest int32 is spelled as a
    // subtraction because 2147483648 does not fit an int before the minus applies.
    const Case cases[] = {
        {0, "scene"},  // the copy starts at 0
        {1234567,
         "123 v\xb9n 4567 l\xee"
         "ng"},
        {10000,
         "1 v\xb9n 0 l\xee"
         "ng"},
        {9999,
         "0 v\xb9n 9999 l\xee"
         "ng"},
        {-12345,
         "-1 v\xb9n -2345 l\xee"
         "ng"},
        {-2147483647 - 1,
         "-214748 v\xb9n -3648 l\xee"
         "ng"},
        {0,
         "0 v\xb9n 0 l\xee"
         "ng"},
    };
    GamePanelsWorld w;
    // A text the label code would not produce, so the first row can tell "not written" from
    // "written as 0".
    w.money->text = "scene";
    w.ShowGame();
    w.goHanhTrang->SetActive(true);
    for (const Case& c : cases) {
        // Nothing tells the label about the change; it has to notice the new amount itself within
        // the one frame that follows.
        w.player->m_ilItemList.m_nMoneyEquipment = c.money;
        w.RunFrames(1);
        EXPECT_EQ(w.money->text, c.text) << c.money;
    }
}

// Icon a ends up at (110, 70), which is the panel's (100, 50) plus its own (10, 20), and icon b at
// (60, 50). The screen is 360 high against a reference of 720, so one measured pixel counts as two
// canvas units.
class IconTaps : public ::testing::Test {
protected:
    void SetUp() override {
        w.Pool().m_tgTextGenerator = std::make_unique<FixedMeasure>();
        platform::Camera::SetScreenSize(1280, 360);
        w.canvasTuongTac->referenceResolution = {1280, 720};
        w.ShowGame();
        w.goNhanVat->SetActive(true);
        w.goTrangBi->SetLocalPosition({100, 50, 0});
        a = w.AddEquippedIcon(itempart_head, {10, 20, 0});
        b = w.AddEquippedIcon(itempart_body, {-40, 0, 0});
    }
    // The screen size is set through a static call and outlives the fixture's world, so it is put
    // back for the tests that run afterwards.
    void TearDown() override { platform::Camera::SetScreenSize(1280, 720); }
    GamePanelsWorld w;
    platform::GameObject* a = nullptr;
    platform::GameObject* b = nullptr;
};

TEST_F(IconTaps, FirstTapSelectsSecondTapHandsOnAndDeselects) {
    a->GetComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    EXPECT_EQ(w.popup->m_goUiHTCDVatPhamSelect.Get(), a);
    EXPECT_EQ(GamePanelsWorld::IconState(a), "Select");
    EXPECT_TRUE(w.goPopup->ActiveSelf());
    // The popup stands half its width plus 30 left of the icon, at its height.
    const platform::Vec3 v3 = w.goPopup->LocalPosition();
    // 110 is the panel's 100 plus the icon's 10. Half the popup's width adds nothing here, which
    // leaves only the gap of 30 and puts the popup at 80.
    EXPECT_FLOAT_EQ(v3.x, 110.0f - 30.0f);
    EXPECT_FLOAT_EQ(v3.y, 70.0f);

    // Icon a gets no tap of its own here; selecting b has to set it back to Normal, since there is
    // one selection for the whole interface.
    b->GetComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    EXPECT_EQ(GamePanelsWorld::IconState(a), "Normal");
    EXPECT_EQ(GamePanelsWorld::IconState(b), "Select");
    EXPECT_EQ(w.popup->m_goUiHTCDVatPhamSelect.Get(), b);

    b->GetComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    EXPECT_FALSE(w.popup->m_goUiHTCDVatPhamSelect);
    EXPECT_EQ(GamePanelsWorld::IconState(b), "Normal");
    EXPECT_FALSE(w.goPopup->ActiveSelf());
    // A third tap selects it again.
    b->GetComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    EXPECT_EQ(w.popup->m_goUiHTCDVatPhamSelect.Get(), b);
}

TEST_F(IconTaps, PopupTakesTheMeasuredSizeInCanvasUnits) {
    // Left over on purpose: an icon without an item has to overwrite the text, or the popup would
    // go on describing an earlier one.
    w.popupText->text = "stale";
    w.goHanhTrang->SetActive(true);
    platform::GameObject* loose = w.AddLooseIcon(w.goBag);
    loose->GetComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    // No item behind the icon: an empty text, still selected.
    EXPECT_EQ(w.popupText->text, "");
    EXPECT_EQ(w.popup->m_goUiHTCDVatPhamSelect.Get(), loose);
    auto* rect = w.popupText->gameObject()->GetComponent<platform::RectTransform>();
    // No characters at 7 units each stay 0 at any scale, while the height keeps one line.
    EXPECT_FLOAT_EQ(rect->RectSize().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->RectSize().y, 40.0f);  // 20 x 720 / 360
    EXPECT_FLOAT_EQ(w.goPopupBack->GetComponent<platform::RectTransform>()->RectSize().y, 40.0f);
}

// Icon a belongs to the character panel, so that panel is closed last. Closed first, it would
// clear the selection and the other two closes would have nothing left to spare.
TEST_F(IconTaps, ClosingARoomClearsOnlyASelectionInThatRoom) {
    a->GetComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    w.goHanhTrang->SetActive(true);
    w.goRuongChua->SetActive(true);
    w.hanhTrang->DongHanhTrang();
    w.ruongChua->DongRuongChua();
    EXPECT_EQ(w.popup->m_goUiHTCDVatPhamSelect.Get(), a);
    EXPECT_TRUE(w.goPopup->ActiveSelf());
    // The two panels still hide themselves, although the selection was not theirs to clear.
    EXPECT_FALSE(w.goHanhTrang->ActiveSelf());
    EXPECT_FALSE(w.goRuongChua->ActiveSelf());
    w.nhanVat->DongNhanVat();
    EXPECT_FALSE(w.popup->m_goUiHTCDVatPhamSelect);
    EXPECT_FALSE(w.goPopup->ActiveSelf());
}

TEST_F(IconTaps, ADestroyedSelectedIconIsNoSelection) {
    a->GetComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    w.world.Destroy(a);
    // The frame lets the destruction take effect before the selection is read.
    w.RunFrames(1);
    EXPECT_FALSE(w.popup->m_goUiHTCDVatPhamSelect);
    // With the old icon gone there is nothing to set back to Normal, and the tap must still select
    // b.
    b->GetComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    EXPECT_EQ(w.popup->m_goUiHTCDVatPhamSelect.Get(), b);
}

// The lists are compared whole, so an extra line fails as much as a missing one. In the empty
// world the missing main interface is logged but nothing about the popup beneath it, and the tap
// on the unresolved icon adds no line.
TEST(UiHTCDVatPham, EachFailedLookupIsLoggedAndItsDependentsSkipped) {
    platform::World world;
    platform::LogCapture log;
    platform::GameObject* goIcon = world.CreateObject("UiHTCDVatPham");
    goIcon->AddComponent<UiHTCDVatPham>()->HienThongTinVatPham();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Loi UiHTCDVatPham Create goMainPlayer == null",
                                                     "Loi UiHTCDVatPham Create goMainCoreShell == null",
                                                     "Loi UiHTCDVatPham Create m_goMainUi == null"}));
    log.Clear();
    platform::GameObject* goUi = world.CreateObject("MainUi");
    goUi->SetTag("MainUi");
    // The innermost call runs first, giving the path MainUi, UiGame, UiTuongTac, UiTTVatPham. Only
    // one of the popup's two children is then created, which is enough for their shared line to be
    // logged.
    platform::GameObject* goPopup =
        world.CreateObject("UiTTVatPham", world.CreateObject("UiTuongTac", world.CreateObject("UiGame", goUi)));
    world.CreateObject("UiTTVPTin", goPopup);
    // The object has the tag but no player component, so the complaint moves on from goMainPlayer
    // to m_scMainPlayer.
    world.CreateObject("Player")->SetTag("MainPlayer");
    world.CreateObject("UiHTCDVatPham")->AddComponent<UiHTCDVatPham>();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Loi UiHTCDVatPham Create m_scMainPlayer == null",
                                                     "Loi UiHTCDVatPham Create goMainCoreShell == null",
                                                     "Loi UiHTCDVatPham Create m_goUiTTVPTin == null || "
                                                     "m_goUiTTVPNut == null"}));
}

// Adding the component is enough to trigger the lookups. Each panel joins its missing references
// in a single line, and the lines come in the order the panels are created.
TEST(ItemPanels, MissingReferencesAreLogged) {
    platform::World world;
    platform::LogCapture log;
    world.CreateObject("UiHanhTrang")->AddComponent<UiHanhTrang>();
    world.CreateObject("UiRuongChua")->AddComponent<UiRuongChua>();
    world.CreateObject("UiTTVatPham")->AddComponent<UiTTVatPham>();
    EXPECT_EQ(
        log.Lines(),
        (std::vector<std::string>{
            "Loi UiHanhTrang Create m_scUiTTVatPham == null || m_scMainPlayer == null || m_tUiHTNganLuong == null",
            "Loi UiRuongChua Create m_scUiTTVatPham == null || m_scMainPlayer == null",
            "Loi UiTTVatPham Create m_scMainPlayer == null"}));
}
