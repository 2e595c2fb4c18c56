// Resumable routines: where they resume and when they stop.
#include "support/engine_fixture.h"

#include "engine/runtime/time.h"
#include "engine/routine/routine.h"

using namespace engine;
using namespace enginetest;

namespace {

class RoutineTest : public EngineTest {};

// Records the frame and the pass each resume happens in.
class Runner : public Component {
public:
    // Not owned: the journal has to outlive every routine that notes into it.
    Journal* j = nullptr;
    std::string pass = "outside";
    // Nothing sets pass back, so "outside" marks only notes made before the component's first
    // Update.
    void Update() override { pass = "update"; }
    void Note(const std::string& what) { j->push_back(what + "@" + std::to_string(Time::frameCount()) + ":" + pass); }
};

// A kind outside 0 to 3 matches no case and would note "resumed" at once, without waiting.
Routine Waits(Runner* r, int kind) {
    r->Note("begin");
    switch (kind) {
        case 0: co_await NextFrame{}; break;
        case 1: co_await EndOfFrame{}; break;
        case 2: co_await Seconds{0.5}; break;
        case 3: co_await SecondsRealtime{0.5}; break;
    }
    r->Note("resumed");
}

// Each routine starts in frame 1, so a wait of 0.5 s at 60 frames a second takes 30 more frames
// and ends in frame 31. At half speed game time needs 60 frames, giving 61, while real time still
// gives 31 even at scale 0.
TEST_F(RoutineTest, EachWaitResumesAtItsPoint) {
    struct Case { int kind; float timeScale; const char* resumed; };
    const Case cases[] = {
        {0, 1, "resumed@2:update"},   // next frame, after Update
        {1, 1, "resumed@1:update"},   // end of the frame it was started in
        {2, 1, "resumed@31:update"},  // 0.5 s of game time at 60 frames a second
        {2, 0.5f, "resumed@61:update"},
        {3, 0.5f, "resumed@31:update"},  // real time ignores the scale
        {3, 0, "resumed@31:update"},
    };
    for (auto& k : cases) {
        Engine::Current().time().timeScale = k.timeScale;
        Journal j;
        auto* o = SceneObject::Create("R");
        auto* r = o->AddComponent<Runner>();
        r->j = &j;
        // Starting the routine from Start puts its beginning inside a frame but before that
        // frame's Update, which is why "begin" is noted as outside.
        struct Starter : Component {
            Runner* r; int kind;
            void Start() override { r->StartCoroutine(Waits(r, kind)); }
        };
        // Start does not run until the next frame, so there is time to fill in r and kind after
        // the component is added.
        auto* s = o->AddComponent<Starter>();
        s->r = r;
        s->kind = k.kind;
        // The frame count goes on across the cases. The first one uses 70 frames and one for
        // cleanup, so the second starts from 71 and its frame 72 is shifted back to 1.
        const auto base = Time::frameCount();
        // Enough for the longest wait, which ends in frame 61.
        eng.RunFrames(70);
        ASSERT_EQ(j.size(), 2u) << k.kind;
        // Frame numbers relative to the frame the routine started in (frame 1).
        auto shift = [&](std::string s) {
            auto at = s.find('@'), colon = s.find(':');
            long f = std::stol(s.substr(at + 1, colon - at - 1)) - base;
            return s.substr(0, at + 1) + std::to_string(f) + s.substr(colon);
        };
        EXPECT_EQ(shift(j[0]), "begin@1:outside") << "runs at once up to its first wait";
        EXPECT_EQ(shift(j[1]), k.resumed) << "kind " << k.kind << " scale " << k.timeScale;
        Destroy(o);
        // Destroy is deferred; this frame carries it out before the journal that the runner points
        // to goes out of scope.
        eng.RunFrames(1);
    }
}

// The count rises before each wait, so it equals the number of times the routine has run,
// including the start.
Routine CountFrames(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopRulesEndRoutinesAndNeverResumeOnADeadObject) {
    enum Action { StopAll, StopOne, Deactivate, DeactivateParent, DestroyObject, DestroyComponent };
    for (Action action : {StopAll, StopOne, Deactivate, DeactivateParent, DestroyObject, DestroyComponent}) {
        auto* parent = SceneObject::Create("P");
        auto* o = SceneObject::Create("O", parent);
        auto* r = o->AddComponent<Runner>();
        int n = 0;
        RoutineHandle h = r->StartCoroutine(CountFrames(&n));
        EXPECT_TRUE(h);
        eng.RunFrames(2);
        // One run comes from StartCoroutine itself and two from the frames.
        EXPECT_EQ(n, 3);
        switch (action) {
            case StopAll: r->StopAllCoroutines(); break;
            case StopOne: r->StopCoroutine(h); break;
            case Deactivate: o->SetActive(false); break;
            case DeactivateParent: parent->SetActive(false); break;
            case DestroyObject: Destroy(o); break;
            case DestroyComponent: Destroy(r); break;
        }
        eng.RunFrames(3);
        // A deferred destroy still lets the routine run in the frame that asked for it.
        int expected = (action == DestroyObject || action == DestroyComponent) ? 4 : 3;
        EXPECT_EQ(n, expected) << "action " << action;
        // The scheduler must have let go of the routine, not merely have stopped resuming it.
        EXPECT_EQ(eng.routines().count(), 0u) << "action " << action;
        if (action == Deactivate || action == DeactivateParent) {
            // Both are switched on whichever was switched off, so the object is active in its
            // hierarchy again and only the routine's own end keeps n still.
            parent->SetActive(true);
            o->SetActive(true);
            eng.RunFrames(2);
            EXPECT_EQ(n, expected) << "reactivating does not bring a routine back";
        }
        Destroy(parent);
        eng.RunFrames(1);
    }
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    auto* o = SceneObject::Create("O");
    auto* r = o->AddComponent<Runner>();
    o->SetActive(false);
    int n = 0;
    EXPECT_FALSE(r->StartCoroutine(CountFrames(&n)));
    // Not even the first step ran: calling the coroutine function only creates it, and the refused
    // start never resumes it.
    EXPECT_EQ(n, 0);
}

// Routines that end their own life in the middle of a run.
Routine Deactivator(Runner* r) {
    r->object()->SetActive(false);
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
}

Routine SelfHarm(Runner* r, int how, int* after) {
    // The first wait moves what follows out of StartCoroutine and into the scheduler's own pass,
    // where the running routine is the one being ended.
    co_await NextFrame{};
    switch (how) {
        case 0: r->StopAllCoroutines(); break;
        case 1: r->object()->SetActive(false); break;
        case 2: Destroy(r->object()); break;
        // The nested routine runs at once, so the object is already inactive when this call
        // returns to the outer routine.
        case 3: r->StartCoroutine(Deactivator(r)); break;  // a nested routine deactivates it all
    }
    ++*after;  // the current run finishes; the routine never resumes after its next wait
    co_await NextFrame{};
    *after += 100;
}

TEST_F(RoutineTest, RoutineEndingItsOwnLifeMidRunIsSafe) {
    for (int how : {0, 1, 2, 3}) {
        auto* o = SceneObject::Create("O");
        auto* r = o->AddComponent<Runner>();
        int after = 0;
        r->StartCoroutine(SelfHarm(r, how, &after));
        eng.RunFrames(4);
        // A wrong resume would add 100 and give 101; a run broken off at the harmful call would
        // give 0.
        EXPECT_EQ(after, 1) << how;
        EXPECT_EQ(eng.routines().count(), 0u) << how;
        // In case 2 the routine destroyed the object itself, so o no longer points at anything
        // usable.
        if (how != 2) Destroy(o);
        eng.RunFrames(1);
    }
}

TEST_F(RoutineTest, WaitUntilAndStageOperations) {
    auto* o = SceneObject::Create("O");
    auto* r = o->AddComponent<Runner>();
    bool flag = false;
    int reached = 0;
    auto op = std::make_shared<AsyncOperation>();
    // The lambda captures nothing and takes parameters instead. Parameters are copied into the
    // coroutine's frame, while captures would stay in the lambda object, which is gone at the end
    // of this statement although the routine still runs.
    r->StartCoroutine([](bool* flag, int* reached, std::shared_ptr<AsyncOperation> op) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        *reached = 1;
        co_await op;
        *reached = 2;
    }(&flag, &reached, op));
    eng.RunFrames(3);
    EXPECT_EQ(reached, 0);
    flag = true;
    // The same run goes on to the second wait, but op is not done yet, so reached stops at 1.
    eng.RunFrames(1);
    EXPECT_EQ(reached, 1);
    op->isDone = true;
    eng.RunFrames(1);
    EXPECT_EQ(reached, 2);
}

}  // namespace

namespace {

// A frame's local whose destructor reaches back into the scheduler, as a scope guard might.
struct StopsOnExit {
    Runner* r;
    // Runs while the coroutine's frame is being destroyed, so a stop in progress is entered a
    // second time from inside.
    ~StopsOnExit() { r->StopAllCoroutines(); }
};

Routine Guarded(Runner* r) {
    // The loop below never ends, so the guard's destructor runs only when the scheduler destroys
    // the suspended frame.
    StopsOnExit guard{r};
    for (;;) co_await NextFrame{};
}

TEST_F(RoutineTest, StoppingAFrameWhoseLocalsStopRoutinesIsSafe) {
    auto* o = SceneObject::Create("O");
    auto* r = o->AddComponent<Runner>();
    r->StartCoroutine(Guarded(r));
    // With two guarded routines, ending the first calls back into a scheduler that still has the
    // other to stop.
    r->StartCoroutine(Guarded(r));
    eng.RunFrames(2);
    r->StopAllCoroutines();
    EXPECT_EQ(eng.routines().count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameWaitStartedAtTheEndOfAFrameMeansTheNextFrame) {
    auto* o = SceneObject::Create("O");
    auto* r = o->AddComponent<Runner>();
    Journal j;
    r->j = &j;
    // The outer routine resumes in the end-of-frame pass of frame 1 and starts the inner one from
    // there. If that pass also took waits added while it ran, the journal would show "inner@1",
    // and a routine that kept starting such waits would hold the frame open forever.
    r->StartCoroutine([](Runner* r) -> Routine {
        co_await EndOfFrame{};
        r->Note("outer");
        r->StartCoroutine([](Runner* r) -> Routine {
            co_await EndOfFrame{};
            r->Note("inner");
        }(r));
    }(r));
    eng.RunFrames(3);
    EXPECT_EQ(j, (Journal{"outer@1:update", "inner@2:update"}));
}

}  // namespace
