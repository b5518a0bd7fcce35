#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "platform/Animator.h"
#include "platform/Log.h"

using namespace platform;

class AnimatorClip : public ViewTest {};

TEST_F(AnimatorClip, StateShowsItsFramesAtItsRateAndTriggersSwitchStates) {
    GameObject* hero = nullptr;
    Load(std::string(R"({ "objects": [ )") + std::string(kCamera) + R"(,
      { "name": "Hero", "components": [
          { "type": "SpriteRenderer", "sprite": "white" },
          { "type": "Animator", "states": ["Idle", "Hit"], "stateFrames": ["red, green", "blue"],
            "stateFrameRates": [4, 2], "defaultState": "Idle",
            "transitions": ["*>Hit:hit", "Hit>Idle@1"] } ] } ] })");
    hero = world.Find("Hero");
    ASSERT_TRUE(hero);
    Animator* anim = hero->GetComponent<Animator>();
    ASSERT_EQ(anim->controller.states.size(), 2u);
    EXPECT_FLOAT_EQ(anim->controller.states[0].length, 0.5f);  // two frames at 4 a second

    struct Step {
        float dt;
        const char* trigger;
        const char* state;
        Rgb shown;
        const char* why;
    };
    const Step steps[] = {
        {0.0f, nullptr, "Idle", kRed, "first frame"},
        {0.3f, nullptr, "Idle", kGreen, "second frame after a quarter second"},
        {0.25f, nullptr, "Idle", kRed, "the clip loops"},
        {0.0f, "hit", "Hit", kBlue, "a trigger switches the state"},
        {0.3f, nullptr, "Hit", kBlue, "half a play of the one-second clip"},
        {0.8f, nullptr, "Idle", kRed, "exit time back to idle"},
    };
    for (const Step& s : steps) {
        if (s.trigger) anim->SetTrigger(s.trigger);
        Frame(s.dt);
        EXPECT_EQ(anim->CurrentState(), s.state) << s.why;
        EXPECT_EQ(At(100, 50), s.shown) << s.why;
    }
}

TEST(AnimatorTransitionText, ReadsEachFormAndRefusesMalformedOnes) {
    struct Case {
        const char* text;
        bool ok;
        ST_AnimatorTransition want;
    };
    const Case cases[] = {
        {"Idle>Run:run", true, {"Idle", "Run", EN_ANIM_CONDITION::Trigger, "run", 0}},
        {"*>Die:die", true, {"", "Die", EN_ANIM_CONDITION::Trigger, "die", 0}},
        {"Idle>Run:speed>0.5", true, {"Idle", "Run", EN_ANIM_CONDITION::FloatGreater, "speed", 0.5f}},
        {"Run > Idle : speed < 0.1", true, {"Run", "Idle", EN_ANIM_CONDITION::FloatLess, "speed", 0.1f}},
        {"Hit>Idle@0.9", true, {"Hit", "Idle", EN_ANIM_CONDITION::ExitTime, "", 0.9f}},
        {"Idle Run", false, {}},
        {"Idle>Run", false, {}},
        {">Run:go", false, {}},
        {"Idle>*:go", false, {}},
        {"Idle>Run:", false, {}},
        {"Idle>Run@soon", false, {}},
        {"Idle>Run:speed>", false, {}},
    };
    for (const Case& c : cases) {
        ST_AnimatorTransition t;
        ASSERT_EQ(Animator::ParseTransition(c.text, t), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(t.from, c.want.from) << c.text;
        EXPECT_EQ(t.to, c.want.to) << c.text;
        EXPECT_EQ(t.condition, c.want.condition) << c.text;
        EXPECT_EQ(t.parameter, c.want.parameter) << c.text;
        EXPECT_FLOAT_EQ(t.threshold, c.want.threshold) << c.text;
    }
}

TEST(AnimatorTransitionText, MalformedSceneTransitionIsLoggedAndSkipped) {
    World world;
    LogCapture log;
    auto file = SceneDescription::Parse("a.json", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Animator", "states": ["Idle", "Run"], "transitions": ["Idle>Run:go", "nonsense"] } ] } ] })");
    ASSERT_TRUE(file);
    GameObject* a = world.Instantiate(*file);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetComponent<Animator>()->controller.transitions.size(), 1u);
    EXPECT_TRUE(log.Contains("Loi Animator A: bad transition nonsense"));
}
