/*
 * Feeds scripted frames to InputState and checks the touches, mouse state and text edits it
 * reports. A script is laid out ahead, with NextFrame closing each frame, and every Update then
 * plays one frame. The frames in the script and the calls to Update must therefore be counted
 * together. The last test needs no script, as it only checks how an event stores its text.
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

#include "platform/input/ScriptedInputSource.h"

using platform::EN_TEXT_EDIT;
using platform::EN_TOUCH_PHASE;
using platform::InputState;
using platform::ScriptedInputSource;
using platform::Vec2;

namespace {
// Runs the script one frame at a time and records touch 0's phase per frame (or "none").
std::vector<std::string> PhasesOfTouch0(ScriptedInputSource& script, InputState& input, int frames) {
    // Indexed by the numeric value of the phase, so the order here must match EN_TOUCH_PHASE.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        input.Update(script);
        // The list is empty when nothing touches, so that is checked before element 0 is read.
        out.push_back(input.Touches().empty() ? "none" : names[static_cast<int>(input.Touches()[0].phase)]);
    }
    return out;
}
using V = std::vector<std::string>;
}  // namespace

TEST(InputState, DragMovesThroughThePhases) {
    ScriptedInputSource script;
    InputState input;
    script.FingerDown(7, {10, 10});
    script.NextFrame();
    script.FingerMove(7, {20, 10});
    script.NextFrame();
    // Closes a frame with no events in it, in which the held finger must read Stationary.
    script.NextFrame();
    // Two moves in one frame give a single Moved entry.
    script.FingerMove(7, {30, 15});
    script.FingerMove(7, {40, 20});
    script.NextFrame();
    script.FingerUp(7, {40, 20});
    script.NextFrame();
    script.NextFrame();
    // The touch is still listed in the frame it ends and is gone one frame later.
    EXPECT_EQ(PhasesOfTouch0(script, input, 6), (V{"Began", "Moved", "Stationary", "Moved", "Ended", "none"}));
}

TEST(InputState, MovedTouchReportsItsDeltaAndPosition) {
    ScriptedInputSource script;
    InputState input;
    script.FingerDown(1, {10, 10});
    script.NextFrame();
    script.FingerMove(1, {30, 15});
    script.FingerMove(1, {40, 20});
    script.NextFrame();
    // The first Update plays the press and the second both moves. The delta spans the whole frame,
    // from (10, 10) to (40, 20), so it is (30, 10) and not the last step of (10, 5).
    input.Update(script);
    input.Update(script);
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_FLOAT_EQ(input.Touches()[0].position.x, 40);
    EXPECT_FLOAT_EQ(input.Touches()[0].deltaPosition.x, 30);
    EXPECT_FLOAT_EQ(input.Touches()[0].deltaPosition.y, 10);
}

TEST(InputState, ATapWithinOneFrameIsStillSeenBeginningAndEnding) {
    ScriptedInputSource script;
    InputState input;
    script.FingerDown(3, {5, 5});
    script.FingerUp(3, {5, 5});
    // All events fall in this first frame. Ended is held back to the second, empty frame, so a
    // caller polling once per frame sees both phases.
    script.NextFrame();
    script.NextFrame();
    script.NextFrame();
    EXPECT_EQ(PhasesOfTouch0(script, input, 3), (V{"Began", "Ended", "none"}));
}

TEST(InputState, FingerIdsAreSmallAndReused) {
    ScriptedInputSource script;
    InputState input;
    script.FingerDown(1000, {1, 1});
    script.FingerDown(2000, {2, 2});
    script.NextFrame();
    script.FingerUp(1000, {1, 1});
    script.NextFrame();
    // An empty frame between the lift and the new press, so the id of finger 1000 has been given
    // up before finger 3000 needs one.
    script.NextFrame();
    script.FingerDown(3000, {3, 3});
    script.NextFrame();
    input.Update(script);
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[1].fingerId, 1);
    // These three updates play the lift, the empty frame and the press of finger 3000.
    input.Update(script);
    input.Update(script);
    input.Update(script);
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].fingerId, 1);  // the second finger is now the first reported
    EXPECT_EQ(input.Touches()[1].fingerId, 0);  // the freed id goes to the new finger
    EXPECT_EQ(input.Touches()[1].phase, EN_TOUCH_PHASE::Began);
}

TEST(InputState, MouseStandsInAsTouchZeroWhenNoFingerIsDown) {
    ScriptedInputSource script;
    InputState input;
    script.MouseDown({50, 60});
    script.NextFrame();
    script.NextFrame();
    // The pointer also moves from x 50 to 55 on release, yet the frame reports Ended and not
    // Moved.
    script.MouseUp({55, 60});
    script.NextFrame();
    script.NextFrame();
    input.Update(script);
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_TRUE(input.Touches()[0].fromMouse);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[0].phase, EN_TOUCH_PHASE::Began);
    EXPECT_TRUE(input.Mouse().pressedThisFrame);
    EXPECT_TRUE(input.FingerTouches().empty());
    input.Update(script);
    EXPECT_EQ(input.Touches()[0].phase, EN_TOUCH_PHASE::Stationary);
    input.Update(script);
    EXPECT_EQ(input.Touches()[0].phase, EN_TOUCH_PHASE::Ended);
    EXPECT_TRUE(input.Mouse().releasedThisFrame);
    input.Update(script);
    EXPECT_TRUE(input.Touches().empty());

    // A finger takes precedence: the mouse is not reported as a touch beside it.
    script.MouseDown({1, 1});
    script.FingerDown(9, {2, 2});
    script.NextFrame();
    input.Update(script);
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_FALSE(input.Touches()[0].fromMouse);
    // The button state is still tracked while a finger takes the place of the mouse in the touch
    // list.
    EXPECT_TRUE(input.Mouse().held);
}

TEST(InputState, LostFocusCancelsHeldTouches) {
    ScriptedInputSource script;
    InputState input;
    platform::ST_InputEvent lost;
    lost.kind = platform::EN_INPUT_EVENT::FocusLost;
    script.FingerDown(1, {1, 1});
    script.NextFrame();
    // No FingerUp ever comes for this finger. The lost focus alone must end the touch, or it would
    // stay held.
    script.Push(lost);
    script.NextFrame();
    script.NextFrame();
    EXPECT_EQ(PhasesOfTouch0(script, input, 3), (V{"Began", "Canceled", "none"}));
}

TEST(InputState, KeysDuringImeCompositionAreNotEdits) {
    ScriptedInputSource script;
    InputState input;
    script.Type("a");
    script.Composing("vie");
    script.Backspace();  // edits the composition
    script.Enter();  // commits the composition, not the field
    // Committed text closes the composition, so the next two keys count again. Of the seven inputs
    // four become edits: two texts, one Backspace and one Enter.
    script.Type("việt");
    script.Backspace();
    script.Enter();
    script.NextFrame();
    input.Update(script);
    const auto edits = input.TextEdits();
    ASSERT_EQ(edits.size(), 4u);
    EXPECT_EQ(edits[0].Text(), "a");
    EXPECT_EQ(edits[1].Text(), "việt");
    EXPECT_EQ(edits[2].kind, EN_TEXT_EDIT::Backspace);
    EXPECT_EQ(edits[3].kind, EN_TEXT_EDIT::Enter);
}

TEST(InputState, LongCommittedTextIsCutAtACharacter) {
    platform::ST_InputEvent e;
    // The text is 31 + 3 = 34 bytes. A cut at a fixed byte count could leave part of the letter
    // behind, which is not valid UTF-8, so the whole letter is dropped.
    e.SetText(std::string(31, 'a') + "ệ");  // the three-byte letter does not fit in 32
    EXPECT_EQ(e.Text(), std::string(31, 'a'));
}
