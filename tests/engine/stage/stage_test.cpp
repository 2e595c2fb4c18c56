// Stage loading: completes on a later frame, replaces everything but the survivors, and the
// order of "done" against the new stage's hooks.
#include "support/engine_fixture.h"

#include "engine/runtime/time.h"
#include "engine/routine/routine.h"
#include "engine/stage/stages.h"

using namespace engine;
using namespace enginetest;

namespace {

// Checks how one stage replaces another. SetUp registers two builders that log through Recorder
// components, and the tests switch between them with LoadNow or LoadAsync. A load asked for during
// a frame is carried out later, so the tests run frames and then compare the journal, the current
// stage name and the roots. Objects marked with DontDestroyOnLoad must come through the change.
class StageTest : public EngineTest {
protected:
    // Registering stores the builders without running them, so a test begins with no stage objects
    // until it loads one.
    void SetUp() override {
        eng.stages().Register("Old", [this] {
            auto* root = SceneObject::Create("OldRoot");
            SceneObject::Create("OldChild", root)->AddComponent<Recorder>(&journal, "old");
        });
        eng.stages().Register("New", [this] {
            auto* root = SceneObject::Create("NewRoot");
            root->AddComponent<Recorder>(&journal, "new");
            SceneObject::Create("Second", root)->AddComponent<Recorder>(&journal, "new2");
        });
    }
};

// Asks for the "New" stage from a coroutine and logs the frame numbers before and after the wait.
// It must sit on a survivor, because the coroutine resumes after the old stage is gone.
class Loader : public Component {
public:
    // Must be set before the first frame, since the coroutine begun in Start writes through it.
    Journal* j = nullptr;
    std::shared_ptr<AsyncOperation> op;
    void Start() override {
        // The object is passed as a parameter instead of being captured: parameters are kept in
        // the coroutine's frame, while the captures of this temporary lambda would be gone when it
        // resumes.
        StartCoroutine([](Loader* self) -> Routine {
            self->op = Engine::Current().stages().LoadAsync("New");
            self->op->completed = [self] { self->j->push_back("load.completed"); };
            self->j->push_back("load.asked@" + std::to_string(Time::frameCount()));
            co_await self->op;
            self->j->push_back("load.resumed@" + std::to_string(Time::frameCount()));
        }(this));
    }
};

TEST_F(StageTest, LoadCompletesNextFrameAndReplacesAllButSurvivors) {
    ASSERT_TRUE(eng.stages().LoadNow("Old"));
    auto* keeper = SceneObject::Create("Keeper");
    auto* kept = SceneObject::Create("KeptChild", keeper);
    DontDestroyOnLoad(kept);  // marks the root it belongs to
    kept->AddComponent<Recorder>(&journal, "kept");
    auto* loader = keeper->AddComponent<Loader>();
    loader->j = &journal;
    Ref<SceneObject> oldRoot(eng.world().FindRoot("OldRoot"));
    ASSERT_TRUE(oldRoot);
    journal.clear();

    eng.RunFrames(1);  // frame 1: the load is asked for in Start
    EXPECT_TRUE(oldRoot);
    EXPECT_FALSE(loader->op->isDone);
    EXPECT_TRUE(eng.stages().loading());
    // Removes the entries of the asking frame, "load.asked@1" among them, so the list below holds
    // frame 2 alone.
    journal.clear();

    eng.RunFrames(1);  // frame 2: it completes
    EXPECT_FALSE(oldRoot);
    EXPECT_TRUE(loader->op->isDone);
    EXPECT_EQ(eng.stages().current(), "New");
    // The old stage is torn down before the new one wakes. The completed callback comes between
    // the new stage's OnEnable and Start hooks, and the awaiting coroutine resumes after the
    // updates of the same frame.
    EXPECT_EQ(journal, (Journal{"old.OnDisable", "old.OnDestroy",
                                "new.Awake", "new.OnEnable", "new2.Awake", "new2.OnEnable",
                                "load.completed",
                                "new.Start", "new2.Start",
                                "kept.Update", "new.Update", "new2.Update",
                                "load.resumed@2"}));
    std::vector<std::string> roots;
    for (auto* r : eng.world().roots()) roots.push_back(r->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Keeper", "NewRoot"}));
    EXPECT_EQ(keeper->Find("KeptChild"), kept);
}

TEST_F(StageTest, UnknownStageIsRefusedAndNothingChanges) {
    ASSERT_TRUE(eng.stages().LoadNow("Old"));
    // An unknown name gives a null operation, so a caller has to check the result before awaiting
    // it.
    EXPECT_EQ(eng.stages().LoadAsync("Nowhere"), nullptr);
    EXPECT_FALSE(eng.stages().LoadNow("Nowhere"));
    eng.RunFrames(2);
    EXPECT_NE(eng.world().FindRoot("OldRoot"), nullptr);
    EXPECT_EQ(eng.stages().current(), "Old");
}

TEST_F(StageTest, LoadNowFromInsideAFrameWaitsForTheEndOfThatFrame) {
    ASSERT_TRUE(eng.stages().LoadNow("Old"));
    auto* o = eng.world().FindRoot("OldRoot")->Find("OldChild");
    auto* r = o->GetComponent<Recorder>();
    bool asked = false;
    r->onUpdate = [&](Recorder& self) {
        if (asked) return;
        asked = true;
        // True here means the request was accepted. The switch itself happens once the frame's
        // updates are done.
        EXPECT_TRUE(Engine::Current().stages().LoadNow("New"));
        self.object()->SetName("still here");  // the caller is not torn down under its feet
    };
    eng.RunFrames(1);
    EXPECT_EQ(eng.stages().current(), "New");
    EXPECT_NE(eng.world().FindRoot("NewRoot"), nullptr);
    EXPECT_EQ(eng.world().FindRoot("OldRoot"), nullptr);
}

}  // namespace

namespace {

TEST_F(StageTest, ObjectsMadeByTheDyingStageDoNotLeakIntoTheNextOne) {
    eng.stages().Register("Spawny", [this] {
        auto* r = SceneObject::Create("SpawnyRoot")->AddComponent<Recorder>(&journal, "spawny");
        r->onDestroy = [this](Recorder&) {
            SceneObject::Create("Leftover")->AddComponent<Recorder>(&journal, "leftover");
        };
    });
    ASSERT_TRUE(eng.stages().LoadNow("Spawny"));
    // No frame is running, so this call changes the stage before it returns.
    ASSERT_TRUE(eng.stages().LoadNow("New"));
    EXPECT_EQ(eng.world().FindRoot("Leftover"), nullptr);
    // The leftover made during the teardown was itself destroyed with its hooks, rather than just
    // being absent from the new stage.
    EXPECT_EQ(Only(journal, "leftover.").back(), "leftover.OnDestroy");
    EXPECT_NE(eng.world().FindRoot("NewRoot"), nullptr);
}

}  // namespace
