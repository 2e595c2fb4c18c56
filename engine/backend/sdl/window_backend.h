#pragma once
// The SDL backend: a resizable portrait window, letterboxed to the design aspect, HiDPI-aware.
// Mouse and touch become pointer events in screen pixels; minimising pauses the app and
// restoring resumes it; closing the window quits. Frames are capped at the screen's target
// frame rate (60 when the game leaves it to the platform) by sleeping, not spinning.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/backend/scene_view.h"
#include "engine/backend/sdl/frame_loop_steps.h"
#include "engine/core/math.h"

namespace engine {

class Engine;
class Renderer;
class SdlLibraries;
class AudioDevice;
class FrameLog;

struct WindowOptions {
    int width = 540;  // window size in points
    int height = 960;
    std::optional<Rect> safeArea;  // screen pixels, origin bottom-left; the whole screen when unset
    std::string title = "Tessaro";
    double maxSeconds = 0;  // stop after this much real time (smoke tests); 0: until closed
};

// Its frame loop's steps are private: only the window's own loops use them (the browser's
// through FrameLoopSteps, given by Run).
class WindowBackend final : private FrameLoopSteps {
public:
    // Null, with the reason in *error, when no window can be opened.
    static std::unique_ptr<WindowBackend> Open(Engine& engine, WindowOptions options, std::string* error);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Runs frames until the window is closed or the game asks to quit; sends the quit notification.
    void Run();
    // For the automation driver, between its commands (desktop only): runs the frame loop for
    // `seconds` of real time, resting at rest as Run does, or for `frames` frames without
    // resting; returns the frames run. None run once the window is closed or the game quits.
    int RunFor(double seconds);
    int RunFrames(int frames);
    bool closed() const { return closed_; }
    Engine& engine() { return engine_; }

    // Draws the current scene once more and writes it as PNG (read back before presenting).
    // The game's screen only, or with what the window shows around it.
    bool Screenshot(const std::filesystem::path& file, std::string* error = nullptr, bool wholeWindow = false);

    SceneView& view() { return view_; }
    // The game's screen in the window's drawable area, in output pixels.
    SDL_Rect screenRect() const { return screen_; }
    // Frames drawn and presented so far (a frame that would look like the last is not).
    std::int64_t framesDrawn() const { return framesDrawn_; }

    static constexpr int kDefaultFrameRate = 60;
    // Where pictures cannot be decoded on worker threads: the share of a frame spent on them.
    static constexpr double kDecodeSlice = 0.006;

private:
    WindowBackend(Engine& engine, WindowOptions options);
    // The steps of the frame loop (desktop_loop.cpp on the desktop, engine/web/browser_loop.cpp
    // on the web).
    static double Now();  // seconds of real time
    bool Ending() const override;
    void End() override;
    bool PollEvents() override;
    bool Paused() const override { return paused_; }
    void SetPaused(bool paused) override;
    void RunFrame(double delta, bool slept) override;
    std::optional<Rest> RestAfterFrame(bool input, std::optional<double> deadline) override;
    void Redraw() override { redraw_ = true; }
    void UseFrameLog(std::unique_ptr<FrameLog> log) override;
    double FrameBudget() const;  // seconds a frame may take at the target frame rate
    // The desktop loop's clocks, kept between passes so that the driver can run it in spans.
    struct LoopClock {
        double started = 0, last = 0, nextFrame = 0;
        bool slept = false;  // the loop rested since the last frame
    };
    void StartLoop();
    // One pass of the desktop loop: events, a frame, then a rest or the frame cap's wait, no rest
    // lasting past `until` (real time). False once the window is closed or the run is over.
    bool Pass(std::optional<double> until);
    void HandleEvent(const SDL_Event& e);
    void UpdateScreen();
    void Draw();
    void Render();
    Vector2 WindowToScreen(float x, float y) const;  // window points to screen pixels
    Vector2 TouchToScreen(float nx, float ny) const;  // normalised window position to screen pixels
    bool InsideScreen(Vector2 p) const;

    Engine& engine_;
    WindowOptions options_;
    SceneView view_;
    std::unique_ptr<SdlLibraries> sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<AudioDevice> audio_;
    // Idle power saving: a frame that would look like the one on screen is not drawn again.
    std::uint64_t shownFingerprint_ = 0;
    bool redraw_ = true;      // the window needs its picture again (shown, resized, exposed)
    bool frameDrawn_ = true;  // the last frame was drawn and presented
    std::int64_t framesDrawn_ = 0;
    SDL_Rect screen_{};  // the game's screen in output pixels
    int outputWidth_ = 0, outputHeight_ = 0;
    bool paused_ = false;
    bool closed_ = false;
    bool mouseDown_ = false;
    SDL_FingerID finger_ = -1;  // the one finger that drives the pointer
    int sleepTimeoutApplied_ = 0;
    Uint32 wakeEvent_ = Uint32(-1);  // posted by other threads to wake the loop
    std::unique_ptr<FrameLog> frameLog_;  // for measurements: TESSARO_FRAME_LOG
    std::optional<LoopClock> loop_;
};

}  // namespace engine
