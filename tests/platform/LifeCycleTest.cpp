/*
 * Checks which life cycle calls a world makes on components, and in what order. Recorders write
 * "object.call" lines into one shared journal, and a test takes the journal after each action to
 * compare just the calls that action caused. Create follows activation at once, Start waits for a
 * frame, and OnDestroy waits for the end of the frame. The last test counts OnDisable calls
 * instead of reading the journal.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/World.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

class LifeCycle : public ::testing::Test {
protected:
    // The journal is static and outlives each world, so entries left by an earlier test must go
    // first.
    void SetUp() override { Recorder::Journal().clear(); }
    // Copies the journal and empties it, so that the next expectation sees only newer calls.
    Journal Take() {
        Journal j = Recorder::Journal();
        Recorder::Journal().clear();
        return j;
    }
    World world;
    // In order: fixed steps to run, frame time, and fixed step time, here one step of 1/18 s.
    ST_FrameTime oneStep{1, 1.0f / 18, 1.0f / 18};
};

TEST_F(LifeCycle, OrderOverAnObjectsLife) {
    GameObject* o = world.CreateObject("O");
    o->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Journal{"O.Create"})) << "Create runs as soon as an active object has the component";
    world.RunFrame(oneStep);
    EXPECT_EQ(Take(), (Journal{"O.Start", "O.FixedUpdate", "O.Update"}));
    world.RunFrame({2, 0.1f, 1.0f / 18});
    EXPECT_EQ(Take(), (Journal{"O.FixedUpdate", "O.FixedUpdate", "O.Update"}));
    world.Destroy(o);
    world.RunFrame({0, 0.01f, 1.0f / 18});
    // Destroy only marks the object: it still gets its Update in this frame, and OnDestroy comes
    // after it.
    EXPECT_EQ(Take(), (Journal{"O.Update", "O.OnDestroy"}));
}

// What only holds data for others to read (every layer renderer of every character) costs the
// frame loop nothing.
class Holder : public Recorder {
public:
    // Deriving from Recorder means that a frame call made in spite of this flag would show in the
    // journal.
    Holder() { m_bTakesNoCalls = true; }
};

TEST_F(LifeCycle, AComponentThatTakesNoCallsIsOnlyCreatedAndDestroyed) {
    GameObject* o = world.CreateObject("O");
    o->AddComponent<Holder>();
    EXPECT_EQ(Take(), (Journal{"O.Create"}));
    world.RunFrame(oneStep);
    o->SetActive(false);
    o->SetActive(true);
    world.RunFrame(oneStep);
    EXPECT_TRUE(Take().empty());
    world.Destroy(o);
    world.RunFrame({0, 0.01f, 1.0f / 18});
    EXPECT_EQ(Take(), (Journal{"O.OnDestroy"}));
}

TEST_F(LifeCycle, InactiveObjectsGetNoCallsAndCreateWaitsForActivation) {
    GameObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    GameObject* o = world.CreateObject("O", parent);
    o->AddComponent<Recorder>();
    world.RunFrame(oneStep);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // Activating the parent is enough, and Create runs inside SetActive, before any frame.
    EXPECT_EQ(Take(), (Journal{"O.Create"}));
    world.RunFrame(oneStep);
    EXPECT_EQ(Take(), (Journal{"O.Start", "O.FixedUpdate", "O.Update"}));
    parent->SetActive(false);
    world.RunFrame(oneStep);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    world.RunFrame(oneStep);
    EXPECT_EQ(Take(), (Journal{"O.FixedUpdate", "O.Update"})) << "Create and Start run once only";
}

TEST_F(LifeCycle, ShowThenHideRunsCreateButNotStart) {
    // The interface root shows and hides each screen at start so that the screens run their
    // Create; their first-enable hook must wait until a screen is really shown.
    GameObject* root = world.CreateObject("Root");
    GameObject* screen = world.CreateObject("Screen", root);
    screen->SetActive(false);
    screen->AddComponent<Recorder>();
    screen->SetActive(true);
    screen->SetActive(false);
    world.RunFrame(oneStep);
    // Create is owed from the brief showing; Start is not, because the screen is hidden again when
    // the frame runs.
    EXPECT_EQ(Take(), (Journal{"Screen.Create"}));
    screen->SetActive(true);
    world.RunFrame(oneStep);
    EXPECT_EQ(Take(), (Journal{"Screen.Start", "Screen.FixedUpdate", "Screen.Update"}));
}

TEST_F(LifeCycle, OnDestroyOnlyAfterCreateAndChildrenToo) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B", a);
    b->AddComponent<Recorder>();
    GameObject* c = world.CreateObject("C", a);
    c->SetActive(false);
    c->AddComponent<Recorder>();  // never created
    // Drops B.Create, so that only the calls caused by the destruction are compared.
    Take();
    world.Destroy(a);
    world.EndOfFrame();
    // Destroying A takes its children along, but C was never active, had no Create and so gets no
    // OnDestroy.
    EXPECT_EQ(Take(), (Journal{"B.OnDestroy"}));
}

TEST_F(LifeCycle, ObjectMadeDuringAFrameStartsNextPass) {
    struct Spawner : Recorder {
        // Replaces the recording Update, which is why no "S.Update" appears in the journal below.
        void Update() override {
            // Without this check each further frame would add another child.
            if (!spawned) {
                spawned = true;
                gameObject()->GetWorld().CreateObject("Child")->AddComponent<Recorder>();
            }
        }
        bool spawned = false;
    };
    world.CreateObject("S")->AddComponent<Spawner>();
    Take();
    world.RunFrame({0, 0.01f, 1.0f / 18});
    EXPECT_EQ(Take(), (Journal{"S.Start", "Child.Create"})) << "no Update in the pass that made it";
    world.RunFrame(oneStep);
    // The child's Start comes before any fixed update of the frame, even that of the older object.
    EXPECT_EQ(Take(), (Journal{"Child.Start", "S.FixedUpdate", "Child.FixedUpdate", "Child.Update"}));
}

}  // namespace

namespace {

// Counts the times its object stopped being active in the hierarchy.
class DisableCounter : public Component {
public:
    int m_nDisabled = 0;

protected:
    void OnDisable() override { ++m_nDisabled; }
};

}  // namespace

// OnDisable follows the object's effective state, its own flag together with those of its parents,
// and fires only when that goes from active to inactive.
TEST_F(LifeCycle, OnDisableWhenTheObjectOrAParentIsHiddenOnceCreated) {
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", parent);
    GameObject* hiddenChild = world.CreateObject("H", parent);
    auto* onParent = parent->AddComponent<DisableCounter>();
    auto* onChild = child->AddComponent<DisableCounter>();
    auto* onHidden = hiddenChild->AddComponent<DisableCounter>();
    hiddenChild->SetActive(false);
    EXPECT_EQ(onHidden->m_nDisabled, 1);
    parent->SetActive(false);
    EXPECT_EQ(onParent->m_nDisabled, 1);
    EXPECT_EQ(onChild->m_nDisabled, 1);
    EXPECT_EQ(onHidden->m_nDisabled, 1) << "already hidden on its own";
    child->SetActive(false);
    EXPECT_EQ(onChild->m_nDisabled, 1) << "its parent already hid it";
    // Never created: never disabled.
    GameObject* late = world.CreateObject("L", parent);
    // The parent is still hidden here, so the component never gets its Create.
    auto* onLate = late->AddComponent<DisableCounter>();
    late->SetActive(false);
    EXPECT_EQ(onLate->m_nDisabled, 0);
}
