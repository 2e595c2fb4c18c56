// Idle power saving in the window: while nothing moves the loop neither draws nor spins, and
// while something animates every frame is drawn at the frame rate. On SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/runtime/engine.h"
#include "engine/backend/sdl/window_backend.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

struct Window {
    Engine engine;
    std::unique_ptr<WindowBackend> window;
    SceneObject* box = nullptr;
    std::string error;

    explicit Window(double seconds) {
        WindowOptions options;
        options.width = 540;
        options.height = 960;
        options.maxSeconds = seconds;
        window = WindowBackend::Open(engine, options, &error);
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        box = SceneObject::Create("Box", canvas);
        box->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
        box->AddComponent<Image>();
    }
};

TEST(IdleWindow, AtRestNothingIsDrawnAgainAndTheLoopSleeps) {
    Window w(1.0);
    if (!w.window) GTEST_SKIP() << "no window on this machine: " << w.error;
    w.window->Run();
    EXPECT_LE(w.window->framesDrawn(), 3) << "a still picture is drawn once";
    EXPECT_LE(w.engine.time().frameCount, 15) << "a second at rest runs a few frames, not sixty";
}

TEST(IdleWindow, WhileSomethingMovesEveryFrameIsDrawn) {
    Window w(1.0);
    if (!w.window) GTEST_SKIP() << "no window on this machine: " << w.error;
    tween::LocalMove(w.box, {300, 0, 0}, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    w.window->Run();
    // Real time: a busy machine may run fewer frames, but none of them sleeps or skips drawing.
    EXPECT_GE(w.engine.time().frameCount, 20) << "an animation runs at the frame rate";
    EXPECT_GE(w.window->framesDrawn(), w.engine.time().frameCount - 2) << "and every frame of it is drawn";
}

TEST(IdleWindow, ADelayedTweenWakesTheSleepingLoopOnTime) {
    Window w(1.0);
    if (!w.window) GTEST_SKIP() << "no window on this machine: " << w.error;
    // After 0.6 s of rest, the box starts to move: the loop must wake for it and then run at rate.
    tween::DelayedCall(0.6f, [&] { tween::LocalMove(w.box, {300, 0, 0}, 1.0f); });
    w.window->Run();
    EXPECT_GE(w.window->framesDrawn(), 8) << "the move after the rest is drawn frame by frame";
    EXPECT_LE(w.engine.time().frameCount, 45) << "the rest before it was slept through";
}

}  // namespace
