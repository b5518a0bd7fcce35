/*
 * Checks an animator from three sides: the frames and state changes that reach the screen, the
 * reading of transition strings, and the alpha and offset tracks of its states. Most scenes are
 * JSON, instantiated into a World; the tests then inspect the controller built from them or move
 * the animator with SetTrigger, Frame or Play. A malformed transition or track row must leave a
 * log line and drop just itself, while a track field of the wrong type refuses the whole scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "platform/Animator.h"
#include "platform/Log.h"

using namespace platform;

class AnimatorClip : public ViewTest {};

TEST_F(AnimatorClip, StateShowsItsFramesAtItsRateAndTriggersSwitchStates) {
    GameObject* hero = nullptr;
    // States, frame lists and rates belong together by position: Idle shows red and green at 4 a
    // second, Hit shows blue. "*>Hit:hit" leaves whatever state is current on the trigger hit, and
    // "Hit>Idle@1" leaves Hit by exit time without a trigger.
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
    // The steps add up. Idle's frames last 0.25 s each, so 0.3 s shows green; another 0.25 s makes
    // 0.55 s, past the length of 0.5 s, and the loop is back at 0.05 s on red.
    const Step steps[] = {
        {0.0f, nullptr, "Idle", kRed, "first frame"},
        {0.3f, nullptr, "Idle", kGreen, "second frame after a quarter second"},
        {0.25f, nullptr, "Idle", kRed, "the clip loops"},
        {0.0f, "hit", "Hit", kBlue, "a trigger switches the state"},
        {0.3f, nullptr, "Hit", kBlue, "half a play of the one-second clip"},
        {0.8f, nullptr, "Idle", kRed, "exit time back to idle"},
    };
    for (const Step& s : steps) {
        // Set before the frame that is to see it. The trigger step has a dt of zero, so the switch
        // must not need time to pass.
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
    // A "*" as source is stored as an empty from, and as target it is refused. Spaces around the
    // parts are dropped. Behind the colon stands a trigger name or a comparison of a float with a
    // number; behind "@" stands an exit time, which is kept in threshold with an empty parameter.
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
        // What a refused text leaves in t is not checked.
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
    // The good transition beside the bad one is kept.
    EXPECT_EQ(a->GetComponent<Animator>()->controller.transitions.size(), 1u);
    EXPECT_TRUE(log.Contains("Loi Animator A: bad transition nonsense"));
}

// A state's alpha and offset run from their start to their end over one play: a looping state
// starts them again each loop, one that plays once holds its end, a state without them leaves
// the graphic as it is.
TEST(AnimatorTracks, ValuesOverNormalizedTime) {
    World world;
    // Rows belong to states by position. Plain has an empty alpha row, and Plain and Still have no
    // offset row at all; both forms mean that the state has no such track.
    auto file = SceneDescription::Parse("a.json", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Animator", "states": ["Loop", "Once", "Plain", "Still"],
          "stateAlphas": [[1, 0], [1, 0], [], [0.25, 0.25]],
          "stateOffsets": [[10, 0, 30, 40], [10, 0, 30, 40]] } ] } ] })");
    ASSERT_TRUE(file);
    GameObject* a = world.Instantiate(*file);
    ASSERT_TRUE(a);
    Animator* anim = a->GetComponent<Animator>();
    // States loop unless changed, as the Loop cases show, so looping is switched off here before
    // Once is played.
    anim->controller.states[1].loop = false;

    struct Case {
        const char* state;
        float time;
        float alpha;
        Vec2 offset;
    };
    // Time counts in plays, not seconds. Loop at 1.25 is a quarter into its second play: alpha is
    // 1 - 0.25 = 0.75, offset x is 10 + 0.25 * 20 = 15 and y is 0.25 * 40 = 10. At exactly 1.0
    // Loop is back at its start while Once is at its end.
    const Case cases[] = {
        {"Loop", 0.0f, 1.0f, {10, 0}},    {"Loop", 0.5f, 0.5f, {20, 20}}, {"Loop", 1.0f, 1.0f, {10, 0}},
        {"Loop", 1.25f, 0.75f, {15, 10}}, {"Once", 0.0f, 1.0f, {10, 0}},  {"Once", 0.5f, 0.5f, {20, 20}},
        {"Once", 1.0f, 0.0f, {30, 40}},   {"Once", 1.5f, 0.0f, {30, 40}}, {"Plain", 0.5f, 1.0f, {0, 0}},
        {"Plain", 1.5f, 1.0f, {0, 0}},    {"Still", 0.0f, 0.25f, {0, 0}}, {"Still", 0.7f, 0.25f, {0, 0}},
    };
    for (const Case& c : cases) {
        // Play puts the state at the given time at once, so the values can be read without running
        // a frame.
        anim->Play(c.state, c.time);
        EXPECT_FLOAT_EQ(anim->Alpha(), c.alpha) << c.state << " at " << c.time;
        EXPECT_FLOAT_EQ(anim->Offset().x, c.offset.x) << c.state << " at " << c.time;
        EXPECT_FLOAT_EQ(anim->Offset().y, c.offset.y) << c.state << " at " << c.time;
    }
}

TEST(AnimatorTracks, AnAnimatorWithoutTracksOrStateLeavesTheGraphicAlone) {
    World world;
    // Added by code, the component has no states, so both getters must cope without a current one
    // and give the neutral values: full alpha and no offset.
    Animator* anim = world.CreateObject("A")->AddComponent<Animator>();
    EXPECT_FLOAT_EQ(anim->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(anim->Offset().x, 0.0f);
    EXPECT_FLOAT_EQ(anim->Offset().y, 0.0f);
}

TEST(AnimatorTracks, MalformedTrackRowsAreLoggedAndLeftOut) {
    World world;
    LogCapture log;
    // Each state has one good and one bad row: Idle's alpha has one number instead of two, Hit's
    // offset three instead of four. This shows that a bad row costs neither the state's other
    // track nor the other state's row.
    auto file = SceneDescription::Parse("a.json", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Animator", "states": ["Idle", "Hit"], "stateAlphas": [[1], [1, 0]],
          "stateOffsets": [[0, 0, 5, 5], [1, 2, 3]] } ] } ] })");
    ASSERT_TRUE(file);
    GameObject* a = world.Instantiate(*file);
    ASSERT_TRUE(a);
    const auto& states = a->GetComponent<Animator>()->controller.states;
    ASSERT_EQ(states.size(), 2u);
    EXPECT_FALSE(states[0].hasAlpha);
    EXPECT_TRUE(states[0].hasOffset);
    EXPECT_TRUE(states[1].hasAlpha);
    EXPECT_FALSE(states[1].hasOffset);
    EXPECT_TRUE(log.Contains("Loi Animator Create A: alpha track of Idle is not [from, to]"));
    EXPECT_TRUE(log.Contains("Loi Animator Create A: offset track of Hit is not [x, y, x, y]"));

    // A track that is not a list of number lists refuses the scene, as any ill-typed field does.
    for (const char* rows : {R"([1, 0])", R"([["a", 1]])", R"(0.5)"})
        EXPECT_FALSE(SceneDescription::Parse("b.json", std::string(R"({ "objects": [ { "name": "B", "components": [
            { "type": "Animator", "states": ["Idle"], "stateAlphas": )") +
                                                           rows + "} ] } ] }"))
            << rows;
}
