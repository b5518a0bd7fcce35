// The game components' shared life cycle and their one list of scene references: the list
// gives both the scene fields and the creation check's log line.

#include "core/GameComponent.h"

#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LogCapture;

namespace {

// The journal is global so that it outlives any Probe: UnCreate can still be read once the
// component is gone.
std::vector<std::string> g_journal;

// A component with one reference of each kind the scenes give: an object, a platform
// component, and a condition spelt otherwise than "<name> == null".
class Probe : public GameComponent {
public:
    // Each call passes the visitor a member and its name; the optional third text replaces the
    // default "name == null" condition. The order here is the order of names in the log line, and
    // a reference left out would be neither checked nor filled from a scene.
    template <class V> static void SceneReferences(V& v) {
        v(&Probe::m_goTarget, "m_goTarget");
        v(&Probe::m_txLabel, "m_txLabel");
        v(&Probe::m_goOdd, "m_goOdd", "m_goOdd== null");
    }
    static void Register(platform::TypeRegistry& registry) {
        auto type = registry.Add<Probe>("GameComponentProbe");
        AddSceneReferences<Probe>(type);
    }
    // The check reports through the log as well as the result. The string given here, not the
    // registered type name, is what appears after "Loi" in the line.
    bool Check(EN_REFERENCE_LOG enLog) const { return CheckSceneReferences(*this, "Probe", enLog); }

    platform::Ref<platform::GameObject> m_goTarget;
    platform::Ref<platform::Text> m_txLabel;
    platform::Ref<platform::GameObject> m_goOdd;

protected:
    // The hooks only record their names, so a journal compared as a whole proves both the order
    // and the number of calls.
    void Create() override { g_journal.push_back("Create"); }
    void Start() override { g_journal.push_back("Start"); }
    void Activate() override { g_journal.push_back("Activate"); }
    void UnCreate() override { g_journal.push_back("UnCreate"); }
};

class GameComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing comes before the component is added, since Create may be recorded as soon as
        // that happens.
        g_journal.clear();
        probe = world.CreateObject("Probe")->AddComponent<Probe>();
        target = world.CreateObject("Target");
        label = world.CreateObject("Label")->AddComponent<platform::Text>();
    }
    void SetAll() {
        probe->m_goTarget = target;
        probe->m_txLabel = label;
        probe->m_goOdd = target;
    }

    // The world owns the objects; the pointers below are plain views into it and must not be
    // followed once their object is destroyed.
    platform::World world;
    Probe* probe = nullptr;
    platform::GameObject* target = nullptr;
    platform::Text* label = nullptr;
};

}  // namespace

TEST_F(GameComponentTest, LifeCycleRunsActivateOnEachFixedStepAndUnCreateOnDestroy) {
    // The first number is the count of fixed steps: 2 gives two Activate entries, after a single
    // Create and Start.
    world.RunFrame({2, 0.1f, 1.0f / 18});
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Create", "Start", "Activate", "Activate"}));
    g_journal.clear();
    probe->gameObject()->SetActive(false);
    world.RunFrame({1, 0.05f, 1.0f / 18});
    EXPECT_TRUE(g_journal.empty()) << "an inactive component does no step";
    world.Destroy(probe->gameObject());
    // Destruction is checked after one more frame. Its step count is 0, so UnCreate cannot depend
    // on a fixed step, and it arrives although the object was inactive.
    world.RunFrame({0, 0.01f, 1.0f / 18});
    EXPECT_EQ(g_journal, (std::vector<std::string>{"UnCreate"}));
}

TEST_F(GameComponentTest, OneLineNamesEveryReferenceWhenAnyIsMissing) {
    // The odd condition keeps its missing space, because the text is logged exactly as the list
    // spells it.
    const std::string kLine = "Loi Probe Create m_goTarget == null || m_txLabel == null || m_goOdd== null";
    struct Case {
        const char* name;
        bool target, label, odd;
    };
    // The same full line is expected whether three references or just one are missing, so this
    // mode does not tell which one it was.
    for (const Case& c : {Case{"none set", false, false, false}, Case{"only the text missing", true, false, true},
                          Case{"only the odd one missing", true, true, false}}) {
        probe->m_goTarget = c.target ? target : nullptr;
        probe->m_txLabel = c.label ? label : nullptr;
        probe->m_goOdd = c.odd ? target : nullptr;
        LogCapture log;
        EXPECT_FALSE(probe->Check(GameComponent::EN_REFERENCE_LOG::OneLine)) << c.name;
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{kLine})) << c.name;
    }
    SetAll();
    LogCapture log;
    EXPECT_TRUE(probe->Check(GameComponent::EN_REFERENCE_LOG::OneLine));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameComponentTest, LinePerReferenceNamesOnlyTheMissingOnes) {
    SetAll();
    // The label stays set between two missing references, which shows that it is skipped and that
    // the lines keep the list's order.
    probe->m_goTarget = nullptr;
    probe->m_goOdd = nullptr;
    LogCapture log;
    EXPECT_FALSE(probe->Check(GameComponent::EN_REFERENCE_LOG::LinePerReference));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Loi Probe Create m_goTarget == null", "Loi Probe Create m_goOdd== null"}));
}

TEST_F(GameComponentTest, AReferenceToADestroyedTargetIsMissing) {
    SetAll();
    // The probe is never told of the destruction; its reference must turn null by itself. From the
    // next frame on the fixture's label pointer is stale, so the test no longer uses it.
    world.Destroy(label->gameObject());
    world.RunFrame({0, 0.01f, 1.0f / 18});
    LogCapture log;
    EXPECT_FALSE(probe->Check(GameComponent::EN_REFERENCE_LOG::LinePerReference));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Loi Probe Create m_txLabel == null"}));
}

TEST_F(GameComponentTest, TheListGivesTheSceneFieldsByName) {
    Probe::Register(platform::TypeRegistry::Instance());
    const platform::TypeInfo* type = platform::TypeRegistry::Instance().Find("GameComponentProbe");
    ASSERT_NE(type, nullptr);
    // The count is asserted first because the lookups below are dereferenced without a null check.
    ASSERT_EQ(type->fields.size(), 3u);
    EXPECT_EQ(type->Field("m_goTarget")->kind, platform::EN_FIELD_KIND::ObjectRef);
    EXPECT_EQ(type->Field("m_txLabel")->kind, platform::EN_FIELD_KIND::ComponentRef);
    EXPECT_EQ(type->Field("m_goOdd")->kind, platform::EN_FIELD_KIND::ObjectRef);

    // A scene value set through the field lands in the member the list names.
    const platform::ST_InstanceMap objects{target, label->gameObject()};
    platform::ST_FieldValue value;
    value.object = 1;
    type->Field("m_txLabel")->set(*probe, value, objects);
    value.object = 0;
    type->Field("m_goOdd")->set(*probe, value, objects);
    EXPECT_EQ(probe->m_txLabel.Get(), label);
    EXPECT_EQ(probe->m_goOdd.Get(), target);
    // Position 0 went to m_goOdd, and m_goTarget must stay empty: a setter writes no member but
    // its own.
    EXPECT_FALSE(probe->m_goTarget);
}
