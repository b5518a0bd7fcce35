// The character sheet's rows written on a change, the shown resistances with their task
// bonus, and the attribute-point board's taps and confirm.

#include "GamePanelsWorld.h"

#include "AllocationCount.h"
#include "platform/Log.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using uitest::GamePanelsWorld;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr uint32_t kServerKey = 0x01020304u, kClientKey = 0x0A0B0C0Du;

// Shows the sheet before each test, because a hidden one is not refreshed. Tests set values on the
// character or the player, run frames and read the labels, or write label texts directly when they
// exercise the board.
class Sheet : public ::testing::Test {
protected:
    void SetUp() override {
        w.ShowGame();
        w.goNhanVat->SetActive(true);
    }
    // An unknown name makes at() throw, so a mistyped label ends the test instead of passing on an
    // empty text.
    const std::string& L(const char* name) { return w.sheetLabels.at(name)->text; }
    void SetL(const char* name, const char* text) { w.sheetLabels.at(name)->text = text; }
    GamePanelsWorld w;
};

}  // namespace

TEST_F(Sheet, RowsShowTheirSourcesAfterTheirFirstChange) {
    Npc& n = *w.npc;
    MainPlayer& p = *w.player;
    // One non-ASCII byte checks that the name reaches its label unchanged. The hex escape ends
    // before the m, which is no hex digit.
    n.m_strName = "Ki\xd5m";
    n.m_nLevel = 12;
    p.m_nExp = 1500;
    n.m_nCurrentLife = 350;
    n.m_nCurrentLifeMax = 700;
    // Mana stays 0 of 0, so its row is expected to keep the plain "0" it started with. Stamina is
    // also 0, but its new maximum of 90 gets the row written as "0/90".
    n.m_nCurrentMana = 0;
    n.m_nCurrentManaMax = 0;
    n.m_nCurrentStamina = 0;
    n.m_nCurrentStaminaMax = 90;
    p.m_nCurStrength = 25;
    p.m_nCurDexterity = 0;
    p.m_nCurVitality = -3;
    p.m_nCurEngergy = 2147483647;
    p.m_nAttributePoint = 5;
    n.m_nCurrentDefend = 44;
    n.m_nCurrentRunSpeed = 10;
    n.m_nCurrentAttackSpeed = 3;
    n.m_nCurrentCastSpeed = 0;
    w.RunFrames(1);
    const std::pair<const char*, const char*> rows[] = {
        {"m_tUiNVTen", "Ki\xd5m"},        {"m_tUiNVDangCap", "12"},  {"m_tUiNVKinhNghiem", "1500/0"},
        {"m_tUiNVSinhLuc", "350/700"},    {"m_tUiNVNoiLuc", "0"},    {"m_tUiNVTheLuc", "0/90"},
        {"m_tUiNVSucManh", "25"},         {"m_tUiNVThanPhap", "0"},  {"m_tUiNVSinhKhi", "-3"},
        {"m_tUiNVNoiCong", "2147483647"}, {"m_tUiNVTiemNang", "5"},  {"m_tUiNVNeTranh", "44"},
        {"m_tUiNVTocChay", "10"},         {"m_tUiNVTocDanh", "3/0"}, {"m_tUiNVChinhXac", "0"},
        {"m_tUiNVLucTay", "0"},
    };
    for (const auto& [name, text] : rows) EXPECT_EQ(L(name), text) << name;
    // A hidden sheet is not refreshed; shown again, it writes what changed meanwhile.
    w.goNhanVat->SetActive(false);
    p.m_nExp = 1600;
    w.RunFrames(1);
    // The frame ran with the new value 1600, yet the text is still the old one because the sheet
    // was hidden.
    EXPECT_EQ(L("m_tUiNVKinhNghiem"), "1500/0");
    w.goNhanVat->SetActive(true);
    w.RunFrames(1);
    EXPECT_EQ(L("m_tUiNVKinhNghiem"), "1600/0");
}

// The shown value is the smaller of the resistance and the maximum plus a bonus chosen by the task
// value. The cases give bonuses of 0, 1, 2, 4, 6 and 8 for tasks 0 to 5, and none for 7. With
// resistance 83, maximum 75 and task 3 the cap is 75 + 4 = 79, so "79%" is shown. A negative
// resistance is shown as it is.
TEST_F(Sheet, ResistanceIsCappedByItsMaximumAndTheTaskBonus) {
    struct Case {
        int32_t resist, max, task;
        const char* text;
    };
    // Each case has a resistance different from the one before it. A row is rewritten only when
    // its resistance changes, so a repeated value would leave the previous case's text standing.
    // In the last case the cap is 2147483647 + 8, which does not fit in 32 bits.
    const Case cases[] = {
        {80, 75, 0, "75%"},
        {81, 75, 1, "76%"},
        {82, 75, 2, "77%"},
        {83, 75, 3, "79%"},
        {84, 75, 4, "81%"},
        {85, 75, 5, "83%"},
        {86, 75, 7, "75%"},
        {40, 75, 0, "40%"},
        {-5, 75, 0, "-5%"},
        // The cap is summed in 64 bits.
        {2147483647, 2147483647, 5, "2147483647%"},
    };
    for (const Case& c : cases) {
        w.npc->m_nCurrentPhysicsResist = w.npc->m_nCurrentColdResist = w.npc->m_nCurrentLightResist =
            w.npc->m_nCurrentFireResist = w.npc->m_nCurrentPoisonResist = c.resist;
        w.npc->m_nCurrentPhysicsResistMax = w.npc->m_nCurrentColdResistMax = w.npc->m_nCurrentLightResistMax =
            w.npc->m_nCurrentFireResistMax = w.npc->m_nCurrentPoisonResistMax = c.max;
        w.npc->m_nTask139 = c.task;
        w.RunFrames(1);
        for (const char* name :
             {"m_tUiNVPhongThu", "m_tUiNVKhangHan", "m_tUiNVKhangLoi", "m_tUiNVKhangHoa", "m_tUiNVKhangDoc"})
            EXPECT_EQ(L(name), c.text) << name << " " << c.resist << " " << c.task;
    }
    // The copy is the resistance: a new maximum alone leaves the text.
    w.npc->m_nCurrentPhysicsResist = 80;
    // The last case left the resistance at 2147483647, so 80 counts as a change and this frame
    // writes min(80, 75).
    w.npc->m_nCurrentPhysicsResistMax = 75;
    w.npc->m_nTask139 = 0;
    w.RunFrames(1);
    ASSERT_EQ(L("m_tUiNVPhongThu"), "75%");
    // A rewrite would now give 78%, so the unchanged 75% proves that the maximum is not watched.
    w.npc->m_nCurrentPhysicsResistMax = 78;
    w.RunFrames(1);
    EXPECT_EQ(L("m_tUiNVPhongThu"), "75%");
}

// The board works on label texts: opening copies the sheet's labels, and a tap moves one point
// from the free label to the chosen attribute. No frame is run here, so the sheet's rows keep the
// texts set by hand.
TEST_F(Sheet, BoardSpendsFreePointsOneTapAtATime) {
    struct Tap {
        int32_t type;
        const char *free, *target, *targetName;
    };
    SetL("m_tUiNVTiemNang", "2");
    SetL("m_tUiNVSucManh", "10");
    SetL("m_tUiNVNoiCong", "2147483647");
    w.nhanVat->MoDongBangTang();
    ASSERT_TRUE(w.goBoard->ActiveSelf());
    const Tap taps[] = {
        {3, "2", "2147483647", "m_tUiNVBTNoiCongTin"},  // the largest value takes no more
        {0, "1", "11", "m_tUiNVBTSucManhTin"},
        {9, "0", "12", "m_tUiNVBTSucManhTin"},  // an unknown type is strength
        {0, "0", "12", "m_tUiNVBTSucManhTin"},  // no point left
    };
    // The rows build on each other. The refused first tap costs no point, the next two take
    // strength from 10 to 12 and the free points from 2 to 0, and the last finds nothing to spend.
    for (const Tap& t : taps) {
        w.nhanVat->TangDiemTiemNang(t.type);
        EXPECT_EQ(L("m_tUiNVBTTiemNangTin"), t.free) << t.type;
        EXPECT_EQ(L(t.targetName), t.target) << t.type;
    }
    // Not a number: nothing changes.
    for (const char* bad : {"", "x", "+1", " 1", "1 ", "2147483648", "0x1"}) {
        // Only a plain decimal that fits a signed 32-bit integer is accepted: no leading plus,
        // blanks or hex prefix, and 2147483648 is one too large. A refused text is left as it was,
        // not reset.
        SetL("m_tUiNVBTTiemNangTin", bad);
        w.nhanVat->TangDiemTiemNang(1);
        EXPECT_EQ(L("m_tUiNVBTTiemNangTin"), bad);
        EXPECT_EQ(L("m_tUiNVBTThanPhapTin"), "0");
    }
    // Closing keeps the board's texts; opening copies the sheet again.
    w.nhanVat->MoDongBangTang();
    EXPECT_FALSE(w.goBoard->ActiveSelf());
    EXPECT_EQ(L("m_tUiNVBTSucManhTin"), "12");
    w.nhanVat->MoDongBangTang();
    // Reopening discards the two points tapped in before, so strength is back at 10 with 2 points
    // free.
    EXPECT_EQ(L("m_tUiNVBTSucManhTin"), "10");
    EXPECT_EQ(L("m_tUiNVBTTiemNangTin"), "2");
}

// Adds a live connection to the sheet, so that tests can compare the bytes the server receives
// when the board is confirmed.
class SheetOnLink : public Sheet {
protected:
    void SetUp() override {
        Sheet::SetUp();
        // The script sends the key packet and then holds the connection open. The packet and the
        // server must be given the same two keys.
        server = std::make_unique<ScriptedServer>(
            std::vector<std::vector<ServerStep>>{
                {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
            kServerKey, kClientKey, 20s);
        w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
        ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
    }
    // Waits up to two seconds for the given number of frames, then returns all that have arrived,
    // so an extra one already received breaks the comparison. The first 6 bytes of each frame are
    // cut off so that the rest starts at the command byte; a shorter frame must not occur.
    std::vector<Bytes> Sent(size_t count) {
        server->WaitFrames(count, 2s);
        std::vector<Bytes> out;
        for (const auto& f : server->Frames()) out.emplace_back(f.plain.begin() + 6, f.plain.end());
        return out;
    }
    // Opens the board on the sheet's texts, then writes the board's.
    void Board(const char* str, const char* dex, const char* vit, const char* eng) {
        // The call toggles the board, so calling it on an open one would close it. The board left
        // open by a refused confirm is simply overwritten.
        if (!w.goBoard->ActiveSelf()) w.nhanVat->MoDongBangTang();
        SetL("m_tUiNVBTSucManhTin", str);
        SetL("m_tUiNVBTThanPhapTin", dex);
        SetL("m_tUiNVBTSinhKhiTin", vit);
        SetL("m_tUiNVBTNoiCongTin", eng);
    }
    // The expected message carries the low 16 bits of n, low byte first, and two zero bytes, so it
    // is right only for n from 0 to 65535. For 254 the last four bytes are 254, 0, 0, 0.
    static Bytes Add(uint8_t attribute, int32_t n) {
        return {95, attribute, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), 0, 0};
    }
    std::unique_ptr<ScriptedServer> server;
};

TEST_F(SheetOnLink, ConfirmSendsEachRaisedAttributeUpTo254AndNothingWhenOneFell) {
    for (const char* name : {"m_tUiNVSucManh", "m_tUiNVThanPhap", "m_tUiNVSinhKhi", "m_tUiNVNoiCong"}) SetL(name, "10");
    // A fallen attribute: nothing at all goes out, and the board closes.
    Board("12", "9", "11", "10");
    w.nhanVat->XacNhanTangDiemTiemNang();
    EXPECT_FALSE(w.goBoard->ActiveSelf());
    // No change: nothing.
    Board("10", "10", "10", "10");
    w.nhanVat->XacNhanTangDiemTiemNang();
    // A board text that is not a number: nothing, and the board stays open.
    Board("12", "x", "10", "10");
    w.nhanVat->XacNhanTangDiemTiemNang();
    EXPECT_TRUE(w.goBoard->ActiveSelf());
    // Raises of 2 and 1 go out as two messages, in attribute order; the unchanged attributes send
    // none.
    Board("12", "10", "11", "10");
    w.nhanVat->XacNhanTangDiemTiemNang();
    // Strength rises by 300, above the limit of 254, and is left out rather than cut down. The
    // raise of 1 in the last attribute is still sent.
    Board("310", "10", "10", "11");
    w.nhanVat->XacNhanTangDiemTiemNang();
    // 264 - 10 is exactly 254, the largest raise that is sent.
    Board("264", "10", "10", "10");
    w.nhanVat->XacNhanTangDiemTiemNang();
    // The largest delta the texts can hold, against the lowest sheet value.
    SetL("m_tUiNVSucManh", "-2147483648");
    // The difference is 4294967295, which 32 bits signed cannot hold; it must count as too large
    // and send nothing, not wrap to -1 or a small raise.
    Board("2147483647", "10", "10", "10");
    w.nhanVat->XacNhanTangDiemTiemNang();
    EXPECT_EQ(Sent(4), (std::vector<Bytes>{Add(0, 2), Add(2, 1), Add(3, 1), Add(0, 254)}));
}

TEST_F(Sheet, CancelAndCloseHideTheBoard) {
    w.nhanVat->MoDongBangTang();
    w.nhanVat->HuyBoTangDiemTiemNang();
    EXPECT_FALSE(w.goBoard->ActiveSelf());
    w.nhanVat->MoDongBangTang();
    // Closing the whole sheet takes an open board with it, so the board is not left open for the
    // next showing.
    w.nhanVat->DongNhanVat();
    EXPECT_FALSE(w.goBoard->ActiveSelf());
    EXPECT_FALSE(w.goNhanVat->ActiveSelf());
}

TEST_F(Sheet, SteadyStepsOfTheShownPanelsAllocateNothing) {
    w.goHanhTrang->SetActive(true);
    w.npc->m_nCurrentLife = 350;
    w.npc->m_nCurrentLifeMax = 700;
    w.npc->m_strName = "An";
    w.player->m_nExp = 10;
    w.player->m_ilItemList.m_nMoneyEquipment = 1234567;
    // These frames let the labels write their first texts and grow their buffers before the count
    // is taken.
    w.RunFrames(3);
    const size_t before = AllocationCount();
    w.RunFrames(10);
    EXPECT_EQ(AllocationCount() - before, 0u);
    // A changed value rewritten into a label that has held a text as long allocates nothing.
    w.npc->m_nCurrentLife = 351;
    // "11/0" is as long as "10/0", and "351/700" as "350/700", so the rewritten texts fit the
    // storage already held.
    w.player->m_nExp = 11;
    const size_t changed = AllocationCount();
    w.RunFrames(1);
    EXPECT_EQ(AllocationCount() - changed, 0u);
}

TEST(UiNhanVat, MissingReferencesAreLoggedByGroup) {
    platform::World world;
    platform::LogCapture log;
    // Nothing is assigned to the component, and the log is read with no frame run, so the three
    // lines come from its creation.
    world.CreateObject("UiNhanVat")->AddComponent<UiNhanVat>();
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "Loi UiNhanVat Create m_scUiTTVatPham == null || m_scMainPlayer == null || m_goUiNVBangTang == null");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Together with the next check it fixes both ends of the long line, not its middle.
    EXPECT_EQ(lines[1].rfind("Loi UiNhanVat Create m_tUiNVTen == null || m_tUiNVDangCap == null", 0), 0u);
    EXPECT_TRUE(lines[1].ends_with("m_tUiNVKhangHoa == null || m_tUiNVKhangDoc == null"));
    EXPECT_EQ(lines[2],
              "Loi UiNhanVat Create m_tUiNVBTSucManhTin == null || m_tUiNVBTThanPhapTin == null || "
              "m_tUiNVBTSinhKhiTin == null || m_tUiNVBTNoiCongTin == null || m_tUiNVBTTiemNangTin == null");
}
