#include "engine/runtime/engine.h"

#include <cassert>
#include <cmath>

#include "engine/runtime/main_thread.h"
#include "engine/prefs/prefs.h"
#include "engine/routine/routine.h"
#include "engine/stage/stages.h"
#include "engine/tween/tween.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine()
    : world_(std::make_unique<World>()),
      routines_(std::make_unique<Routines>()),
      tweens_(std::make_unique<Tweens>()),
      stages_(std::make_unique<Stages>()),
      prefs_(std::make_unique<MemoryPreferenceStore>()) {
    assert(!current_ && "one engine at a time");
    current_ = this;
}

Engine::~Engine() {
    // Components may still reach the engine from their OnDisable/OnDestroy hooks.
    world_->Clear();
    // Routines go while current_ is still set, so locals destroyed with their frames can still
    // call Current.
    tweens_.reset();
    routines_.reset();
    world_.reset();
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
    assert(current_ && "no engine");
    return *current_;
}
bool Engine::HasCurrent() { return current_ != nullptr; }

PreferenceStore& Engine::prefs() { return *prefs_; }
void Engine::SetPrefs(std::unique_ptr<PreferenceStore> store) {
    // A null store is ignored, so the present one stays in use.
    if (store) prefs_ = std::move(store);
}

void Engine::Frame(double realDelta) { Step(realDelta, time_.maximumDeltaTime); }

void Engine::FrameAfterRest(double realDelta) { Step(realDelta, LONGEST_REST_STEP); }

void Engine::Step(double realDelta, double longest) {
    inFrame_ = true;
    time_.Advance(realDelta, longest);
    stages_->CompletePending();
    MainThread::Drain();  // device-service completions
    if (onInput) onInput();
    keyboard_.Process();
    world_->RunStarts();
    world_->RunUpdates();
    routines_->ResumeAfterUpdate();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    if (onRender) onRender();
    routines_->ResumeEndOfFrame();
    world_->ProcessDestroys();
    stages_->CompleteDeferred();
    if (onFrameEnd) onFrameEnd();
    inFrame_ = false;
}

int Engine::Advance(double seconds, double frameDelta) {
    // Written as !(x > 0) so that not-a-number is turned away too.
    if (!(frameDelta > 0) || !(seconds > 0)) return 0;
    // The 1e-9 keeps a quotient just under a whole number from losing a frame. For 1 second in
    // steps of 0.3 this gives 3 whole frames, and the rest of 0.1 becomes a fourth.
    const double whole = std::floor(seconds / frameDelta + 1e-9);
    // Limited before the cast, because converting a double beyond the range of int is undefined.
    int frames = int(std::min(whole, 1e9));
    RunFrames(frames, frameDelta);
    // A last, shorter frame makes the clock land exactly on the time asked for.
    const double rest = seconds - frames * frameDelta;
    if (rest > 1e-9) {
        Frame(rest);
        ++frames;
    }
    return frames;
}

void Engine::RunFrames(int n, double frameDelta) {
    for (int i = 0; i < n; ++i) Frame(frameDelta);
}

void Engine::SendPause(bool paused) { world_->BroadcastPause(paused); }

void Engine::SendQuit() {
    world_->BroadcastQuit();
    quitRequested_ = true;
}

}  // namespace engine
