// The desktop's frame loop: the window's thread runs frames until the window closes, capping
// them at the target frame rate by sleeping, and sleeping at rest while nothing moves.
#include "engine/backend/sdl/window_backend.h"

#include <cmath>

#include "engine/backend/sdl/frame_log.h"
#include "engine/runtime/engine.h"

namespace engine {

void WindowBackend::StartLoop() {
    if (loop_) return;
    frameLog_ = FrameLog::FromEnvironment();
    const double now = Now();
    loop_ = LoopClock{now, now, now, false};
}

bool WindowBackend::Pass(std::optional<double> until) {
    LoopClock& c = *loop_;
    if (closed_ || engine_.quitRequested()) return false;
    SDL_Event e;
    if (paused_) {
        // Minimised: no frames; wait for the window to come back without burning a core.
        if (SDL_WaitEventTimeout(&e, 250)) HandleEvent(e);
        c.last = c.nextFrame = Now();  // the time away is not game time
    }
    const bool input = PollEvents();
    if (closed_) return false;
    if (options_.maxSeconds > 0 && Now() - c.started >= options_.maxSeconds) return false;
    if (paused_) return true;

    const double frameStart = Now();
    RunFrame(frameStart - c.last, c.slept);
    c.slept = false;
    c.last = frameStart;

    // Sleep to the frame's slot; a frame that ran late starts the schedule afresh rather than
    // rushing the next ones to catch up.
    const double budget = FrameBudget();
    c.nextFrame += budget;
    const double end = Now();
    if (c.nextFrame < end - budget) c.nextFrame = end;
    std::optional<double> deadline;
    if (options_.maxSeconds > 0) deadline = std::max(0.0, options_.maxSeconds - (end - c.started));
    if (until) deadline = std::max(0.0, std::min(deadline.value_or(*until - end), *until - end));
    if (auto rest = RestAfterFrame(input, deadline)) {
        const bool woken = rest->seconds ? SDL_WaitEventTimeout(&e, int(std::ceil(*rest->seconds * 1000.0))) != 0
                                         : SDL_WaitEvent(&e) != 0;
        if (woken) HandleEvent(e);
        c.slept = true;
        c.nextFrame = Now();
        return true;
    }
    if (c.nextFrame > end) SDL_Delay(Uint32((c.nextFrame - end) * 1000.0));
    return true;
}

void WindowBackend::Run() {
    StartLoop();
    while (Pass(std::nullopt)) {
    }
    engine_.SendQuit();  // closing the window and the game quitting both notify every component
}

int WindowBackend::RunFor(double seconds) {
    StartLoop();
    const auto first = engine_.time().frameCount;
    const double until = Now() + seconds;
    while (Now() < until && Pass(until)) {
    }
    // A rest that ran to the deadline leaves the game's clocks behind real time: one more frame
    // catches them up, so an advance always passes its seconds.
    if (loop_->slept && !closed_ && !engine_.quitRequested()) {
        const double now = Now();
        RunFrame(now - loop_->last, true);
        loop_->slept = false;
        loop_->last = loop_->nextFrame = now;
    }
    return int(engine_.time().frameCount - first);
}

int WindowBackend::RunFrames(int frames) {
    StartLoop();
    const auto first = engine_.time().frameCount;
    // A deadline of now keeps the loop from resting: every pass runs a frame.
    while (engine_.time().frameCount - first < frames && Pass(Now())) {
    }
    return int(engine_.time().frameCount - first);
}

}  // namespace engine
