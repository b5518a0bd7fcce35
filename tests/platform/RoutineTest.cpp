/*
 * Checks coroutines that a component starts and the World resumes. StartRoutine runs the body at
 * once up to its first real wait, and later frames resume it when that wait is over. Runner holds
 * the bodies and writes the stages they reach into marks, which the tests compare frame by frame.
 * A routine ends by running out, by being stopped, or when its object is deactivated or destroyed,
 * and its handle then reads done.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/SceneDescription.h"
#include "platform/World.h"

using namespace platform;

namespace {

// Lets a test complete an operation at the moment it chooses.
struct Op : AsyncOperation {
    void Done() { Finish(); }
};

// Counts how far its routines got; `alive` drops when a routine's frame is destroyed.
struct Runner : Component {
    std::vector<std::string> marks;
    // Holding copies this pointer into its coroutine frame, so the use count is one for the
    // component plus one for each such routine still alive.
    std::shared_ptr<int> token = std::make_shared<int>(0);

    Routine Frames() {
        marks.push_back("start");
        co_await NextFrame();
        marks.push_back("frame1");
        co_await NextFrame();
        marks.push_back("frame2");
    }
    Routine Seconds(float s) {
        co_await WaitSeconds(s);
        marks.push_back("woke");
    }
    // The coroutine frame stores a reference, not a copy, so the operation must outlive the wait.
    Routine Waits(const Op& op) {
        co_await Until(op);
        marks.push_back("op done");
    }
    Routine Predicate(const bool& flag) {
        // The lambda reads the caller's variable at each check, so the variable must live until
        // the routine ends.
        co_await Until([&flag] { return flag; });
        marks.push_back("flag");
    }
    Routine Holding() {
        std::shared_ptr<int> held = token;  // released only if the frame is destroyed
        for (;;) co_await NextFrame();
    }
    Routine Child() {
        marks.push_back("child");
        co_await NextFrame();
        marks.push_back("child end");
    }
    Routine Parent() {
        marks.push_back("parent");
        // The child's first part runs inside this await, before the parent is suspended, which
        // puts "child" right after "parent" in the marks.
        co_await Child();
        marks.push_back("parent end");
    }
    Routine LoadsAScene(std::vector<float>& progress) {
        auto load = GetWorld().LoadSceneAsync("Next");
        while (!load->IsDone()) {
            // Progress is noted before each wait, so the first entry is the value right after the
            // request, 0.
            progress.push_back(load->Progress());
            co_await NextFrame();
        }
        // The loop has already seen the load finish, so this wait passes straight through.
        co_await Until(load);
        marks.push_back(load->Failed() ? "failed" : "loaded");
    }
    Routine HidesItself() {
        // Switching the object off does not cut the body short: it runs on to its next co_await
        // and is ended there.
        gameObject()->SetActive(false);
        marks.push_back("after hide");
        co_await NextFrame();
        marks.push_back("never");
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        // The MainThread queue is static and shared by all tests in the process, so tasks left by
        // an earlier test must be cleared first.
        MainThread::Reset();
        obj = world.CreateObject("O");
        runner = obj->AddComponent<Runner>();
    }
    void Frame(float dt = 1.0f / 60) { world.RunFrame({0, dt, 1.0f / 18}); }
    using Marks = std::vector<std::string>;
    World world;
    GameObject* obj = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Routines, RunAtOnceThenOneStageEachFrame) {
    RoutineHandle h = runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->marks, (Marks{"start"}));
    Frame();
    EXPECT_EQ(runner->marks, (Marks{"start", "frame1"}));
    EXPECT_TRUE(h.IsRunning());
    Frame();
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, WaitSecondsOnLoopTime) {
    runner->StartRoutine(runner->Seconds(0.5f));
    // Four frames of 0.1 s make 0.4 s, so the routine still sleeps; the fifth brings it to 0.5 s.
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_TRUE(runner->marks.empty());
    Frame(0.1f);
    EXPECT_EQ(runner->marks, (Marks{"woke"}));
    runner->StartRoutine(runner->Seconds(0));
    EXPECT_EQ(runner->marks.size(), 1u) << "a zero wait still waits for the next frame";
    Frame();
    EXPECT_EQ(runner->marks.size(), 2u);
}

TEST_F(Routines, UntilAnAsyncOperationOrPredicate) {
    Op op;
    bool flag = false;
    runner->StartRoutine(runner->Waits(op));
    runner->StartRoutine(runner->Predicate(flag));
    Frame();
    Frame();
    EXPECT_TRUE(runner->marks.empty());
    // Post just queues the call. The operation is still open when the next frame checks it, so
    // "flag" comes first; Pump then runs Done and the frame after that resumes the routine.
    MainThread::Post([&] { op.Done(); });  // completes at the pump after this frame
    flag = true;
    Frame();
    EXPECT_EQ(runner->marks, (Marks{"flag"}));
    MainThread::Pump();
    Frame();
    EXPECT_EQ(runner->marks, (Marks{"flag", "op done"}));
    Op done;
    done.Done();
    runner->StartRoutine(runner->Waits(done));
    EXPECT_EQ(runner->marks.back(), "op done") << "a finished operation does not wait";
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEnd) {
    runner->StartRoutine(runner->Parent());
    EXPECT_EQ(runner->marks, (Marks{"parent", "child"}));
    // Two frames are run and the marks are read after both, so the test fixes the order of the
    // stages but not the frame in which the parent resumes.
    Frame();
    Frame();
    EXPECT_EQ(runner->marks, (Marks{"parent", "child", "child end", "parent end"}));
}

TEST_F(Routines, EndWithTheirObjectDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (auto c : {Case{"deactivated", false}, Case{"destroyed", true}}) {
        GameObject* o = world.CreateObject(c.name);
        Runner* r = o->AddComponent<Runner>();
        // A weak pointer watches the count without adding to it. The count is 2 while the routine
        // holds its copy, 1 when just the component is left, and 0 when the component is gone too.
        std::weak_ptr<int> token = r->token;
        RoutineHandle h = r->StartRoutine(r->Holding());
        Frame();
        EXPECT_EQ(token.use_count(), 2);
        if (c.destroy) world.Destroy(o);
        else o->SetActive(false);
        Frame();
        EXPECT_TRUE(h.IsDone()) << c.name;
        EXPECT_EQ(token.use_count(), c.destroy ? 0 : 1) << c.name << ": the routine's locals are released";
        if (!c.destroy) {
            o->SetActive(true);
            Frame();
            EXPECT_TRUE(h.IsDone()) << "a routine does not come back with its object";
        }
    }
}

TEST_F(Routines, StagedSceneLoadOnAKeptObject) {
    world.Scenes().Add("Next", SceneDescription::Parse("Next.json", std::string_view(R"({"objects":[{"name":"N"}]})")));
    // Without this the scene change would destroy the runner's object, and the routine would end
    // before it could see the load complete.
    world.DontDestroyOnLoad(obj);
    std::vector<float> progress;
    runner->StartRoutine(runner->LoadsAScene(progress));
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(runner->marks, (Marks{"loaded"}));
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_GT(progress.back(), 0.0f);
    EXPECT_NE(world.Find("N"), nullptr);
}

TEST_F(Routines, HidingItsOwnObjectEndsTheRoutineAtItsNextWait) {
    RoutineHandle h = runner->StartRoutine(runner->HidesItself());
    // The body reached its wait inside StartRoutine, so the handle that comes back is already
    // done.
    EXPECT_EQ(runner->marks, (Marks{"after hide"}));
    EXPECT_TRUE(h.IsDone());
    obj->SetActive(true);
    Frame();
    EXPECT_EQ(runner->marks, (Marks{"after hide"}));
}

TEST_F(Routines, RefusedOnAnInactiveObject) {
    LogCapture log;
    obj->SetActive(false);
    // Calling Frames() creates the coroutine without running any of it; StartRoutine refuses it,
    // so even "start" is missing from the marks.
    RoutineHandle h = runner->StartRoutine(runner->Frames());
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(runner->marks.empty());
    EXPECT_TRUE(log.Contains("Loi StartRoutine O: object is not active"));
}

TEST_F(Routines, StopEndsOneOrAll) {
    RoutineHandle a = runner->StartRoutine(runner->Holding());
    RoutineHandle b = runner->StartRoutine(runner->Holding());
    // Stopping through a handle ends that one routine, even though both run the same body on the
    // same component.
    a.Stop();
    EXPECT_TRUE(a.IsDone());
    EXPECT_TRUE(b.IsRunning());
    runner->StopAllRoutines();
    EXPECT_TRUE(b.IsDone());
    EXPECT_EQ(world.RoutineCount(), 0u);
}

}  // namespace
