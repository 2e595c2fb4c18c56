// Tween semantics: lazy start after the delay, later tween prevails, kill, destroyed targets,
// loops, whole-turn rotation, real time under a stopped clock.
#include "support/engine_fixture.h"

#include <cmath>

#include "engine/runtime/time.h"
#include "engine/tween/tween.h"

using namespace engine;
using namespace enginetest;

namespace {

// The tests build tweens on scene objects or plain variables, advance the engine in fixed frames,
// then compare the value reached and the number of callbacks run. TweenTest supplies the object o
// and short helpers to read, set and advance. A tween reads its start value in the frame where it
// begins to run, not when it is made, so the order of creation, outside writes and Run calls
// decides the expected numbers.
constexpr double kStep = 0.1;  // frame length for these tests: round numbers of frames

class TweenTest : public EngineTest {
protected:
    // Initialised after the EngineTest base has been constructed, so the object is made against
    // whatever that base set up.
    SceneObject* o = SceneObject::Create("O");
    float x() const { return o->localPosition().x; }
    void SetX(float v) { o->SetLocalPosition({v, 0, 0}); }
    void Run(double seconds) { eng.Advance(seconds, kStep); }
};

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenTheDelayEnds) {
    int started = 0;
    // Due to start at 0.5 s and to end at 1.5 s.
    tween::LocalMoveX(o, 10, 1)->SetDelay(0.5)->SetEase(Ease::Linear)->OnStart([&] { ++started; });
    Run(0.3);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(started, 0);
    SetX(5);  // moved by something else during the delay
    Run(0.2);
    EXPECT_EQ(started, 1);
    Run(0.5);
    // One second in, the tween is halfway from the 5 it found at its start: 5 + (10 - 5) * 0.5 =
    // 7.5. A start value read at creation would give 5.
    EXPECT_NEAR(x(), 7.5f, 1e-3f);
    Run(1);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tween::LocalMoveX(o, 1, 1);
    Run(0.5);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(x(), 0.75f, 1e-3f);
}

TEST_F(TweenTest, LaterTweenPrevailsWhileItRuns) {
    // The 40 comes from the first frame: the short tween writes -100 * 0.1 / 0.5 = -20, the long
    // one then takes -20 as its start, and at half time it is at -20 + 120 * 0.5 = 40.
    struct Case { bool laterIsShort; float at05; float at10; };
    // Both read their start values in the same frame, the first-made one writing first.
    for (auto k : {Case{true, -100, 100}, Case{false, 40, 100}}) {
        SetX(0);
        auto longOne = [&] { tween::LocalMoveX(o, 100, 1)->SetEase(Ease::Linear); };
        auto shortOne = [&] { tween::LocalMoveX(o, -100, 0.5)->SetEase(Ease::Linear); };
        if (k.laterIsShort) { longOne(); shortOne(); } else { shortOne(); longOne(); }
        Run(0.5);
        EXPECT_NEAR(x(), k.at05, 1e-3f) << k.laterIsShort;
        // The short tween is over by now, so the long one alone writes the last half second and
        // ends on 100 in either order.
        Run(0.5);
        EXPECT_NEAR(x(), k.at10, 1e-3f) << k.laterIsShort;
    }
}

TEST_F(TweenTest, KillingATargetsTweensStopsThemWhereTheyAre) {
    for (bool complete : {false, true}) {
        SetX(0);
        int completed = 0;
        auto t = tween::LocalMoveX(o, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
        auto other = SceneObject::Create("Other");
        tween::LocalMoveX(other, 10, 1)->SetEase(Ease::Linear);
        Run(0.5);
        EXPECT_TRUE(tween::IsTweening(o));
        // The result counts the tweens stopped for this target, so the one running on the other
        // object is not in it.
        EXPECT_EQ(tween::Kill(o, complete), 1);
        EXPECT_FALSE(tween::IsTweening(o));
        EXPECT_FALSE(t->IsActive());
        // Running past the original end shows that the killed tween writes nothing more and that
        // OnComplete is not called a second time.
        Run(1);
        // Killed at half time, the value stays at 5; with complete set it jumps to the end value
        // and OnComplete runs once.
        EXPECT_NEAR(x(), complete ? 10 : 5, 1e-3f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_NEAR(other->localPosition().x, 10, 1e-3f) << "other targets go on";
        Destroy(other);
    }
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsSilently) {
    struct Holder : Component { float value = 0; };
    auto* child = SceneObject::Create("Child", o);
    auto* holder = child->AddComponent<Holder>();
    int completed = 0, updates = 0;
    tween::LocalMoveX(child, 10, 1)->OnComplete([&] { ++completed; });
    // The holder is passed as the target as well as captured as a raw pointer. The target ties the
    // tween to the component's life, so the getter and setter are not called once it is gone.
    tween::Float(holder, [holder] { return holder->value; }, [holder](float v) { holder->value = v; }, 1, 1)
        ->OnUpdate([&] { ++updates; })
        ->OnComplete([&] { ++completed; });
    Run(0.3);
    EXPECT_EQ(updates, 3);
    Destroy(o);  // takes the child and its component
    Run(1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(updates, 4) << "one more frame until the deferred destroy, then nothing touches it";
    EXPECT_EQ(eng.tweens().count(), 0u);
}

TEST_F(TweenTest, DelayedCallBoundToATargetDiesWithIt) {
    for (int how : {0, 1, 2}) {  // killed, destroyed, left alone
        auto* t = SceneObject::Create("T");
        int calls = 0;
        // Due at 0.5 s, so after the 0.2 s run it is still pending when the target is killed or
        // destroyed.
        tween::DelayedCall(t, 0.5f, [&] { ++calls; });
        Run(0.2);
        if (how == 0) tween::Kill(t);
        if (how == 1) Destroy(t);
        Run(1);
        EXPECT_EQ(calls, how == 2 ? 1 : 0) << how;
        // In case 1 the object is already gone after the run, and its pointer must not be used
        // again.
        if (how != 1) Destroy(t);
    }
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case { int loops; LoopType type; std::vector<std::pair<double, float>> samples; bool completes; };
    // Sample times count from the start of the tween. Yoyo runs odd legs backwards, so two loops
    // end at 0 and three at 10. Endless yoyo at 40.2 s has done 40 legs and is 0.2 into a forward
    // one, giving 2.
    const Case cases[] = {
        {2, LoopType::Restart, {{0.5, 5}, {1.5, 5}, {2.0, 10}}, true},
        {2, LoopType::Yoyo, {{0.5, 5}, {1.0, 10}, {1.5, 5}, {2.0, 0}}, true},
        {3, LoopType::Yoyo, {{2.5, 5}, {3.0, 10}}, true},
        {-1, LoopType::Yoyo, {{3.5, 5}, {40.2, 2}}, false},
        {-1, LoopType::Restart, {{3.5, 5}}, false},
    };
    for (auto& k : cases) {
        SetX(0);
        int completed = 0;
        auto t = tween::LocalMoveX(o, 10, 1)->SetEase(Ease::Linear)->SetLoops(k.loops, k.type)->OnComplete([&] {
            ++completed;
        });
        double now = 0;
        for (auto [at, value] : k.samples) {
            // Run takes a duration while the samples hold absolute times, so only the difference
            // is advanced.
            Run(at - now);
            now = at;
            EXPECT_NEAR(x(), value, 1e-2f) << k.loops << " loops at " << at;
        }
        Run(1);
        EXPECT_EQ(completed, k.completes ? 1 : 0) << k.loops;
        // An endless tween would otherwise keep writing x during the next case.
        t->Kill();
    }
}

TEST_F(TweenTest, RotationTurnsTheShortWayOrThroughTheWholeAngle) {
    struct Case { Vector3 to; RotateMode mode; float mid; float end; };
    // FastBeyond360 keeps the full angle, so 720 is two turns with 360 at half time. Fast takes
    // the short way: 270 becomes -90, passing -45. The angles are read back unwrapped.
    const Case cases[] = {
        {{0, 0, 720}, RotateMode::FastBeyond360, 360, 720},
        {{0, 0, -450}, RotateMode::FastBeyond360, -225, -450},
        {{0, 0, 270}, RotateMode::Fast, -45, -90},
        {{0, 0, 90}, RotateMode::Fast, 45, 90},
    };
    for (auto& k : cases) {
        o->SetLocalEulerAngles({});
        tween::LocalRotate(o, k.to, 1, k.mode)->SetEase(Ease::Linear);
        Run(0.5);
        EXPECT_NEAR(o->localEulerAngles().z, k.mid, 1e-2f) << k.to.z;
        Run(0.5);
        EXPECT_NEAR(o->localEulerAngles().z, k.end, 1e-2f) << k.to.z;
    }
    // World rotation goes through the parent.
    auto* child = SceneObject::Create("Child", o);
    o->SetLocalEulerAngles({0, 0, 30});
    tween::Rotate(child, {0, 0, 90}, 1);
    Run(1);
    EXPECT_NEAR(child->worldRotationZ(), 90, 1e-2f);
    // The parent is turned by 30, so a world angle of 90 needs a local angle of 90 - 30 = 60.
    EXPECT_NEAR(child->localEulerAngles().z, 60, 1e-2f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    Time::SetTimeScale(0);
    auto* b = SceneObject::Create("B");
    int calls = 0;
    tween::LocalMoveX(o, 10, 1)->SetEase(Ease::Linear)->SetDelay(0.5)->SetRealTime();
    tween::LocalMoveX(b, 10, 1)->SetEase(Ease::Linear);
    tween::DelayedCall(0.5, [&] { ++calls; }, true);
    // Adds 100 rather than 1, so the total tells which of the two calls has run.
    tween::DelayedCall(0.5, [&] { calls += 100; });
    Run(1);
    // Of the 1 s of real time 0.5 went to the delay, leaving the one-second tween at its middle.
    EXPECT_NEAR(x(), 5, 1e-3f);
    EXPECT_EQ(b->localPosition().x, 0);
    EXPECT_EQ(calls, 1);
    // At double speed 0.5 s of real time is one scaled second, just enough for b to finish; o
    // needed only the remaining 0.5 s of real time.
    Time::SetTimeScale(2);
    Run(0.5);
    EXPECT_NEAR(x(), 10, 1e-3f);
    EXPECT_NEAR(b->localPosition().x, 10, 1e-3f);
    EXPECT_EQ(calls, 101);
}

TEST_F(TweenTest, EveryKindOfValueReachesItsTarget) {
    auto* parent = SceneObject::Create("Parent");
    parent->SetLocalPosition({100, 100, 0});
    parent->SetLocalScale({2, 2, 1});
    auto* c = SceneObject::Create("C", parent);
    float f = 0;
    int n = 0;
    Vector3 v{};
    tween::LocalMoveY(parent, 300, 1);
    tween::Move(c, {10, 20, 0}, 1);
    tween::Scale(o, 3, 1);
    tween::Float(nullptr, [&] { return f; }, [&](float x) { f = x; }, 2.5f, 1);
    tween::Int(nullptr, [&] { return n; }, [&](int x) { n = x; }, 7, 1)->SetEase(Ease::Linear);
    tween::Vector(nullptr, [&] { return v; }, [&](Vector3 x) { v = x; }, {1, 2, 3}, 1);
    Run(0.5);
    EXPECT_EQ(n, 4) << "whole numbers round";  // 3.5 rounds away from zero
    Run(0.5);
    // The parent moved meanwhile (its tween runs first); the world target is still hit.
    EXPECT_NEAR(c->position().x, 10, 1e-3f);
    EXPECT_NEAR(c->position().y, 20, 1e-3f);
    EXPECT_EQ(o->localScale(), Vector3(3, 3, 3));
    EXPECT_NEAR(parent->localPosition().y, 300, 1e-3f);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(v, Vector3(1, 2, 3));
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    int made = 0;
    for (int i = 0; i < 5; ++i)
        tween::LocalMoveX(o, 10, 0.1f)->OnComplete([&] {
            // KillAll must come before the new call, or it would remove that call too. Any
            // callback that runs also clears a call made by an earlier one, so at most one is left
            // to count.
            eng.tweens().KillAll();
            tween::DelayedCall(0.1f, [&] { ++made; });
        });
    Run(0.5);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(eng.tweens().count(), 0u);
}

TEST_F(TweenTest, LongEndlessLoopsKeepTheirPhase) {
    tween::LocalMoveX(o, 10, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    eng.Advance(3600.25, 0.1);  // an hour of frames
    // 3600.25 s is 7200 legs of 0.5 s and half a leg. 7200 is even, so the leg runs forward and
    // stands at 5. At 20 units a second the tolerance allows only 0.5 ms of drift.
    EXPECT_NEAR(x(), 5, 1e-2f);
}

}  // namespace
