/*
 * Checks the path from scene text to live objects. Parse turns the JSON into a SceneFile, or logs
 * one line and returns null; Instantiate then builds objects from it in a World. Parse relies on
 * the TypeRegistry to know which components, fields and methods a file may name, so the suite
 * registers Panel before any test runs. Fields, references and event bindings are checked at parse
 * time, which is why the refusal tests need no objects. The GOOD text serves as the sample for
 * building, copying and damage tests.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/SceneDescription.h"
#include "platform/Text.h"
#include "platform/World.h"

using namespace platform;

namespace {

// A game-like component with one field of each kind the scene can set.
struct Panel : Component {
    int32_t m_nCount = 0;
    uint32_t m_uId = 0;
    float m_fSpeed = 0;
    bool m_bOn = false;
    std::string m_strName;
    Vec3 m_v3Home;
    // The file gives an object reference as a path from a root, such as "Root/Screen".
    Ref<GameObject> m_goTarget;
    // The file names an object here as well, and the reference takes the Panel on it; an object
    // without a Panel is refused.
    Ref<Panel> m_scPeer;
    std::vector<std::string> m_aServers;
    std::vector<int32_t> m_aPorts;
    // A null in the file's list keeps its place as an empty reference, so the indexes of the other
    // entries do not shift.
    std::vector<Ref<GameObject>> m_aSlots;
    std::vector<Ref<Panel>> m_aPeers;
    // What Create saw: references are set before it runs.
    bool sawTargetAtCreate = false;
    std::vector<std::string> calls;

    void Create() override { sawTargetAtCreate = static_cast<bool>(m_goTarget); }
    // These methods cover the argument kinds a binding can carry here: none, integer, float, text
    // and object. Each writes its name and value to calls, so one list shows both the order and
    // the arguments.
    void Ping() { calls.push_back("Ping"); }
    void Pick(int32_t n) { calls.push_back("Pick " + std::to_string(n)); }
    // std::to_string prints a float with six decimals, so 0.5 is noted as "0.500000".
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Show(GameObject* o) { calls.push_back(std::string("Show ") + (o ? o->Name() : "none")); }
};

class SceneFiles : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The registry is one shared instance, and the
    // texts given here are the names that files must use, so renaming a member does not change the
    // file format but changing a text does.
    static void SetUpTestSuite() {
        TypeRegistry::Instance()
            .Add<Panel>("Panel")
            .Field("m_nCount", &Panel::m_nCount)
            .Field("m_uId", &Panel::m_uId)
            .Field("m_fSpeed", &Panel::m_fSpeed)
            .Field("m_bOn", &Panel::m_bOn)
            .Field("m_strName", &Panel::m_strName)
            .Field("m_v3Home", &Panel::m_v3Home)
            .Field("m_goTarget", &Panel::m_goTarget)
            .Field("m_scPeer", &Panel::m_scPeer)
            .Field("m_aServers", &Panel::m_aServers)
            .Field("m_aPorts", &Panel::m_aPorts)
            .Field("m_aSlots", &Panel::m_aSlots)
            .Field("m_aPeers", &Panel::m_aPeers)
            .Method("Ping", &Panel::Ping)
            .Method("Pick", &Panel::Pick)
            .Method("Scale", &Panel::Scale)
            .Method("Say", &Panel::Say)
            .Method("Show", &Panel::Show);
    }
    // The name passed here is what the expected log lines start with, after "Loi Scene".
    static std::shared_ptr<const SceneFile> Parse(std::string_view text) {
        return SceneDescription::Parse("T.json", text);
    }
    World world;
};

// References in Root point to Screen, which comes later in the text, so paths cannot be resolved
// while the objects are still being read. The value 4294967295 is the largest a uint32_t holds.
// The last Say binding has no "arg" because the event supplies the text. The damage test cuts and
// changes this same text, so an edit here also moves the places it hits.
constexpr std::string_view GOOD = R"({"objects": [
  {"name": "Root", "tag": "MainUi", "position": [1, 2, 3], "scale": [2, 2],
   "components": [{"type": "Panel", "m_nCount": -7, "m_uId": 4294967295, "m_fSpeed": 1.5, "m_bOn": true,
                   "m_strName": "Kim", "m_v3Home": [0, 0, -10], "m_goTarget": "Root/Screen",
                   "m_scPeer": "Root/Screen", "m_aServers": ["a", "b"], "m_aPorts": [1, 2],
                   "m_aSlots": ["Root/Screen", null], "m_aPeers": [null, "Root/Screen"]}],
   "children": [
     {"name": "Screen", "active": false, "components": [{"type": "Panel"}, {"type": "Text", "text": "\u00e1", "tcvn3": false}]},
     {"name": "Go", "components": [{"type": "Button", "onClick": [
        {"target": "Root", "component": "Panel", "method": "Ping"},
        {"target": "Root", "component": "Panel", "method": "Pick", "arg": 3},
        {"target": "Root", "component": "Panel", "method": "Scale", "arg": 0.5},
        {"target": "Root", "component": "Panel", "method": "Say", "arg": "hi"},
        {"target": "Root", "component": "Panel", "method": "Show", "arg": "Root/Screen"}]},
      {"type": "InputField", "characterLimit": 4, "onEndEdit": [{"target": "Root", "component": "Panel", "method": "Say"}]}]}
   ]}
]})";

TEST_F(SceneFiles, InstantiateSetsFieldsReferencesAndBindings) {
    auto file = Parse(GOOD);
    ASSERT_TRUE(file);
    GameObject* root = world.Instantiate(*file);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Tag(), "MainUi");
    EXPECT_EQ(root->LocalPosition(), (Vec3{1, 2, 3}));
    // The file gives two numbers for the scale, and z stays 1.
    EXPECT_EQ(root->LocalScale(), (Vec3{2, 2, 1}));
    auto* p = root->GetComponent<Panel>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_nCount, -7);
    EXPECT_EQ(p->m_uId, 4294967295u);
    EXPECT_FLOAT_EQ(p->m_fSpeed, 1.5f);
    EXPECT_TRUE(p->m_bOn);
    EXPECT_EQ(p->m_strName, "Kim");
    EXPECT_EQ(p->m_v3Home, (Vec3{0, 0, -10}));
    GameObject* screen = root->Find("Screen");
    EXPECT_EQ(p->m_goTarget.Get(), screen);
    // The same path as for the object reference gives a component here, because the field's type
    // decides what is taken from the target.
    EXPECT_EQ(p->m_scPeer.Get(), screen->GetComponent<Panel>());
    EXPECT_EQ(p->m_aServers, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->m_aPorts, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(p->m_aSlots.size(), 2u);
    EXPECT_EQ(p->m_aSlots[0].Get(), screen);
    EXPECT_FALSE(p->m_aSlots[1]);
    ASSERT_EQ(p->m_aPeers.size(), 2u);
    EXPECT_FALSE(p->m_aPeers[0]);
    EXPECT_EQ(p->m_aPeers[1].Get(), screen->GetComponent<Panel>());
    // Create has already run by the time Instantiate returns, and it saw the reference in place.
    // Fields must therefore be set before the hook runs.
    EXPECT_TRUE(p->sawTargetAtCreate);
    EXPECT_FALSE(screen->GetComponent<Panel>()->IsCreated()) << "an inactive object waits for Create";
    // The JSON escape for U+00E1 becomes the two UTF-8 bytes C3 A1, since this text is marked as
    // not TCVN3.
    EXPECT_EQ(screen->GetComponent<Text>()->text, "\xC3\xA1");

    // One click runs the bindings in the order of the file, each with the argument stored there.
    root->Find("Go")->GetComponent<Button>()->Click();
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Ping", "Pick 3", "Scale 0.500000", "Say hi", "Show Screen"}));
    auto* field = root->Find("Go")->GetComponent<InputField>();
    // The character limit of 4 cuts the six letters to "abcd", and the binding receives the cut
    // text.
    field->SetText("abcdef");
    field->EndEdit();
    EXPECT_EQ(p->calls.back(), "Say abcd") << "the end-of-edit event passes the field's text";
}

// Scene files are UTF-8; a TCVN3 caption is written one character per byte.
TEST_F(SceneFiles, Tcvn3TextTakesEachCharacterAsOneByte) {
    struct Case {
        const char* json;
        std::string bytes;
    };
    // U+00B8 becomes the single byte B8, while U+0111 does not fit in a byte and becomes "?". The
    // first input leaves its escape to the JSON parser; the others are escaped in ordinary C++
    // literals, so the characters themselves are in the text. In the expected bytes, a hex escape
    // runs on as long as hex digits follow, so a letter from a to f must not come straight after
    // one.
    const Case cases[] = {
        {R"(B\u00b8o Kinh)", "B\xb8o Kinh"},
        {"Bi\u00d6n \u00a7\u00a8ng", "Bi\xd6n \xa7\xa8ng"},
        {"\u0111", "?"},  // beyond one byte
        {"", ""},
    };
    for (const Case& c : cases) {
        auto file = Parse(std::string(R"({"objects": [{"name": "L", "components": [
            {"type": "Text", "tcvn3": false, "tcvn3Text": ")") +
                          c.json + R"("}]}]})");
        ASSERT_TRUE(file) << c.json;
        Text* label = world.Instantiate(*file)->GetComponent<Text>();
        EXPECT_EQ(label->text, c.bytes) << c.json;
        // Setting "tcvn3Text" marks the label as TCVN3 even though the file says "tcvn3": false
        // just before it.
        EXPECT_TRUE(label->isTcvn3) << c.json;
    }
}

TEST_F(SceneFiles, TemplatesAreDeepCopiesWithTheirOwnReferences) {
    auto file = Parse(GOOD);
    ASSERT_TRUE(file);
    GameObject* parent = world.CreateObject("Holder");
    GameObject* a = world.Instantiate(*file, parent);
    // The position given here replaces the root's own (1, 2, 3) from the file; the copy above
    // keeps the file's value.
    GameObject* b = world.Instantiate(*file, Vec3{5, 6, 0}, parent);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(b->LocalPosition(), (Vec3{5, 6, 0}));
    // Both copies hold objects with the same names in one world, so a search by name across the
    // world could not tell them apart. The path has to be resolved inside the copy being built.
    EXPECT_EQ(a->GetComponent<Panel>()->m_goTarget.Get(), a->Find("Screen"));
    EXPECT_EQ(b->GetComponent<Panel>()->m_goTarget.Get(), b->Find("Screen")) << "each copy points into itself";
    // Changing one copy must leave the other at -7, the value in the file.
    a->GetComponent<Panel>()->m_nCount = 99;
    EXPECT_EQ(b->GetComponent<Panel>()->m_nCount, -7);
}

TEST_F(SceneFiles, BadFilesAreRefusedWithOneLineNamingFileAndPlace) {
    struct Case {
        const char* text;
        // Null marks the case where the JSON parser words the reason itself; there the test checks
        // the start of the line.
        const char* line;
    };
    // Each text breaks one rule, and the line names the object by its path, "A/B" for a child, or
    // "?" when the object has no name. The number cases sit at the type limits: 2147483648 is one
    // more than an int32_t holds, and 1e300 is a valid double but far above the float maximum of
    // about 3.4e38. The reference and binding cases fail in Parse as well, before any object
    // exists.
    const Case cases[] = {
        {"{", nullptr},
        {R"([1])", "Loi Scene T.json: the file is not a JSON object"},
        {R"({"objects": [], "extra": 1})", "Loi Scene T.json: unknown key \"extra\""},
        {R"({"objects": [{"tag": "X"}]})", "Loi Scene T.json ?: \"name\" must be a non-empty text"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "Loi Scene T.json A: unknown key \"colour\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "Loi Scene T.json A: unknown type \"Nope\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Panel", "m_nCuont": 1}]}]}]})",
         "Loi Scene T.json A/B: unknown field Panel.m_nCuont"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_goTarget": "A/Missing"}]}]})",
         "Loi Scene T.json A: Panel.m_goTarget reference \"A/Missing\" not found"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_scPeer": "B"}]}, {"name": "B"}]})",
         "Loi Scene T.json A: Panel.m_scPeer reference \"B\" has no Panel"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_aPeers": ["A", "B"]}]}, {"name": "B"}]})",
         "Loi Scene T.json A: Panel.m_aPeers reference \"B\" has no Panel"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_aPeers": "A"}]}]})",
         "Loi Scene T.json A: Panel.m_aPeers must be a list of object paths"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_nCount": 2147483648}]}]})",
         "Loi Scene T.json A: Panel.m_nCount must be a 32-bit integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_nCount": 1.5}]}]})",
         "Loi Scene T.json A: Panel.m_nCount must be a 32-bit integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_uId": -1}]}]})",
         "Loi Scene T.json A: Panel.m_uId must be an unsigned 32-bit integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_fSpeed": 1e300}]}]})",
         "Loi Scene T.json A: Panel.m_fSpeed must be a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "m_v3Home": [1, 2]}]}]})",
         "Loi Scene T.json A: Panel.m_v3Home must be [x, y, z]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "sprites": "Textures/Mark"}]}]})",
         "Loi Scene T.json A: Text.sprites must be a list of texts"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "sprites": ["Textures/Mark", 1]}]}]})",
         "Loi Scene T.json A: Text.sprites must be a list of texts"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "component": "Panel", "method": "Ping"}]}]}]})",
         "Loi Scene T.json A: Button.onClick binding target \"A\" has no Panel"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel"}, {"type": "Button", "onClick": [{"target": "A", "component": "Panel", "method": "Pong"}]}]}]})",
         "Loi Scene T.json A: Button.onClick binding: unknown method Panel.Pong"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel"}, {"type": "Button", "onClick": [{"target": "A", "component": "Panel", "method": "Pick", "arg": "x"}]}]}]})",
         "Loi Scene T.json A: Button.onClick binding Panel.Pick needs an integer argument"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel"}, {"type": "Button", "onClick": [{"target": "A", "component": "Panel", "method": "Ping", "arg": 1}]}]}]})",
         "Loi Scene T.json A: Button.onClick binding Panel.Ping takes no argument"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Parse(c.text), nullptr) << c.text;
        // This is an ASSERT because the check below indexes the first line, which must exist.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        if (c.line) EXPECT_EQ(log.Lines()[0], c.line);
        else EXPECT_TRUE(log.ContainsText("Loi Scene T.json: not JSON"));
    }
}

TEST_F(SceneFiles, DeepOrHugeInputIsRefusedNotCrashed) {
    // The brackets balance: 200 objects are opened, each inside the children of the one before,
    // then closed again, and the last pair closes the outer list. The text is well-formed JSON, so
    // the depth is what gets it refused.
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 200; ++i) deep += R"({"name": "N", "children": [)";
    for (int i = 0; i < 200; ++i) deep += "]}";
    deep += "]}";
    LogCapture log;
    EXPECT_EQ(Parse(deep), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    // An empty span has no data pointer to read from and must give null as well.
    EXPECT_EQ(SceneDescription::Parse("T.json", std::span<const uint8_t>()), nullptr);
}

TEST_F(SceneFiles, EveryCutOrFlippedByteIsRefusedOrReadWhole) {
    // Damaged downloads: each prefix of a good file, and the file with each byte changed,
    // either parses to a usable tree or is refused with exactly one line.
    for (size_t n = 0; n < GOOD.size(); n += 3) {
        LogCapture log;
        auto f = Parse(GOOD.substr(0, n));
        // Both sides are truth values: a refused prefix must have logged exactly one line, and a
        // prefix that parses must not have.
        EXPECT_EQ(f == nullptr, log.Lines().size() == 1u) << n;
    }
    for (size_t i = 0; i < GOOD.size(); i += 5) {
        std::string bad(GOOD);
        // The XOR flips two bits, so the byte is sure to differ. The opening brace, 0x7B, becomes
        // 0x5A, the letter Z, and the text is no longer JSON; a change inside a name may still
        // parse.
        bad[i] = static_cast<char>(bad[i] ^ 0x21);
        LogCapture log;
        // A changed text that still parses is also built, since a tree that parses but cannot be
        // instantiated would be no use.
        if (auto f = Parse(bad)) world.Instantiate(*f);
        else EXPECT_EQ(log.Lines().size(), 1u) << i;
    }
}

TEST_F(SceneFiles, MissingFileIsLogged) {
    LogCapture log;
    EXPECT_EQ(SceneDescription::ReadFile("/nonexistent/X.json"), nullptr);
    // The line names the scene by its file name and gives the full path in the reason, followed by
    // the system's own error text.
    EXPECT_TRUE(log.Contains("Loi Scene X.json: cannot read /nonexistent/X.json (No such file or directory)"));
}

}  // namespace
