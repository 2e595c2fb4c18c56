// Idle power saving in the window: while nothing moves the loop neither draws nor spins, and
// while something animates every frame is drawn at the frame rate; what moves only hidden
// objects does not wake it. On SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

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

TEST(IdleWindow, WhatMovesOnlyHiddenObjectsLetsTheLoopSleep) {
    Window w(1.0);
    if (!w.window) GTEST_SKIP() << "no window on this machine: " << w.error;
    // A closed dialog's endless pulse and its button's glint, which starts each sweep from the
    // last one's completion (as under a full-screen advertisement).
    auto* hidden = SceneObject::Create("Closed", w.box->parent());
    hidden->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    tween::Scale(hidden, 1.1f, 0.2f)->SetLoops(-1, LoopType::Yoyo);
    auto* glint = SceneObject::Create("Glint", hidden);
    glint->AddComponent<RectTransform>();
    std::function<void()> sweep = [&] {
        tween::LocalMoveX(glint, 300, 0.1f)->SetDelay(0.1f)->SetCosmetic()->OnComplete([&] { sweep(); });
    };
    sweep();
    w.window->Run();
    EXPECT_LE(w.engine.time().frameCount, 15) << "a second with only hidden things moving runs a few frames, not sixty";
}

TEST(IdleWindow, AHiddenObjectsTweenWithACompletionStillWakesTheLoopOnTime) {
    Window w(1.0);
    if (!w.window) GTEST_SKIP() << "no window on this machine: " << w.error;
    // Its completion may be the game's business (a tile that lands, a panel that opens).
    w.box->SetActive(false);
    double finishedAt = -1;
    tween::LocalMoveX(w.box, 300, 0.4f)->OnComplete([&] { finishedAt = w.engine.time().time; });
    w.window->Run();
    EXPECT_NEAR(finishedAt, 0.4, 0.1) << "completed on time, not at the next event";
}

}  // namespace
