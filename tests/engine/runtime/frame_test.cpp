// The frame loop: the order of one frame, scaled and real time, the delta cap, headless Advance.
#include "support/engine_fixture.h"

#include <cmath>
#include <limits>

#include "engine/runtime/time.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

using namespace engine;
using namespace enginetest;

namespace {

class FrameTest : public EngineTest {};

TEST_F(FrameTest, OneFrameRunsItsPassesInTheDocumentedOrder) {
    // The component is added outside any frame, so Awake and OnEnable are journaled at once, ahead
    // of the first input; Start waits for the frame.
    auto* o = SceneObject::Create("O");
    auto* r = o->AddComponent<Recorder>(&journal, "c");
    r->onStart = [&](Recorder& self) {
        self.StartCoroutine([](Journal* j) -> Routine {
            co_await NextFrame{};
            j->push_back("routine.NextFrame");
            co_await EndOfFrame{};
            j->push_back("routine.EndOfFrame");
        }(&journal));
        // A delay of one and a half frames falls between two frames, so rounding cannot move it:
        // it is not yet due after frame 1 and is overdue in frame 2.
        tween::DelayedCall(1.5f / 60, [&] { journal.push_back("tween"); });
    };
    r->onUpdate = [&](Recorder& self) {
        // The object is destroyed early in frame 2, yet its routine still passes both waits, and
        // OnDisable and OnDestroy come only after the frame's last pass. Frame 3 then has nothing
        // but input and render.
        if (Time::frameCount() == 2) Destroy(self.object());
    };
    eng.onInput = [&] { journal.push_back("input"); };
    eng.onRender = [&] { journal.push_back("render"); };
    eng.RunFrames(3);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable",
                                "input", "c.Start", "c.Update", "render",
                                "input", "c.Update", "routine.NextFrame", "tween", "render", "routine.EndOfFrame",
                                "c.OnDisable", "c.OnDestroy",
                                "input", "render"}));
}

TEST_F(FrameTest, TimeIsScaledCappedAndCounted) {
    struct Case { double real; float scale; float delta; float unscaled; };
    // Scale changes only the game delta; at 0 the game stands still while unscaled time goes on.
    // Negative and NaN lengths count as 0 but still make a frame.
    const Case cases[] = {
        {0.02, 1, 0.02f, 0.02f},
        {0.02, 0.5f, 0.01f, 0.02f},
        {0.02, 0, 0, 0.02f},
        {5.0, 1, 1 / 3.0f, 1 / 3.0f},  // a stall never jumps further than the cap
        {-1, 1, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 1, 0, 0},
    };
    auto& t = eng.time();
    for (auto& k : cases) {
        Time::SetTimeScale(k.scale);
        // The clocks run on through all the cases, so each case compares differences rather than
        // totals.
        const double before = Time::time(), beforeReal = Time::unscaledTime();
        const auto frame = Time::frameCount();
        eng.Frame(k.real);
        EXPECT_NEAR(Time::deltaTime(), k.delta, 1e-6f) << k.real;
        EXPECT_NEAR(Time::unscaledDeltaTime(), k.unscaled, 1e-6f) << k.real;
        EXPECT_NEAR(Time::time() - before, k.delta, 1e-6) << k.real;
        EXPECT_NEAR(Time::unscaledTime() - beforeReal, k.unscaled, 1e-6) << k.real;
        EXPECT_EQ(Time::frameCount(), frame + 1);
    }
    Time::SetTimeScale(-2);
    // A negative scale is held at 0, so game time cannot run backwards.
    EXPECT_EQ(t.timeScale, 0);
}

// A window that rested a day: the frame after the rest is one frame of work (the clocks once
// replayed the day in 345,600 quarter-second frames, a 6 s freeze), its clocks stepped by at
// most an hour, and what was due meanwhile ends where it would.
TEST_F(FrameTest, TheFrameAfterARestOfADayIsOneFrameWithABoundedStep) {
    auto* o = SceneObject::Create("O");
    auto* r = o->AddComponent<Recorder>(&journal, "c");
    float counted = 0;  // a timer counting frame time, as the pause between interstitials does
    int updates = 0;
    r->onUpdate = [&](Recorder&) {
        counted += Time::deltaTime();
        ++updates;
    };
    bool waited = false;
    r->onStart = [&](Recorder& self) {
        self.StartCoroutine([](bool* done) -> Routine {
            co_await Seconds{600};
            *done = true;
        }(&waited));
    };
    eng.RunFrames(1);
    tween::LocalMove(o, {300, 0, 0}, 2.0f)->SetDelay(60);
    updates = 0;
    counted = 0;
    const double before = Time::unscaledTime();

    eng.FrameAfterRest(24 * 3600.0);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(counted, float(Engine::LONGEST_REST_STEP));
    EXPECT_DOUBLE_EQ(Time::unscaledTime() - before, Engine::LONGEST_REST_STEP);
    EXPECT_TRUE(waited) << "a routine due during the rest resumes";
    EXPECT_FLOAT_EQ(o->localPosition().x, 300) << "a tween due during the rest ends where it would";

    // A short rest steps by exactly its length; an ordinary frame keeps the stall's cap.
    eng.FrameAfterRest(2.5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.5f);
    eng.Frame(2.5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1 / 3.0f);
}

TEST_F(FrameTest, AdvanceMovesTheVirtualClockByExactlyTheTimeAsked) {
    struct Case { double seconds; int frames; };
    // At 60 frames a second 0.25 s is exactly 15 frames. 0.105 s is 6.3 frames, so it takes 7, and
    // the last covers just the remaining 0.005 s; a full one would overshoot the time checked
    // below.
    const Case cases[] = {{0.25, 15}, {0.105, 7}, {1.0 / 60, 1}, {0, 0}, {2, 120}};
    for (auto& k : cases) {
        const double before = Time::unscaledTime();
        EXPECT_EQ(eng.Advance(k.seconds), k.frames) << k.seconds;
        EXPECT_NEAR(Time::unscaledTime() - before, k.seconds, 1e-6) << k.seconds;
    }
    EXPECT_EQ(eng.Advance(1, 0), 0) << "a zero frame length runs nothing rather than forever";
}

}  // namespace
