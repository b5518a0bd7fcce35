/*
 * Builds small object trees in a World and checks lookups, active flags, parenting, destruction
 * and scene changes. The fixture gives each test a fresh World, and Make fills it. Destroy and the
 * scene loads are requests: the tree changes while RunFrame runs, so the tests look at it before
 * and after a frame. Ref handles are what the tests ask once an object may be gone, because a raw
 * pointer cannot tell.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Log.h"
#include "platform/SceneDescription.h"
#include "platform/World.h"

using namespace platform;

namespace {

// Has no hooks or data: it is just a type to add, look up and watch through a Ref.
struct Marker : Component {};

class ObjectModel : public ::testing::Test {
protected:
    World world;
    // The second value is the time by which one RunFrame moves the loop clock.
    ST_FrameTime frame{0, 1.0f / 60, 1.0f / 18};
    GameObject* Make(const char* name, GameObject* parent = nullptr, const char* tag = "") {
        GameObject* o = world.CreateObject(name, parent);
        o->SetTag(tag);
        return o;
    }
};

TEST_F(ObjectModel, ChildrenInOrderAndFindByNameAndPath) {
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root);
    GameObject* b = Make("B", root);
    Make("A", root);  // a second "A": lookups take the first
    GameObject* c = Make("C", b);
    ASSERT_EQ(root->ChildCount(), 3u);
    EXPECT_EQ(root->Child(0), a);
    EXPECT_EQ(root->Child(1), b);
    // Three children take indexes 0 to 2, so 3 is the first index past the end and must read as
    // null.
    EXPECT_EQ(root->Child(3), nullptr);
    struct Case {
        const char* path;
        GameObject* want;
    };
    // Paths start below the object and go down one level per part. "C" finds nothing although C
    // exists, because a single name is matched against direct children and C sits under B.
    for (auto k : {Case{"A", a}, Case{"B/C", c}, Case{"B/X", nullptr}, Case{"", nullptr}, Case{"C", nullptr}})
        EXPECT_EQ(root->Find(k.path), k.want) << k.path;
    // A path given to the world starts with the name of the root itself.
    EXPECT_EQ(world.Find("Root/B/C"), c);
    // C keeps its own flag; it drops out of the scene lookup because its parent is now off.
    b->SetActive(false);
    EXPECT_EQ(root->Find("B/C"), c) << "a child lookup sees inactive children";
    EXPECT_EQ(world.Find("Root/B/C"), nullptr) << "the scene lookup sees active objects only";
}

TEST_F(ObjectModel, TagLookupsSeeActiveObjectsOnly) {
    GameObject* p = Make("P");
    GameObject* n1 = Make("N1", p, "Npc");
    GameObject* n2 = Make("N2", p, "Npc");
    GameObject* n3 = Make("N3", nullptr, "Npc");
    // N2 goes by its own flag here, while N1 goes later through its parent P. That leaves N3,
    // which has no parent.
    n2->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Npc"), n1);
    EXPECT_EQ(world.FindGameObjectsWithTag("Npc"), (std::vector<GameObject*>{n1, n3}));
    p->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Npc"), n3);
    EXPECT_EQ(world.FindWithTag("Missing"), nullptr);
}

TEST_F(ObjectModel, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject* a = Make("A");
    GameObject* b = Make("B", a);
    GameObject* c = Make("C", b);
    // C is switched off before A, so that switching A back on can show the difference between the
    // two flags.
    c->SetActive(false);
    a->SetActive(false);
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_FALSE(c->ActiveInHierarchy()) << "its own flag still holds it back";
    // Moving under an inactive parent hides; moving out shows again.
    GameObject* hidden = Make("Hidden");
    hidden->SetActive(false);
    // Nobody touches the flag of B in these moves; its state in the hierarchy is worked out from
    // the new parent.
    b->SetParent(hidden);
    EXPECT_FALSE(b->ActiveInHierarchy());
    b->SetParent(nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

TEST_F(ObjectModel, ReparentKeepsWorldPositionOrLocalValues) {
    GameObject* p = Make("P");
    p->SetLocalPosition({10, 20, 0});
    p->SetLocalScale({2, 2, 1});
    GameObject* o = Make("O");
    o->SetLocalPosition({14, 26, 0});
    // With true the object stays where it is in the world, so its local values are recomputed: (14
    // - 10) / 2 = 2, (26 - 20) / 2 = 3, and a scale of 1 under a parent scale of 2 becomes 0.5.
    o->SetParent(p, true);
    EXPECT_EQ(o->LocalPosition(), (Vec3{2, 3, 0}));
    EXPECT_EQ(o->Position(), (Vec3{14, 26, 0}));
    EXPECT_EQ(o->LocalScale(), (Vec3{0.5f, 0.5f, 1}));
    GameObject* q = Make("Q");
    q->SetLocalPosition({1, 1, 0});
    // With false the local values stay and the world position moves: 10 + 1 * 2 = 12 and 20 + 1 *
    // 2 = 22.
    q->SetParent(p, false);
    EXPECT_EQ(q->LocalPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(q->Position(), (Vec3{12, 22, 0}));
}

TEST_F(ObjectModel, ParentCannotMoveBelowItsOwnChild) {
    LogCapture log;
    GameObject* a = Make("A");
    GameObject* b = Make("B", a);
    // The move would make a cycle. It is refused with a log line and both parent links stay as
    // they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(log.Contains("Loi GameObject SetParent A: a parent cannot sit below its child"));
}

TEST_F(ObjectModel, DestroyTakesEffectAtEndOfFrameAndHandlesReadNone) {
    GameObject* o = Make("O");
    GameObject* child = Make("Child", o);
    Marker* m = o->AddComponent<Marker>();
    // The handles are taken before Destroy, so they cover the object, its child and its component
    // through the whole removal.
    Ref<GameObject> ro = o;
    Ref<GameObject> rc = child;
    Ref<Marker> rm = m;
    world.Destroy(o);
    EXPECT_TRUE(ro) << "still there until the frame ends";
    world.RunFrame(frame);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc) << "children go with their parent";
    EXPECT_FALSE(rm) << "components go with their object";
    EXPECT_TRUE(world.Roots().empty());
    // A new object may reuse the slot; the old handle must still read none.
    GameObject* fresh = Make("Fresh");
    EXPECT_FALSE(ro);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(ObjectModel, DelayedDestroyWaitsForLoopTime) {
    GameObject* o = Make("Effect");
    Ref<GameObject> r = o;
    world.Destroy(o, 0.5f);
    ST_FrameTime tenth{0, 0.1f, 1.0f / 18};
    // Four frames of 0.1 s reach 0.4 s, short of the 0.5 s delay; the fifth reaches it.
    for (int i = 0; i < 4; ++i) world.RunFrame(tenth);
    EXPECT_TRUE(r);
    world.RunFrame(tenth);
    EXPECT_FALSE(r) << "gone at the end of the frame that reaches 0.5 s";
}

TEST_F(ObjectModel, DestroyComponentLeavesTheObject) {
    GameObject* o = Make("O");
    Marker* m = o->AddComponent<Marker>();
    Ref<Marker> rm = m;
    // The lookup hides the component at once, but its removal waits for the end of the frame like
    // that of an object. That is why the handle and the count are read after RunFrame.
    world.Destroy(m);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr) << "a component on its way out is not found";
    world.RunFrame(frame);
    EXPECT_FALSE(rm);
    EXPECT_TRUE(Ref<GameObject>(o));
    EXPECT_EQ(o->ComponentCount(), 0u);
}

TEST_F(ObjectModel, SceneLoadReplacesAllButKeptObjects) {
    auto scene = SceneDescription::Parse("Next.json", std::string_view(R"({"objects":[{"name":"New"}]})"));
    ASSERT_TRUE(scene);
    world.Scenes().Add("Next", scene);
    GameObject* kept = Make("Kept");
    GameObject* keptChild = Make("KeptChild", kept);
    world.DontDestroyOnLoad(keptChild);  // keeps its root, and so itself
    GameObject* gone = Make("Gone");
    Ref<GameObject> rk = kept, rg = gone;
    // True means that the request was accepted; the change itself comes with the next frame.
    ASSERT_TRUE(world.LoadScene("Next"));
    EXPECT_TRUE(rg) << "the old scene stands until the end of the frame";
    world.RunFrame(frame);
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rg);
    EXPECT_NE(world.Find("New"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    LogCapture log;
    // An unknown name is refused at the call, with a log line, so no frame is needed to see the
    // failure.
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Loi LoadScene Nowhere: no such scene"));
}

TEST_F(ObjectModel, AsyncSceneLoadReportsProgressThenStands) {
    world.Scenes().Add("Map",
                       SceneDescription::Parse("Map.json", std::string_view(R"({"objects":[{"name":"MapRoot"}]})")));
    Make("Old");
    auto op = world.LoadSceneAsync("Map");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    // The load is spread over two frames. After the first it has made progress but the old scene
    // still stands; the second swaps the objects and completes the operation.
    world.RunFrame(frame);
    EXPECT_FALSE(op->IsDone());
    EXPECT_GT(op->Progress(), 0.0f);
    EXPECT_NE(world.Find("Old"), nullptr);
    world.RunFrame(frame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_NE(world.Find("MapRoot"), nullptr);

    LogCapture log;
    // A load that cannot start still returns an operation, already done and failed, so callers can
    // use the result without a null check.
    auto bad = world.LoadSceneAsync("NoMap");
    EXPECT_TRUE(bad->IsDone()) << "a waiting routine must not hang on a load that cannot start";
    EXPECT_TRUE(bad->Failed());
    EXPECT_TRUE(log.Contains("Loi LoadSceneAsync NoMap: no such scene"));
}

}  // namespace
