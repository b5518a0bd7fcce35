/*
 * Sends scripted touches, mouse presses and typing through an InputRouter into a drawn scene and
 * checks which control reacts. Calls on script just queue events; Step closes them into a frame,
 * lets the router read them against the picture last drawn, and then runs and draws the world. A
 * scene must therefore be drawn once before it can be hit, and queued input takes effect at the
 * next Step. Taps click buttons and move the focus between input fields; typing goes to the
 * focused field, and ending an edit hands its text to the listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/view/Input.h"
#include "platform/view/InputRouter.h"

using namespace platform;

// Canvas 200 x 100 units on the 200 x 100 screen; touch positions count from the lower left.
class InputThroughView : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The view is dereferenced here, so the base set-up has to come first; TearDown goes the
        // other way round.
        router = std::make_unique<InputRouter>(*view, script);
    }
    void TearDown() override {
        router.reset();
        ViewTest::TearDown();
    }
    // The client's order: input against the frame last drawn, the world's frame, drawing.
    void Step() {
        script.NextFrame();
        router->Update();
        Frame();
    }
    // Press and release go into separate frames, so a tap takes two Steps and anything queued
    // before it is read in the first of them.
    void Tap(Vec2 at) {
        script.FingerDown(1, at);
        Step();
        script.FingerUp(1, at);
        Step();
    }
    // Takes the children as JSON objects joined by commas, puts them under one canvas and returns
    // that canvas. The frame drawn at the end gives the router something to hit at the first Step.
    GameObject* LoadUi(const std::string& children) {
        GameObject* c = Load(R"({ "objects": [ { "name": "Canvas",
            "components": [ { "type": "Canvas", "referenceResolution": [200, 100] } ], "children": [ )" +
                             children + "] } ] }");
        Frame();
        return c;
    }
    // Builds the JSON of a control of 40 by 40 units. Both anchors sit at the canvas's lower left,
    // so centre counts from the same corner as the touches: {50, 50} covers 30 to 70 in both
    // directions. extra holds the components behind the RectTransform.
    static std::string Control(const std::string& name, Vec2 centre, const std::string& extra) {
        return R"({ "name": ")" + name + R"(", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [40, 40],
              "anchoredPosition": [)" +
               std::to_string(centre.x) + ", " + std::to_string(centre.y) + "] }, " + extra + " ] }";
    }

    ScriptedInputSource script;
    std::unique_ptr<InputRouter> router;
};

TEST_F(InputThroughView, TapsGoToTheTopMostControlUnderThem) {
    // Back covers x from 30 to 70 and Front from 50 to 90, so they overlap between 50 and 70,
    // where the later sibling lies on top. Cover lies exactly over Lone and has an image but no
    // button.
    GameObject* canvas =
        LoadUi(Control("Back", {50, 50}, R"({ "type": "Image" }, { "type": "Button" })") + "," +
               Control("Front", {70, 50}, R"({ "type": "Image" }, { "type": "Button" })") + "," +
               Control("Lone", {150, 50}, R"({ "type": "Image" }, { "type": "Button" })") + "," +
               Control("Cover", {150, 50}, R"({ "type": "Image", "color": [0, 0, 1, 1] })") + "," +
               Control("Off", {120, 20}, R"({ "type": "Image" }, { "type": "Button", "interactable": false })"));
    std::vector<std::string> clicks;
    // The listeners share clicks by reference but copy name, because the loop variable is gone by
    // the time a tap comes.
    for (const char* name : {"Back", "Front", "Lone", "Off"})
        canvas->Find(name)->GetComponent<Button>()->AddListener([&clicks, name] { clicks.push_back(name); });
    struct Case {
        Vec2 at;
        std::vector<std::string> clicked;
        const char* why;
    };
    const Case cases[] = {
        {{60, 50}, {"Front"}, "overlap: the later drawn button"},
        {{35, 50}, {"Back"}, "only the back button there"},
        {{150, 50}, {}, "a picture over a button takes the tap"},
        {{120, 20}, {}, "a button that is not interactable"},
        {{5, 95}, {}, "nothing there"},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.at);
        EXPECT_EQ(clicks, c.clicked) << c.why;
    }
    // A touch that leaves the button before it ends is no tap.
    clicks.clear();
    script.FingerDown(1, {35, 50});
    Step();
    script.FingerUp(1, {190, 95});
    Step();
    EXPECT_TRUE(clicks.empty());
    // The mouse is touch 0 and taps as well.
    script.MouseDown({35, 50});
    Step();
    script.MouseUp({35, 50});
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

TEST_F(InputThroughView, DragMovesThroughThePhasesAndReadsOverTheInterface) {
    LoadUi(Control("Panel", {20, 20}, R"({ "type": "Image" })"));
    std::vector<EN_TOUCH_PHASE> phases;
    std::vector<bool> overUi;
    // Has to run after each Step, as phase and hit describe that one frame. A failed assert leaves
    // just the lambda: it skips reading the touch, but the test goes on.
    auto record = [&] {
        ASSERT_EQ(Input::TouchCount(), 1u);
        phases.push_back(Input::GetTouch(0).phase);
        overUi.push_back(Input::IsPointerOverUi());
    };
    // The panel covers 0 to 40 in both directions, so of the three positions used here this is the
    // only one on it.
    script.FingerDown(7, {20, 20});
    Step();
    record();
    script.FingerMove(7, {100, 60});
    Step();
    record();
    // No event was queued: the finger is still down and must read as Stationary.
    Step();
    record();
    script.FingerUp(7, {120, 70});
    Step();
    record();
    EXPECT_EQ(phases, (std::vector<EN_TOUCH_PHASE>{EN_TOUCH_PHASE::Began, EN_TOUCH_PHASE::Moved,
                                                   EN_TOUCH_PHASE::Stationary, EN_TOUCH_PHASE::Ended}));
    EXPECT_EQ(overUi, (std::vector<bool>{true, false, false, false}));
    // The script's finger number 7 is not passed on; the touch has id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0u);
    // An index past the last touch gives an ended touch instead of an error.
    EXPECT_EQ(Input::GetTouch(3).phase, EN_TOUCH_PHASE::Ended);
}

TEST_F(InputThroughView, TypingFillsTheFocusedFieldAndEnterEndsTheEdit) {
    GameObject* canvas = LoadUi(Control("Name", {50, 50}, R"({ "type": "Image" }, { "type": "InputField" })") + "," +
                                Control("Other", {150, 50}, R"({ "type": "Image" }, { "type": "InputField" })"));
    InputField* name = canvas->Find("Name")->GetComponent<InputField>();
    InputField* other = canvas->Find("Other")->GetComponent<InputField>();
    std::vector<std::string> ended;
    name->AddEndEditListener([&](const std::string& t) { ended.push_back("name " + t); });
    other->AddEndEditListener([&](const std::string& t) { ended.push_back("other " + t); });

    script.Type("lost");  // nothing has the focus yet
    // The text queued before is read during this tap. That the field holds just "ab" further down
    // shows it was dropped.
    Tap({50, 50});
    EXPECT_TRUE(name->IsFocused());
    EXPECT_TRUE(script.TextInputOn());
    script.Type("abc");
    script.Backspace();
    // The two bytes are the letter đ in UTF-8. While it is being composed the field stays at "ab";
    // the Type that follows adds it.
    script.Composing("\xc4\x91");  // still in the IME: not text yet
    Step();
    EXPECT_EQ(name->text, "ab");
    script.Type("\xc4\x91");
    Step();
    EXPECT_EQ(name->text, "ab\xc4\x91");
    // The typed text must also have reached the drawn list, not just the field.
    EXPECT_NE(view->List().AllText().find("ab\xc4\x91"), std::string_view::npos);
    script.Enter();
    // Queued behind Enter in the same frame, so no field has the focus when it is read.
    script.Type("after");
    Step();
    EXPECT_FALSE(name->IsFocused());
    // The source's text input follows the focus: on while a field has it, off once the edit has
    // ended.
    EXPECT_FALSE(script.TextInputOn());
    EXPECT_EQ(name->text, "ab\xc4\x91");
    EXPECT_EQ(ended, std::vector<std::string>{"name ab\xc4\x91"});

    // Moving to another field ends the edit of the first.
    Tap({50, 50});
    Tap({150, 50});
    EXPECT_TRUE(other->IsFocused());
    EXPECT_EQ(router->Focused(), other);
    EXPECT_EQ(ended.back(), "name ab\xc4\x91");
    // Two reports, both from Name: the first by Enter, the second by losing the focus. Its text
    // did not change in between, and Other has not ended an edit.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputThroughView, AFieldFocusedByCodeTakesTheTypingAndEndsTheOneBefore) {
    GameObject* canvas = LoadUi(Control("Name", {50, 50}, R"({ "type": "Image" }, { "type": "InputField" })") + "," +
                                Control("Chat", {150, 50}, R"({ "type": "Image" }, { "type": "InputField" })"));
    InputField* name = canvas->Find("Name")->GetComponent<InputField>();
    InputField* chat = canvas->Find("Chat")->GetComponent<InputField>();
    std::vector<std::string> ended;
    name->AddEndEditListener([&](const std::string& t) { ended.push_back("name " + t); });
    Tap({50, 50});
    script.Type("a");
    Step();
    // No touch is involved. The router must notice the new focus at the next Step before it hands
    // out that frame's typing, or part of the text would land in name.
    chat->Focus();
    script.Type("xin chao");
    Step();
    EXPECT_EQ(router->Focused(), chat);
    EXPECT_EQ(chat->text, "xin chao");
    EXPECT_EQ(name->text, "a");
    EXPECT_EQ(ended, std::vector<std::string>{"name a"});
    EXPECT_TRUE(script.TextInputOn());

    // A field whose edit code ended before the next frame is not taken up.
    name->Focus();
    // Focus and end both fall between two frames, so at the next Step name no longer asks for the
    // focus and chat keeps it, along with the "b".
    name->EndEdit();
    script.Type("b");
    Step();
    EXPECT_EQ(router->Focused(), chat);
    EXPECT_EQ(chat->text, "xin chaob");
}

TEST_F(InputThroughView, MaskedFieldNeverShowsItsText) {
    LogCapture log;
    GameObject* canvas = LoadUi(Control("Password", {50, 50},
                                        R"({ "type": "Image" }, { "type": "Text", "text": "label" },
                                           { "type": "InputField", "masked": true })"));
    InputField* field = canvas->Find("Password")->GetComponent<InputField>();
    std::string sent;
    field->AddEndEditListener([&](const std::string& t) { sent = t; });
    Tap({50, 50});
    script.Type("s3cr\xc4\x91t");
    Step();
    // Six characters in seven bytes give six stars. The list holds no other text, so the stars
    // have also taken the place of "label".
    EXPECT_EQ(view->List().AllText(), "******");
    script.Enter();
    Step();
    // The listener gets the real text, while neither the picture drawn after the edit nor the log
    // may hold it.
    EXPECT_EQ(sent, "s3cr\xc4\x91t");
    EXPECT_EQ(view->List().AllText().find("s3cr"), std::string_view::npos);
    EXPECT_FALSE(log.ContainsText("s3cr"));
}

TEST_F(InputThroughView, TapRunsTheSceneBindingsOfTheButton) {
    // The button's binding is plain scene data: the path of the target, a component on it, a
    // method and its argument.
    GameObject* canvas =
        LoadUi(Control("Bar", {150, 80}, R"({ "type": "Image", "filled": true, "fillAmount": 0.25 })") + "," +
               Control("Go", {50, 50}, R"({ "type": "Image" },
            { "type": "Button", "onClick": [ { "target": "Canvas/Bar", "component": "Image", "method": "SetFillAmount", "arg": 1.0 } ] })"));
    Tap({50, 50});
    // Bar starts at 0.25 and no listener is added in code, so it is the binding that brings it to
    // 1.
    EXPECT_FLOAT_EQ(canvas->Find("Bar")->GetComponent<Image>()->fillAmount, 1.0f);
}
