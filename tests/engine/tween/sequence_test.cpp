// Sequences: placement (append, join, insert, intervals, callbacks), loops, kill and targets.
#include "support/engine_fixture.h"

#include "engine/runtime/time.h"
#include "engine/tween/tween.h"

using namespace engine;
using namespace enginetest;

namespace {

// Checks that tweens placed in a sequence play at the right times and end in the right way. The
// fixture moves one object "o", with X, Y and Z as short forms for moves along one axis, and Run
// advances the engine's time. Tests build a chain, run to chosen moments and compare the position
// with counters raised by callbacks. Those counters show whether a completion fired once, twice or
// not at all.
class SequenceTest : public EngineTest {
protected:
    // The base fixture is constructed before this initializer runs, so its engine is there when
    // the object is created.
    SceneObject* o = SceneObject::Create("O");
    Vector3 at() const { return o->localPosition(); }
    void Run(double seconds) { eng.Advance(seconds, 0.05); }
    // Linear replaces the default curve, so expected positions are plain fractions: a quarter of
    // the way to 10 is 2.5.
    TweenPtr X(float to, float d = 1) { return tween::LocalMoveX(o, to, d)->SetEase(Ease::Linear); }
    TweenPtr Y(float to, float d = 1) { return tween::LocalMoveY(o, to, d)->SetEase(Ease::Linear); }
    TweenPtr Z(float to, float d = 1) { return tween::LocalMoveZ(o, to, d)->SetEase(Ease::Linear); }
};

TEST_F(SequenceTest, ItemsPlayOnTheirPlacedTimeline) {
    int first = 0, second = 0, early = 0, seqDone = 0, xDone = 0;
    auto s = tween::NewSequence();
    s->Append(X(10)->OnComplete([&] { ++xDone; }))
        ->Join(Y(10))
        ->AppendInterval(0.5)
        ->AppendCallback([&] { ++first; })
        ->Append(X(20))
        ->Insert(0.25f, Z(5, 0.5))
        ->InsertCallback(0.5f, [&] { ++early; })
        ->AppendCallback([&] { ++second; })
        ->OnComplete([&] { ++seqDone; });
    // The first X with its joined Y takes 1 s, the interval 0.5 s and the second X 1 s. The
    // inserted Z ends at 0.75 s and callbacks have no length, so neither adds anything.
    EXPECT_FLOAT_EQ(s->duration(), 2.5f);

    struct Sample { double t; Vector3 pos; int first, early, xDone; };
    const Sample samples[] = {
        {0.25, {2.5, 2.5, 0}, 0, 0, 0},
        {0.5, {5, 5, 2.5}, 0, 1, 0},
        {1.25, {10, 10, 5}, 0, 1, 1},   // the interval holds everything
        {1.5, {10, 10, 5}, 1, 1, 1},
        {2.0, {15, 10, 5}, 1, 1, 1},    // the second X takes its start value when reached
        {3.0, {20, 10, 5}, 1, 1, 1},
    };
    double now = 0;
    for (auto& k : samples) {
        // Sample times are absolute while Run takes a duration, hence the difference.
        Run(k.t - now);
        now = k.t;
        EXPECT_NEAR(at().x, k.pos.x, 1e-3f) << k.t;
        EXPECT_NEAR(at().y, k.pos.y, 1e-3f) << k.t;
        EXPECT_NEAR(at().z, k.pos.z, 1e-3f) << k.t;
        EXPECT_EQ(first, k.first) << k.t;
        EXPECT_EQ(early, k.early) << k.t;
        EXPECT_EQ(xDone, k.xDone) << "a nested completion fires once, at " << k.t;
    }
    EXPECT_EQ(second, 1);
    EXPECT_EQ(seqDone, 1);
    // A finished sequence removes itself and its nested tweens from the engine.
    EXPECT_EQ(eng.tweens().count(), 0u);
}

TEST_F(SequenceTest, PrependIntervalShiftsLaterJoins) {
    auto s = tween::NewSequence();
    // The interval moves X to the span from 1 s to 2 s. Join takes that shifted start, so at 1.5 s
    // both moves are halfway.
    s->Append(X(10))->PrependInterval(1)->Join(Y(10));
    Run(1.5);
    EXPECT_NEAR(at().x, 5, 1e-3f);
    EXPECT_NEAR(at().y, 5, 1e-3f) << "joined with the shifted tween";
}

TEST_F(SequenceTest, LoopsRestartOrYoyoTheWholeTimeline) {
    struct Case { LoopType type; float at15; float at20; int ticks; };
    // At 1.5 s both types pass through 5, one going up again and the other coming back. They part
    // at 2 s, with 10 against 0. The callback sits at the turning point, which Yoyo counts once
    // and Restart reaches twice.
    for (auto k : {Case{LoopType::Restart, 5, 10, 2}, Case{LoopType::Yoyo, 5, 0, 1}}) {
        o->SetLocalPosition({});
        int ticks = 0, done = 0;
        auto s = tween::NewSequence();
        s->Append(X(10))->AppendCallback([&] { ++ticks; })->SetLoops(2, k.type)->OnComplete([&] { ++done; });
        Run(1.5);
        EXPECT_NEAR(at().x, k.at15, 1e-3f);
        Run(0.5);
        EXPECT_NEAR(at().x, k.at20, 1e-3f);
        // Runs past the end to show that nothing fires again after completion.
        Run(1);
        EXPECT_EQ(ticks, k.ticks) << "a callback fires once per pass, not every frame";
        EXPECT_EQ(done, 1);
    }
}

TEST_F(SequenceTest, KillByTargetStopsNestedTweensWithoutTheirCompletion) {
    auto* other = SceneObject::Create("Other");
    int nestedDone = 0, seqDone = 0;
    auto s = tween::NewSequence();
    s->Append(X(10)->OnComplete([&] { ++nestedDone; }))
        ->Append(tween::LocalMoveY(other, 10, 1)->SetEase(Ease::Linear))
        ->OnComplete([&] { ++seqDone; });
    Run(0.5);
    // One tween has "o" as its target. The sequence was given no target of its own, so it survives
    // and plays on.
    EXPECT_EQ(tween::Kill(o), 1);
    Run(2);
    EXPECT_NEAR(at().x, 5, 1e-3f);
    EXPECT_EQ(nestedDone, 0);
    EXPECT_NEAR(other->localPosition().y, 10, 1e-3f) << "the rest of the sequence plays on";
    EXPECT_EQ(seqDone, 1);
}

TEST_F(SequenceTest, SequenceBoundToATargetEndsWithIt) {
    for (bool destroy : {false, true}) {
        auto* t = SceneObject::Create("T");
        int done = 0, calls = 0;
        auto s = tween::NewSequence();
        // SetTarget binds the sequence itself, so ending T stops the trailing callback and the
        // completion too, not just the nested move.
        s->Append(tween::LocalMoveX(t, 10, 1))->AppendCallback([&] { ++calls; })->SetTarget(t);
        s->OnComplete([&] { ++done; });
        Run(0.5);
        if (destroy)
            Destroy(t);
        else
            tween::Kill(t);
        Run(2);
        EXPECT_EQ(done, 0) << destroy;
        EXPECT_EQ(calls, 0) << destroy;
        EXPECT_FALSE(s->IsActive());
        if (!destroy) Destroy(t);
    }
}

TEST_F(SequenceTest, NestedTweenOfADestroyedObjectIsSkippedSilently) {
    auto* gone = SceneObject::Create("Gone");
    int done = 0;
    auto s = tween::NewSequence();
    // The two moves run side by side, so losing one target at 0.2 s must not hold up the other or
    // the sequence's completion.
    s->Append(tween::LocalMoveX(gone, 10, 1))->Join(X(10))->OnComplete([&] { ++done; });
    Run(0.2);
    Destroy(gone);
    Run(1);
    EXPECT_NEAR(at().x, 10, 1e-3f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, RealTimeSequenceRunsUnderAStoppedClockAndNestsInAnother) {
    Time::SetTimeScale(0);
    auto inner = tween::NewSequence();
    inner->Append(X(10))->Append(Y(10));
    auto outer = tween::NewSequence();
    // Real time is set on the outer sequence alone, and the nested one follows it despite the zero
    // time scale. After 2 s the interval and X have used 1.5 s, which leaves Y halfway at 5.
    outer->AppendInterval(0.5)->Append(inner)->SetRealTime();
    Run(2);
    EXPECT_NEAR(at().x, 10, 1e-3f);
    EXPECT_NEAR(at().y, 5, 1e-3f);
    Run(1);
    EXPECT_NEAR(at().y, 10, 1e-3f);
    EXPECT_FALSE(outer->IsActive());
}

}  // namespace
