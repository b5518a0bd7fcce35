/*
 * Exercises the state kept by single components, mostly without running frames: each test builds
 * objects in a fresh world, sets fields or calls methods, and reads the result back. Time moves
 * only where a test passes it in, as with the animator. Destruction is the exception to immediate
 * effects, since it needs the end of a frame to complete.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

using namespace platform;

namespace {

class ComponentState : public ::testing::Test {
protected:
    // The screen size is static, shared by cameras across tests, so each test sets it again; the
    // 16:9 shape gives the camera test its width.
    void SetUp() override { Camera::SetScreenSize(1280, 720); }
    World world;
};

TEST_F(ComponentState, CameraConvertsBetweenWorldViewportAndScreen) {
    GameObject* o = world.CreateObject("Cam");
    o->SetTag("MainCamera");
    o->SetLocalPosition({10, 20, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 3.6f;  // 7.2 units high, 12.8 wide at 16:9
    EXPECT_EQ(Camera::Main(), cam);
    struct Case {
        Vec3 world;
        Vec3 viewport;
    };
    // The view spans 10 +/- 6.4 by 20 +/- 3.6, so its lower left corner is (3.6, 16.4) and its
    // upper right (16.4, 23.6). Viewport z is the distance from the camera: 0 - (-10) = 10.
    for (auto c : {Case{{10, 20, 0}, {0.5f, 0.5f, 10}}, Case{{3.6f, 16.4f, 0}, {0, 0, 10}},
                   Case{{16.4f, 23.6f, 0}, {1, 1, 10}}}) {
        const Vec3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5);
        const Vec3 w = cam->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 0});
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
    }
    const Vec3 s = cam->WorldToScreenPoint({10, 20, 0});
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 360, 1e-3);
    o->SetActive(false);
    // The main camera is looked up among active objects, so hiding its object leaves none.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(ComponentState, CanvasScalesFromItsReferenceResolution) {
    auto* c = world.CreateObject("C")->AddComponent<Canvas>();
    c->referenceResolution = {1280, 720};
    // At 1 only the height counts: 1440 / 720 = 2, and 360 / 720 = 0.5 whatever the width.
    c->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c->ScaleFactor(2560, 1440), 2.0f);
    EXPECT_FLOAT_EQ(c->ScaleFactor(1000, 360), 0.5f) << "matching height ignores the width";
    EXPECT_FLOAT_EQ(c->ScreenToCanvasFactor(1080), 720.0f / 1080.0f);
    // A screen without size yields 1, not a zero scale.
    EXPECT_FLOAT_EQ(c->ScaleFactor(0, 0), 1.0f);
}

TEST_F(ComponentState, RectSizeKeepsAnchorsWhenSet) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
    GameObject* bar = world.CreateObject("Bar", canvas);
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0.5f};
    rt->anchorMax = {0.5f, 0.5f};
    rt->SetSizeWithCurrentAnchors(0, 1120);
    EXPECT_FLOAT_EQ(rt->RectSize().x, 1120);
    // The anchors already span half of the 1280 wide parent, 640, and sizeDelta holds only what is
    // added to that: 480.
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 1120 - 640);
    EXPECT_EQ(rt->anchorMax, (Vec2{0.5f, 0.5f}));
}

TEST_F(ComponentState, AnimatorStatesTimeAndTransitions) {
    auto* a = world.CreateObject("A")->AddComponent<Animator>();
    a->controller.states = {
        {"Idle", "", 1.0f, 1.0f, true}, {"Hit", "", 0.5f, 1.0f, false}, {"Run", "", 1.0f, 1.0f, true}};
    a->controller.transitions = {{"", "Hit", EN_ANIM_CONDITION::Trigger, "hit", 0},
                                 {"Hit", "Idle", EN_ANIM_CONDITION::ExitTime, "", 1.0f},
                                 {"Idle", "Run", EN_ANIM_CONDITION::FloatGreater, "speed", 0.1f}};
    a->controller.defaultState = "Idle";
    a->Play("Idle");
    // Idle lasts one second, so 0.25 s is a quarter of a pass.
    a->Advance(0.25f);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.25f);
    a->Advance(1.0f);
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1.25f) << "a looping state counts its loops";
    a->SetTrigger("hit");
    // Setting the trigger changes nothing by itself; a zero advance evaluates the transitions
    // without moving time.
    a->Advance(0);
    EXPECT_TRUE(a->IsInState("Hit"));
    a->Advance(0.25f);
    // Hit lasts half a second, so 0.25 s is half of it.
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.5f);
    a->Advance(1.0f);
    // Were the trigger still set, the next advance could send the animator back into Hit.
    EXPECT_TRUE(a->IsInState("Idle")) << "left at its exit time, the trigger spent";
    a->SetFloat("speed", 1);
    a->Advance(0);
    EXPECT_TRUE(a->IsInState("Run"));
    // Every write counts, also one of the value already held.
    a->SetFloat("speed", 1);
    EXPECT_EQ(a->FloatWriteCount(), 2u);
    LogCapture log;
    a->Play("Fly");
    // An unknown state name is logged and the current state kept.
    EXPECT_TRUE(a->IsInState("Run"));
    EXPECT_TRUE(log.Contains("Loi Animator Play Fly: no such state"));
}

TEST_F(ComponentState, ButtonTapNeedsInteractableAndShown) {
    GameObject* o = world.CreateObject("B");
    auto* b = o->AddComponent<Button>();
    int clicks = 0;
    b->AddListener([&] { ++clicks; });
    EXPECT_TRUE(b->Tap());
    b->interactable = false;
    EXPECT_FALSE(b->Tap());
    // Click skips the checks that Tap makes, so it counts even with the button not interactable.
    b->Click();  // code raises the click regardless
    b->interactable = true;
    o->SetActive(false);
    EXPECT_FALSE(b->Tap());
    // The first Tap and the Click counted; the two refused taps did not.
    EXPECT_EQ(clicks, 2);
    ST_Binding gone;
    gone.target = world.CreateObject("Gone");
    b->onClick.push_back(gone);
    world.Destroy(gone.target.Get());
    // The destroyed target is really gone only after the end of the frame.
    world.EndOfFrame();
    // The listener added earlier still runs, which takes the count from 2 to 3.
    b->Click();  // a binding whose target went away is skipped
    EXPECT_EQ(clicks, 3);
}

TEST_F(ComponentState, InputFieldBackspaceRemovesWholeCharacters) {
    struct Case {
        const char* text;
        int backspaces;
        const char* want;
    };
    // The cases cover characters of one to four bytes; cutting a single byte would leave broken
    // UTF-8. Backspace on empty text does nothing.
    for (auto c : {Case{"abc", 1, "ab"}, Case{"vi\xE1\xBB\x87t", 1, "vi\xE1\xBB\x87"}, Case{"vi\xE1\xBB\x87t", 2, "vi"},
                   Case{"\xC6\xB0", 1, ""}, Case{"", 3, ""}, Case{"a\xF0\x9F\x98\x80", 1, "a"}}) {
        auto* f = world.CreateObject("F")->AddComponent<InputField>();
        f->SetText(c.text);
        for (int i = 0; i < c.backspaces; ++i) f->Backspace();
        EXPECT_EQ(f->text, c.want) << c.text << " less " << c.backspaces;
    }
}

TEST_F(ComponentState, InputFieldLimitCountsCharactersNotBytes) {
    auto* f = world.CreateObject("F")->AddComponent<InputField>();
    f->characterLimit = 3;
    f->SetText("a\xC3\xA1\xE1\xBB\x87xyz");  // a, á, ệ, then beyond the limit
    // Three characters here take six bytes, so a limit counted in bytes would have cut the text
    // inside the last one.
    EXPECT_EQ(f->text, "a\xC3\xA1\xE1\xBB\x87");
    f->Backspace();
    EXPECT_EQ(f->text, "a\xC3\xA1") << "a whole character goes";
    f->Focus();
    std::string ended;
    f->AddEndEditListener([&](const std::string& t) { ended = t; });
    // Ending the edit both drops the focus and hands the final text to the listeners.
    f->EndEdit();
    EXPECT_FALSE(f->IsFocused());
    EXPECT_EQ(ended, "a\xC3\xA1");
}

TEST_F(ComponentState, InputFieldLimitInUtf16UnitsTakesWholeCharactersThatFit) {
    struct Case {
        const char* text;
        int32_t limit;
        const char* want;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";  // two units
    // In UTF-16 the accented letter is one unit and the emoji two, so "ab" plus the emoji would
    // need 4 of 3 units and the emoji is left out whole.
    for (auto c : {Case{"abcd", 3, "abc"}, Case{"a\xE1\xBB\x87xy", 3, "a\xE1\xBB\x87x"},
                   Case{"ab\xF0\x9F\x98\x80", 3, "ab"}, Case{"a\xF0\x9F\x98\x80z", 3, "a\xF0\x9F\x98\x80"},
                   Case{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 3, "\xF0\x9F\x98\x80"}}) {
        auto* f = world.CreateObject("F")->AddComponent<InputField>();
        f->limitInUtf16Units = true;
        f->characterLimit = c.limit;
        f->SetText(c.text);
        EXPECT_EQ(f->text, c.want) << c.text << " in " << c.limit;
    }
    auto* f = world.CreateObject("F")->AddComponent<InputField>();
    f->limitInUtf16Units = true;
    f->characterLimit = 46;
    f->SetText(std::string(45, 'x'));
    f->Insert(emoji);
    EXPECT_EQ(f->text.size(), 45u) << "a pair that would make 47 units stays out";
    // One unit is still free after the refused pair, so a single letter brings the text to exactly
    // 46.
    f->Insert("y");
    EXPECT_EQ(f->text, std::string(45, 'x') + "y");
}

TEST_F(ComponentState, ImageFillAndAudioPlayState) {
    auto* img = world.CreateObject("I")->AddComponent<Image>();
    struct Case {
        float in, want;
    };
    // Values outside 0 to 1 are clamped to the nearer end.
    for (auto c : {Case{-1, 0}, Case{0.25f, 0.25f}, Case{3, 1}}) {
        img->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(img->fillAmount, c.want);
    }
    auto* au = world.CreateObject("S")->AddComponent<AudioSource>();
    au->Play();
    EXPECT_FALSE(au->IsPlaying()) << "no clip, nothing plays";
    au->clipPath = "Audio/Ui/Login/GameBG";
    au->loop = true;
    au->Play();
    // The end of a looping clip does not stop the source.
    au->OnClipEnded();
    EXPECT_TRUE(au->IsPlaying());
    au->Stop();
    EXPECT_FALSE(au->IsPlaying());
    // Neither the Play without a clip nor the loop's new pass adds to the count.
    EXPECT_EQ(au->PlayCount(), 1u);
}

}  // namespace
