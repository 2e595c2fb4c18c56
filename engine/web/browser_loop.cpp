// The browser's frame loop: one engine frame per animation frame, control back to the browser
// in between (emscripten_set_main_loop, no blocking loop). Idle power saving as on the desktop:
// after a frame that drew nothing, with no input and nothing due, the loop stops asking for
// animation frames until SDL hears an event from the page, work is posted to the main thread,
// or the next tween, routine or polled moment is due. A hidden page (visibilitychange, pagehide)
// is the app's pause; shown again is resume, and the time away is not game time. The loop drives
// the window through its frame loop's steps (FrameLoopSteps), which the window gives it in Run.
#include "engine/web/browser_loop.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <optional>

#include "engine/backend/sdl/frame_log.h"
#include "engine/backend/sdl/window_backend.h"
#include "engine/web/browser_parts.h"

namespace engine {
namespace {

// Calls `changed` (a void(void* user, int shown)) with 1 when the page shows and 0 when it hides
// or is left.
EM_JS(void, tessaro_watch_page_visibility, (void* user, void* changed), {
    var tell = function(shown) { dynCall('vii', changed, [user, shown ? 1 : 0]); };
    document.addEventListener('visibilitychange', function() { tell(document.visibilityState === 'visible'); });
    window.addEventListener('pagehide', function() { tell(false); });
    window.addEventListener('pageshow', function() { tell(document.visibilityState === 'visible'); });
});

// The page's sound stops with it: SDL's audio context is suspended while the page is hidden
// (no mixing at all, not just silence) and resumed when it shows; the first gesture unlocks it
// (tessaro_keep_sound_running below), as browsers allow sound only after one.
EM_JS(void, tessaro_page_sound, (int running), {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context) return;
    if (!running && context.state === 'running') {
        context.suspend();
        Module['tessaroSoundSuspended'] = true;
    } else if (running && Module['tessaroSoundSuspended']) {
        Module['tessaroSoundSuspended'] = false;
        context.resume();
    } else if (running && Module['tessaroReviveSound']) {
        Module['tessaroReviveSound']();  // stopped by the phone while the page was away
    }
});

// The page shows its own start screen until the game has drawn (web/page_boot.js).
EM_JS(void, tessaro_page_first_frame, (), {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
});

// A phone call (or another app taking the sound) suspends the page's audio context behind its
// back, the page still shown, and nothing resumes it: the page does, once the phone lets it —
// when the context's state changes, when the page has the focus again, and at the next touch or
// key. Never before the player's first gesture (the browser would refuse, with a warning), and
// never while the page itself keeps it asleep (hidden).
EM_JS(void, tessaro_keep_sound_running, (), {
    var watched = null;
    var revive = function() {
        var context = Module['SDL2'] && Module['SDL2'].audioContext;
        if (!context) return;
        if (context !== watched) {
            watched = context;
            context.addEventListener('statechange', revive);
        }
        if (context.state === 'running' || context.state === 'closed') return;
        if (Module['tessaroSoundSuspended'] || document.visibilityState !== 'visible') return;
        var activation = navigator.userActivation;
        if (activation && !activation.hasBeenActive) return;
        context.resume().catch(function() {});
    };
    window.addEventListener('focus', revive);
    ['touchend', 'mouseup', 'keydown'].forEach(function(type) { document.addEventListener(type, revive, true); });
    Module['tessaroReviveSound'] = revive;
    revive();
});

// Seconds of real time.
double Now() { return emscripten_get_now() / 1000.0; }

}  // namespace

class BrowserLoop {
public:
    BrowserLoop(WindowBackend& window, FrameLoopSteps& steps) : window_(window), steps_(steps), last_(Now()) {}

    static BrowserLoop* running;

    void Start() {
        running = this;
        UseBrowserParts();
        steps_.UseFrameLog(FrameLog::FromEnvironment());  // measurements (web/pre.js: ?frame-log)
        SDL_AddEventWatch(&BrowserLoop::OnEvent, this);
        tessaro_watch_page_visibility(this, reinterpret_cast<void*>(&BrowserLoop::OnVisibility));
        tessaro_keep_sound_running();
        // Never returns: it throws to the page's loop without destroying anything on the stack,
        // so main's engine and window live on.
        emscripten_set_main_loop_arg(&BrowserLoop::OnAnimationFrame, this, 0, true);
    }

    WindowBackend& window() { return window_; }

    // The data went to another tab (web/tab_lock.js): the game saves as when the page is left,
    // then runs no frame again, whatever the page does.
    void Stop() {
        SetShown(false);
        stopped_ = true;
    }

private:
    static void OnAnimationFrame(void* self) { static_cast<BrowserLoop*>(self)->Frame(); }
    static int OnEvent(void* self, SDL_Event*) {
        static_cast<BrowserLoop*>(self)->Wake();
        return 0;
    }
    static void OnTimer(void* self) {
        auto* loop = static_cast<BrowserLoop*>(self);
        loop->timer_ = 0;
        loop->Wake();
    }
    static void OnVisibility(void* self, int shown) { static_cast<BrowserLoop*>(self)->SetShown(shown != 0); }

    void Frame() {
        FrameLoopSteps& w = steps_;
        if (w.Ending()) {
            emscripten_cancel_main_loop();
            w.End();
            return;
        }
        const bool input = w.PollEvents();
        if (w.Paused()) return Rest(std::nullopt);
        const double frameStart = Now();
        w.RunFrame(frameStart - last_, rested_);
        if (!drawn_) {
            drawn_ = true;
            tessaro_page_first_frame();
        }
        rested_ = false;
        last_ = frameStart;
        if (auto rest = w.RestAfterFrame(input, std::nullopt)) Rest(rest->seconds);
    }

    // Stops the animation frames until Wake; with a time, Wake comes by then at the latest.
    void Rest(std::optional<double> seconds) {
        if (!resting_) emscripten_pause_main_loop();
        resting_ = true;
        if (timer_) emscripten_clear_timeout(timer_);
        timer_ = seconds ? emscripten_set_timeout(&BrowserLoop::OnTimer, *seconds * 1000.0, this) : 0;
    }

    void Wake() {
        if (!resting_ || steps_.Paused() || stopped_) return;
        resting_ = false;
        rested_ = true;
        if (timer_) emscripten_clear_timeout(timer_);
        timer_ = 0;
        emscripten_resume_main_loop();
    }

    void SetShown(bool shown) {
        FrameLoopSteps& w = steps_;
        if (stopped_ || shown == !w.Paused()) return;
        w.SetPaused(!shown);  // the game saves on pause, at once, while the page may still go
        tessaro_page_sound(shown ? 1 : 0);
        if (shown) {
            last_ = Now();  // the time away is not game time
            w.Redraw();
            Wake();
        } else {
            Rest(std::nullopt);
        }
    }

    WindowBackend& window_;
    FrameLoopSteps& steps_;
    double last_;
    bool resting_ = false;  // no animation frames are asked for
    bool rested_ = false;   // the next frame is the first after a rest
    bool drawn_ = false;    // a frame has been drawn
    bool stopped_ = false;  // another tab writes the data now
    int timer_ = 0;
};

BrowserLoop* BrowserLoop::running = nullptr;

WindowBackend* RunningWindow() { return BrowserLoop::running ? &BrowserLoop::running->window() : nullptr; }

}  // namespace engine

// Called by the page when another tab takes the player's data over.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaro_hand_over() {
    if (engine::BrowserLoop::running) engine::BrowserLoop::running->Stop();
}

namespace engine {

// The automation driver reads standard input, which a page does not have: a page's window is
// never driven, so these run no frames.
int WindowBackend::RunFor(double) { return 0; }
int WindowBackend::RunFrames(int) { return 0; }

void WindowBackend::Run() {
    // Static, so that the loop outlives this call whatever becomes of the stack it was made on.
    static std::optional<BrowserLoop> loop;
    FrameLoopSteps& steps = *this;  // a private base: only the window itself hands it out
    loop.emplace(*this, steps);
    loop->Start();
}

}  // namespace engine
