#pragma once
// The steps of a window's frame loop, for a loop that is not the window's own: the browser's
// runs one frame per animation frame and rests between them (engine/web/browser_loop.cpp). The
// window hands this view of itself to that loop from its Run, and to no one else.
#include <memory>
#include <optional>

namespace engine {

class FrameLog;

class FrameLoopSteps {
public:
    // After a frame in which nothing moves: the loop may rest for `seconds`, or until an event
    // comes when there is no time.
    struct Rest {
        std::optional<double> seconds;
    };

    virtual bool Ending() const = 0;  // the window was closed or the game asked to quit
    virtual void End() = 0;           // the game is told it quits
    virtual bool PollEvents() = 0;    // handles every pending event; true when there was one
    virtual bool Paused() const = 0;
    virtual void SetPaused(bool paused) = 0;  // the app's pause (the game saves) and resume
    virtual void RunFrame(double delta, bool slept) = 0;  // slept: the loop rested since the last
    // None: the next frame is wanted (deadline: a time to wake by).
    virtual std::optional<Rest> RestAfterFrame(bool input, std::optional<double> deadline) = 0;
    virtual void Redraw() = 0;  // the next frame draws even if nothing changed
    virtual void UseFrameLog(std::unique_ptr<FrameLog> log) = 0;

protected:
    ~FrameLoopSteps() = default;
};

}  // namespace engine
