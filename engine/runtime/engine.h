#pragma once
// The engine context: owns the world, time, routines, tweens, stages and device state, and runs
// one frame. A program (or a test) creates one Engine; the engine's static APIs (Time, Tween,
// Destroy, ...) reach it through Engine::Current().
//
// One frame:
//   1. time advances (delta capped)
//   2. a pending stage load completes (old stage replaced, new stage built); then work posted to
//      the main thread by device services runs
//   3. input: pointer events (backend hook), then key presses
//   4. Start of new components
//   5. Update
//   6. routines waiting for the next frame, for seconds or for a stage load
//   7. tweens
//   8. render (backend hook)
//   9. routines waiting for the end of the frame
//  10. deferred destroys
//  11. a stage asked for with LoadNow during this frame (the tree is never torn down mid-walk)
//  12. the frame-end check (onFrameEnd)
#include <filesystem>
#include <functional>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "engine/runtime/keyboard.h"
#include "engine/runtime/screen.h"
#include "engine/runtime/time.h"
#include "engine/scene/world.h"

namespace engine {

class Routines;
class Tweens;
class Stages;
class PreferenceStore;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& world() { return *world_; }
    TimeState& time() { return time_; }
    Routines& routines() { return *routines_; }
    Tweens& tweens() { return *tweens_; }
    Stages& stages() { return *stages_; }
    ScreenState& screen() { return screen_; }
    Keyboard& keyboard() { return keyboard_; }

    // The player's preference store; the engine keeps an in-memory one until a durable one is set.
    PreferenceStore& prefs();
    void SetPrefs(std::unique_ptr<PreferenceStore> store);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }

    // Backend hooks.
    std::function<void()> onInput;
    std::function<void()> onRender;
    // Runs last in every frame, after the routines and tweens: a check that must see what any
    // of them changed before the loop decides to rest (the saved record's).
    std::function<void()> onFrameEnd;

    // Runs one frame that took realDelta seconds of real (or virtual) time.
    void Frame(double realDelta);
    // The frame after the loop rested while nothing moved: one frame, its clocks stepped by the
    // whole rest up to LONGEST_REST_STEP, so that timers counting frame time (the pause between
    // interstitials) keep real time and a tween or routine due meanwhile ends where it would,
    // at the cost of one frame however long the rest.
    void FrameAfterRest(double realDelta);
    // Longer than any timer of the game's (its longest, the interstitial cool-down, is at most
    // an hour).
    static constexpr double LONGEST_REST_STEP = 3600;
    // Headless: runs frames of frameDelta seconds, the last one shorter if need be, so that
    // exactly `seconds` of virtual time pass. Returns the frames run (0 for nothing to run).
    int Advance(double seconds, double frameDelta = 1.0 / 60.0);
    void RunFrames(int n, double frameDelta = 1.0 / 60.0);

    // App notifications, as the platform sends them.
    void SendPause(bool paused);
    void SendQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // A component that polls for something due later (an ad that finishes loading, a reminder)
    // asks for a frame by then; a window at rest sleeps until the earliest such moment and
    // otherwise until an event comes.
    void WakeWithin(double seconds) { wakeWithin_ = wakeWithin_ ? std::min(*wakeWithin_, seconds) : seconds; }
    // The earliest asked for since the last call, in seconds from when it was asked.
    std::optional<double> TakeWake() { return std::exchange(wakeWithin_, std::nullopt); }

    // True while Frame runs its steps: a caller inside them (a hook, a tween's callback) must not
    // tear down the tree being walked, and defers such work to the frame's end.
    bool inFrame() const { return inFrame_; }

private:
    static Engine* current_;
    std::unique_ptr<World> world_;
    TimeState time_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Stages> stages_;
    std::unique_ptr<PreferenceStore> prefs_;
    ScreenState screen_;
    Keyboard keyboard_;
    std::filesystem::path dataDir_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    void Step(double realDelta, double longest);
    std::optional<double> wakeWithin_;
};

}  // namespace engine
