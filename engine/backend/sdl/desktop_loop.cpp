// The desktop's frame loop: the window's thread runs frames until the window closes, capping
// them at the target frame rate by sleeping, and sleeping at rest while nothing moves.
#include "engine/backend/sdl/window_backend.h"

#include <cmath>

#include "engine/backend/sdl/frame_log.h"
#include "engine/runtime/engine.h"

namespace engine {

void WindowBackend::Run() {
    frameLog_ = FrameLog::FromEnvironment();
    double last = Now();
    const double started = last;
    double nextFrame = last;  // when the next frame may start, by the frame cap
    bool slept = false;       // the loop slept at rest since the last frame
    while (!closed_ && !engine_.quitRequested()) {
        SDL_Event e;
        if (paused_) {
            // Minimised: no frames; wait for the window to come back without burning a core.
            if (SDL_WaitEventTimeout(&e, 250)) HandleEvent(e);
            last = nextFrame = Now();  // the time away is not game time
        }
        const bool input = PollEvents();
        if (closed_) break;
        if (options_.maxSeconds > 0 && Now() - started >= options_.maxSeconds) break;
        if (paused_) continue;

        const double frameStart = Now();
        RunFrame(frameStart - last, slept);
        slept = false;
        last = frameStart;

        // Sleep to the frame's slot; a frame that ran late starts the schedule afresh rather than
        // rushing the next ones to catch up.
        const double budget = FrameBudget();
        nextFrame += budget;
        const double end = Now();
        if (nextFrame < end - budget) nextFrame = end;
        std::optional<double> deadline;
        if (options_.maxSeconds > 0) deadline = std::max(0.0, options_.maxSeconds - (end - started));
        if (auto rest = RestAfterFrame(input, deadline)) {
            const bool woken = rest->seconds ? SDL_WaitEventTimeout(&e, int(std::ceil(*rest->seconds * 1000.0))) != 0
                                             : SDL_WaitEvent(&e) != 0;
            if (woken) HandleEvent(e);
            slept = true;
            nextFrame = Now();
            continue;
        }
        if (nextFrame > end) SDL_Delay(Uint32((nextFrame - end) * 1000.0));
    }
    engine_.SendQuit();  // closing the window and the game quitting both notify every component
}

}  // namespace engine
