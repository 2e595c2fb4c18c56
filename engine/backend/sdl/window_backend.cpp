#include "engine/backend/sdl/window_backend.h"

#include <algorithm>

#include <SDL_image.h>

#include "engine/runtime/engine.h"
#include "engine/runtime/main_thread.h"
#include "engine/audio/mixer_audio_device.h"
#include "engine/backend/render/png_file.h"
#include "engine/backend/render/renderer.h"
#include "engine/backend/sdl/audio_output.h"
#include "engine/backend/sdl/frame_log.h"
#include "engine/backend/sdl/screen_fit.h"
#include "engine/backend/sdl/sdl_libraries.h"
#include "engine/core/log.h"
#include "engine/resources/picture_requests.h"
#include "engine/resources/picture_check.h"
#include "engine/resources/resources.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

constexpr Color kBars = Color::Hex(0x0c0c10);
constexpr Color kBackground = Color::Hex(0x000000);

}  // namespace

WindowBackend::WindowBackend(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)), view_(engine) {}

std::unique_ptr<WindowBackend> WindowBackend::Open(Engine& engine, WindowOptions options, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::unique_ptr<WindowBackend> b(new WindowBackend(engine, std::move(options)));
    b->sdl_ = std::make_unique<SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (!b->sdl_->ok()) return fail("cannot start SDL: " + b->sdl_->error());
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody can see is
    // no window (unless those drivers were asked for by name).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        return fail("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touch drives the pointer itself; mouse events made up from touches would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    b->window_ = SDL_CreateWindow(b->options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  b->options_.width, b->options_.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    // The small icon: SDL and the X server keep a copy of what they are given (the 512 px one is
    // the desktop file's). The large one stands in where the small one is missing.
    auto icon = Resources::Find("Sprites/Icon/AppIcon64", {".png"});
    if (!icon) icon = Resources::Find("Sprites/Icon/AppIcon", {".png"});
    if (icon && !PictureRefusal(*icon))
        if (SDL_Surface* picture = IMG_Load(icon->string().c_str())) {
            SDL_SetWindowIcon(b->window_, picture);
            SDL_FreeSurface(picture);
        }
    b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b->sdlRenderer_) b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, 0);
    if (!b->sdlRenderer_) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    b->renderer_ = std::make_unique<Renderer>(b->sdlRenderer_);

    PrepareAudioOutput();
    if (auto mixer = MixerAudioDevice::Open()) {
        b->audio_ = std::shared_ptr<AudioDevice>(std::move(mixer));
        SetAudioDevice(b->audio_);
    }
    if (b->options_.safeArea) {
        engine.screen().safeArea = *b->options_.safeArea;
        engine.screen().safeAreaOverridden = true;
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(b->window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        engine.screen().dpi = dpi;
    b->UpdateScreen();
    WindowBackend* self = b.get();
    engine.onRender = [self] { self->Render(); };
    TextureCache& pictures = b->renderer_->pictures();
    PictureRequests::SetHandler({[&pictures](std::vector<std::string> files) { pictures.Preload(std::move(files)); },
                                 [&pictures] { pictures.ReleaseUnused(); }});
    // Work posted from another thread wakes a window asleep at rest (SDL_PushEvent is thread-safe).
    b->wakeEvent_ = SDL_RegisterEvents(1);
    if (b->wakeEvent_ != Uint32(-1))
        MainThread::SetWakeHook([type = b->wakeEvent_] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    return b;
}

WindowBackend::~WindowBackend() {
    engine_.onRender = nullptr;
    MainThread::SetWakeHook(nullptr);
    PictureRequests::SetHandler({});
    if (audio_) {
        SetAudioDevice(nullptr);  // back to a recorder; the mixer closes with the last owner
        audio_.reset();
    }
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
}

Vector2 WindowBackend::WindowToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = float(outputWidth_) / float(std::max(ww, 1)), sy = float(outputHeight_) / float(std::max(wh, 1));
    return {x * sx - float(screen_.x), y * sy - float(screen_.y)};
}

Vector2 WindowBackend::TouchToScreen(float nx, float ny) const {
    return {nx * float(outputWidth_) - float(screen_.x), ny * float(outputHeight_) - float(screen_.y)};
}

bool WindowBackend::InsideScreen(Vector2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < float(screen_.w) && p.y < float(screen_.h);
}

void WindowBackend::UpdateScreen() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    outputWidth_ = w;
    outputHeight_ = h;
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    const ScreenFit fit = FitScreen(w, h, points > 0 ? float(w) / float(points) : 1.0f);
    const SDL_Rect& r = fit.screen;
    ScreenState& screen = engine_.screen();
    if (r.w != screen_.w || r.h != screen_.h || r.x != screen_.x || r.y != screen_.y) {
        screen_ = r;
        screen.Resize(r.w, r.h);
        // Pictures are decoded at the detail this screen shows of the design canvas (1080 x 1920).
        if (renderer_) renderer_->pictures().SetDetail(std::min(1.0f, std::max(float(r.w) / 1080.0f, float(r.h) / 1920.0f)));
    }
    // The command line's safe area stands; else the device's, which moves as the screen turns.
    if (!options_.safeArea && fit.safeArea) {
        screen.safeArea = *fit.safeArea;
        screen.safeAreaOverridden = true;
    }
    screen.orientation = ScreenOrientation::Portrait;  // the screen is always the portrait rectangle
    if (screen.sleepTimeout != sleepTimeoutApplied_) {
        sleepTimeoutApplied_ = screen.sleepTimeout;
        if (screen.sleepTimeout == -1)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

void WindowBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (audio_) audio_->PauseAll(paused);
    engine_.SendPause(paused);
}

void WindowBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            redraw_ = true;  // shown, exposed, resized...: the picture is wanted again
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) SetPaused(false);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseDown_ || finger_ != -1)) {
                // The release will never come to us: end the press without a click.
                view_.events().CancelPointer();
                mouseDown_ = false;
                finger_ = -1;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (Vector2 p = WindowToScreen(float(e.button.x), float(e.button.y)); InsideScreen(p)) {
                mouseDown_ = true;
                view_.events().QueuePointerDown(p);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            view_.events().QueuePointerMove(WindowToScreen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            view_.events().QueuePointerUp(WindowToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            view_.events().QueueScroll(WindowToScreen(float(mx), float(my)), {e.wheel.preciseX, e.wheel.preciseY});
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            // F11 is the window's own: full screen (the desktop's size) and back.
            if (k.sym == SDLK_F11 && !e.key.repeat) {
                const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                redraw_ = true;
            }
            KeyPress press;
            press.key = SDL_GetKeyName(k.sym);
            if (press.key.empty()) break;
            press.ctrl = (k.mod & KMOD_CTRL) != 0;
            press.shift = (k.mod & KMOD_SHIFT) != 0;
            press.alt = (k.mod & KMOD_ALT) != 0;
            engine_.keyboard().Queue(std::move(press));
            break;
        }
        case SDL_FINGERDOWN:
            if (finger_ != -1 || mouseDown_) break;
            if (Vector2 p = TouchToScreen(e.tfinger.x, e.tfinger.y); InsideScreen(p)) {
                finger_ = e.tfinger.fingerId;
                view_.events().QueuePointerDown(p);
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger_) view_.events().QueuePointerMove(TouchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId != finger_) break;
            finger_ = -1;
            view_.events().QueuePointerUp(TouchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}

void WindowBackend::Draw() {
    view_.Layout();
    // Around the 9:16 screen, the stage's own background runs on (the one the last frame began
    // with); bars only where there is none.
    if (const Sprite& backdrop = view_.backdrop())
        renderer_->BeginFrame(screen_, kBackground, *backdrop);
    else
        renderer_->BeginFrame(screen_, kBackground, kBars);
    view_.Draw(*renderer_);
    renderer_->EndFrame();
}

void WindowBackend::Render() {
    // Pictures asked for ahead are decoded by workers and uploaded here, between frames.
    renderer_->pictures().Upload(kDecodeSlice);
    // What the frame would draw, hashed and kept without drawing: the same picture is not drawn
    // again, and another is drawn from what was kept (the scene is laid out and walked once).
    renderer_->SetFingerprintOnly(true);
    Draw();
    renderer_->SetFingerprintOnly(false);
    const std::uint64_t fingerprint = renderer_->fingerprint();
    frameDrawn_ = redraw_ || fingerprint != shownFingerprint_;
    if (!frameDrawn_) return;
    renderer_->DrawRecorded();
    SDL_RenderPresent(sdlRenderer_);
    // SDL maps a finger into the renderer's viewport as the event arrives, between frames: left at
    // the whole output, a finger is mapped as the mouse is (TouchToScreen takes the letterbox off
    // once, and a finger on a bar stays on the bar).
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
    shownFingerprint_ = fingerprint;
    // A texture let go only after one more frame drawn without it: draw that frame now.
    redraw_ = renderer_->pictures().ReleaseWaiting();
    ++framesDrawn_;
}

bool WindowBackend::Screenshot(const std::filesystem::path& file, std::string* error, bool wholeWindow) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    Draw();
    const SDL_Rect area = wholeWindow ? SDL_Rect{0, 0, outputWidth_, outputHeight_} : screen_;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return fail(SDL_GetError());
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
    bool ok = SDL_RenderReadPixels(sdlRenderer_, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    std::string why = ok ? "" : SDL_GetError();
    if (ok) ok = SavePngFile(shot, file, &why);
    SDL_FreeSurface(shot);
    SDL_RenderPresent(sdlRenderer_);
    return ok || fail(why);
}

double WindowBackend::Now() {
    static const double frequency = double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter()) / frequency;
}

bool WindowBackend::Ending() const { return closed_ || engine_.quitRequested(); }

void WindowBackend::End() { engine_.SendQuit(); }

void WindowBackend::UseFrameLog(std::unique_ptr<FrameLog> log) { frameLog_ = std::move(log); }

bool WindowBackend::PollEvents() {
    bool input = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
        input = true;
    }
    return input;
}

void WindowBackend::RunFrame(double delta, bool slept) {
    UpdateScreen();
    const double work = frameLog_ ? FrameLog::Now() : 0;
    // After a rest the game's clocks catch up in this one frame (Engine::FrameAfterRest).
    if (slept)
        engine_.FrameAfterRest(delta);
    else
        engine_.Frame(delta);
    if (frameLog_)
        frameLog_->Frame(work, frameDrawn_, FrameLog::Now() - work, renderer_->batchesDrawn(),
                         renderer_->pictures().bytes() + renderer_->texts().bytes());
}

double WindowBackend::FrameBudget() const {
    int rate = engine_.screen().targetFrameRate > 0 ? engine_.screen().targetFrameRate : kDefaultFrameRate;
    return 1.0 / rate;
}

std::optional<WindowBackend::Rest> WindowBackend::RestAfterFrame(bool input, std::optional<double> deadline) {
    // Nothing moves (the frame looked like the last one, no input, no tween under way, no
    // routine due soon): rest until an event comes or the next tween, routine or polled moment
    // (Engine::WakeWithin) is due; with none of them, until an event comes.
    std::optional<double> wake = engine_.TakeWake();
    if (frameDrawn_ || input || MainThread::HasPending()) return std::nullopt;
    auto sooner = [&](std::optional<double> t) {
        if (t && (!wake || *t < *wake)) wake = t;
    };
    sooner(engine_.routines().SecondsUntilDue(engine_.time()));
    sooner(engine_.tweens().SecondsUntilMoving(engine_.time().timeScale));
    sooner(deadline);
    if (wake && *wake <= FrameBudget()) return std::nullopt;
    return Rest{wake};
}

}  // namespace engine
