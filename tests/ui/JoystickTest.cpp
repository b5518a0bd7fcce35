// The joystick on the game screen of the client's own scene, driven by scripted touches: the
// canvas conversion, the stick's reach, the run commands of a held stick and the stop on
// release, presses on the interface, cancelled touches, the map loader's silent release, a
// minimised window and run targets at the ends of the map-pixel range; and the ride button.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Wrap32.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/input/InputTypes.h"
#include "ui/GameScreen.h"
#include "ui/UiTTDieuKhien.h"

using platform::Vec2;
using platform::Vec3;
using uitest::Bytes;
using uitest::GameScreen;

namespace {

struct RunCmd {
    int32_t x = 0, y = 0, px = 0, py = 0, tc = 0;
};

int32_t Int(const Bytes& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                                static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// The run commands among the commands from `from` on; any other command fails the test.
std::vector<RunCmd> Runs(const std::vector<Bytes>& sent, size_t from) {
    std::vector<RunCmd> out;
    for (size_t i = from; i < sent.size(); ++i) {
        const Bytes& b = sent[i];
        EXPECT_EQ(b.size(), 21u);
        EXPECT_EQ(b.at(0), 76);
        if (b.size() != 21) continue;
        out.push_back({Int(b, 1), Int(b, 5), Int(b, 9), Int(b, 13), Int(b, 17)});
    }
    return out;
}

class Joystick : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.Ready());
        stick = g.Get<UiTTDieuKhien>("UiGame/UiTTDieuKhien");
        base = g.Find("UiGame/UiTTDieuKhien/UiTTDKKhung");
        knob = g.Find("UiGame/UiTTDieuKhien/UiTTDKHinh");
        ASSERT_TRUE(stick && base && knob);
        rest = {base->LocalPosition(), knob->LocalPosition()};
        tint = base->GetComponent<platform::Image>()->color;
    }
    void Down(Vec2 at) {
        g.Input().FingerDown(1, at);
        g.Input().NextFrame();
        g.Frames(1);
    }
    void Move(Vec2 at) {
        g.Input().FingerMove(1, at);
        g.Input().NextFrame();
        g.Frames(1);
    }
    void Up(Vec2 at) {
        g.Input().FingerUp(1, at);
        g.Input().NextFrame();
        g.Frames(1);
    }
    // The last command is a stop on the spot, and nothing follows it while the stick rests;
    // the step of the release frame may still have aimed one run before it.
    void ExpectStoppedOnce() {
        const size_t at = g.SentSettled().size();
        g.Frames(10);
        const std::vector<Bytes> sent = g.SentSettled();
        ASSERT_EQ(sent.size(), at) << "nothing after the stop, no ride either: the press began elsewhere";
        ASSERT_FALSE(sent.empty());
        const RunCmd stop = Runs(sent, sent.size() - 1).at(0);
        EXPECT_EQ(stop.x, stop.px);
        EXPECT_EQ(stop.y, stop.py);
    }
    bool AtRest() const {
        return base->LocalPosition() == rest[0] && knob->LocalPosition() == rest[1] &&
               base->GetComponent<platform::Image>()->color == tint && !stick->m_bDrag;
    }

    GameScreen g;
    UiTTDieuKhien* stick = nullptr;
    platform::GameObject* base = nullptr;
    platform::GameObject* knob = nullptr;
    std::array<Vec3, 2> rest;
    platform::Color tint;
};

}  // namespace

TEST_F(Joystick, APressPutsBaseAndKnobAtThePointerInCanvasUnitsOfTheScreenHeight) {
    struct Case {
        int32_t height;
        Vec2 pixel;
        Vec3 want;
    };
    for (const Case& c : {Case{720, {300, 200}, {300, 200, 0}}, Case{1440, {300, 200}, {150, 100, 0}},
                          Case{360, {100, 50}, {200, 100, 0}}}) {
        platform::Camera::SetScreenSize(1280, c.height);
        Down(c.pixel);
        EXPECT_TRUE(stick->m_bDrag) << c.height;
        EXPECT_EQ(base->LocalPosition(), c.want) << c.height;
        EXPECT_EQ(knob->LocalPosition(), c.want) << c.height;
        EXPECT_EQ(base->GetComponent<platform::Image>()->color, (platform::Color{1, 1, 1, 1}));
        Up(c.pixel);
        EXPECT_TRUE(AtRest()) << c.height;
    }
}

TEST_F(Joystick, AHeldStickRunsEveryStepTheKnobIsOffTheBaseAndTheReleaseStopsOnTheSpot) {
    ASSERT_TRUE(g.Connect());
    Down({300, 200});
    g.Frames(10);
    EXPECT_TRUE(g.SentSettled().empty()) << "the knob on the base sends nothing";

    Move({350, 200});
    EXPECT_EQ(knob->LocalPosition(), (Vec3{350, 200, 0}));
    EXPECT_EQ(base->LocalPosition(), (Vec3{300, 200, 0})) << "within reach the base stays";
    g.Frames(10);
    std::vector<Bytes> sent = g.SentSettled();
    const std::vector<RunCmd> within = Runs(sent, 0);
    ASSERT_GE(within.size(), 2u) << "one a step, unthrottled";
    for (const RunCmd& r : within) {
        EXPECT_EQ(r.x, r.px + 5000);
        EXPECT_EQ(r.y, r.py);
        EXPECT_EQ(r.tc, 0);
    }
    EXPECT_NE(g.own->m_nMpsX, 1000) << "the own character runs on its local command";

    // Beyond the reach the base trails the knob by exactly 84 units.
    Move({500, 200});
    EXPECT_EQ(knob->LocalPosition(), (Vec3{500, 200, 0}));
    EXPECT_EQ(base->LocalPosition(), (Vec3{416, 200, 0}));
    g.Frames(10);
    const size_t before = sent.size();
    sent = g.SentSettled();
    const std::vector<RunCmd> beyond = Runs(sent, before + 1);  // the first may be aimed before the move
    ASSERT_GE(beyond.size(), 2u);
    for (const RunCmd& r : beyond) EXPECT_EQ(r.x, r.px + 8400);

    // Lifted over a button, the stick rests and the character stops where it stands.
    const std::optional<Vec2> ride = g.client->Where(g.Get<platform::Button>("UiGame/UiTrungTam/UiTTDKNgua"));
    ASSERT_TRUE(ride);
    Move(*ride);
    g.Frames(3);
    Up(*ride);
    EXPECT_TRUE(AtRest());
    EXPECT_EQ(g.own->m_goPeople.Get(), nullptr);
    ExpectStoppedOnce();
}

TEST_F(Joystick, OffsetsAreTruncatedTowardZeroAndYRunsUpTheMapTwiceAsFar) {
    ASSERT_TRUE(g.Connect());
    struct Case {
        Vec2 to;
        int32_t dx, dy;  // what the target adds to the position
    };
    const Case cases[] = {
        {{300, 210}, 0, -2000},  {{300, 190}, 0, 2000},   {{299.981f, 200}, -1, 0},
        {{300.009f, 200}, 0, 0}, {{300, 200.3f}, 0, -60},
    };
    for (const Case& c : cases) {
        Down({300, 200});
        Move(c.to);
        g.Frames(8);
        const size_t before = g.SentSettled().size();
        g.Frames(8);
        const std::vector<Bytes> sent = g.SentSettled();
        const std::vector<RunCmd> runs = Runs(sent, before);
        ASSERT_FALSE(runs.empty()) << c.to.x << "," << c.to.y;
        for (const RunCmd& r : runs) {
            EXPECT_EQ(r.x - r.px, c.dx) << c.to.x << "," << c.to.y;
            EXPECT_EQ(r.y - r.py, c.dy) << c.to.x << "," << c.to.y;
        }
        Up(c.to);
        g.Frames(2);
    }
}

TEST_F(Joystick, APressOnTheInterfaceDoesNotStartItAndTheRideButtonSendsItsByte) {
    ASSERT_TRUE(g.Connect());
    ASSERT_TRUE(g.client->Tap("UiGame/UiTrungTam/UiTTDKNgua"));
    EXPECT_TRUE(AtRest());
    const std::vector<Bytes> sent = g.Sent(1);
    EXPECT_EQ(sent, (std::vector<Bytes>{{124}}));
    EXPECT_EQ(g.own->m_bRideHorse, false) << "the riding comes back from the server";
}

TEST_F(Joystick, ACancelledTouchAndTheMapLoadersStopPutItBackAtRest) {
    ASSERT_TRUE(g.Connect());
    // The window loses the focus: the platform cancels the touch, and the character stops.
    Down({300, 200});
    Move({400, 200});
    g.Frames(6);
    platform::ST_InputEvent lost;
    lost.kind = platform::EN_INPUT_EVENT::FocusLost;
    g.Input().Push(lost);
    g.Input().NextFrame();
    g.Frames(1);
    EXPECT_TRUE(AtRest());
    ExpectStoppedOnce();

    // The map loader's release gives no command at all.
    Down({300, 200});
    Move({400, 200});
    g.Frames(6);
    stick->DungDieuKhien();
    EXPECT_TRUE(AtRest());
    const size_t stopped = g.SentSettled().size();
    g.Frames(8);
    Up({400, 200});
    g.Frames(4);
    EXPECT_EQ(g.SentSettled().size(), stopped) << "nor the finger's lift after it";
}

// A minimised window reports no height; the platform keeps one pixel of it, so the stick
// lands far out but at finite places, runs at its reach and comes back on release.
TEST_F(Joystick, AMinimisedWindowKeepsTheStickFiniteAndItsReleaseWorks) {
    ASSERT_TRUE(g.Connect());
    platform::Camera::SetScreenSize(1280, 0);
    ASSERT_EQ(platform::Camera::ScreenHeight(), 1);
    Down({300, 200});
    EXPECT_EQ(knob->LocalPosition(), (Vec3{216000, 144000, 0}));
    platform::Camera::SetScreenSize(1280, 0);
    Move({301, 200});
    EXPECT_EQ(knob->LocalPosition(), (Vec3{216720, 144000, 0}));
    EXPECT_EQ(base->LocalPosition(), (Vec3{216636, 144000, 0}));
    // The next frames have their height back: the knob comes under the finger again and the
    // base trails it at the reach, as after any long drag.
    g.Frames(8);
    const std::vector<RunCmd> runs = Runs(g.SentSettled(), 0);
    ASSERT_FALSE(runs.empty());
    const Vec3 k = knob->LocalPosition(), b = base->LocalPosition();
    EXPECT_EQ(k, (Vec3{301, 200, 0}));
    EXPECT_NEAR(std::hypot(k.x - b.x, k.y - b.y), 84.0f, 0.01f);
    EXPECT_EQ(runs.back().x, Wrap32Add(runs.back().px, TruncToInt32((k.x - b.x) * 100.0f)));
    EXPECT_EQ(runs.back().y, Wrap32Sub(runs.back().py, TruncToInt32((k.y - b.y) * 200.0f)));
    platform::Camera::SetScreenSize(1280, 0);
    Up({301, 200});
    EXPECT_TRUE(AtRest());
}

TEST_F(Joystick, RunTargetsWrapAtTheEndsOfTheMapPixelRange) {
    ASSERT_TRUE(g.Connect());
    struct Case {
        int32_t x, y;
        Vec2 to;
    };
    for (const Case& c :
         {Case{INT32_MAX - 100, INT32_MIN + 100, {500, 100}}, Case{INT32_MIN + 50, INT32_MAX - 50, {100, 300}}}) {
        Down({300, 200});
        Move(c.to);
        g.own->m_nMpsX = c.x;
        g.own->m_nMpsY = c.y;
        // Held off the map the character cannot move, so every step aims from the same point.
        g.own->m_bProcessAI = true;
        g.Frames(8);
        const size_t before = g.SentSettled().size();
        g.own->m_nMpsX = c.x;
        g.own->m_nMpsY = c.y;
        g.Frames(8);
        const std::vector<Bytes> sent = g.SentSettled();
        const std::vector<RunCmd> runs = Runs(sent, before);
        ASSERT_FALSE(runs.empty());
        const Vec3 k = knob->LocalPosition(), b = base->LocalPosition();
        for (const RunCmd& r : runs) {
            EXPECT_EQ(r.x, Wrap32Add(r.px, TruncToInt32((k.x - b.x) * 100.0f)));
            EXPECT_EQ(r.y, Wrap32Sub(r.py, TruncToInt32((k.y - b.y) * 200.0f)));
        }
        Up(c.to);
        g.Frames(2);
    }
}
