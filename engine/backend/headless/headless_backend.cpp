/*
 * Runs the engine on fixed time steps with no window. Layout is hooked into each frame, while
 * drawing happens only for a screenshot. SDL and a software canvas are created at the first one
 * and kept for the next, until the screen size changes.
 */
#include "engine/backend/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/audio/audio.h"
#include "engine/backend/render/png_file.h"
#include "engine/backend/render/renderer.h"
#include "engine/backend/sdl/sdl_libraries.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& engine, HeadlessOptions options) : engine_(engine), view_(engine) {
    ScreenState& screen = engine_.screen();
    screen.Resize(options.width, options.height);
    if (options.safeArea) {
        screen.safeArea = *options.safeArea;
        screen.safeAreaOverridden = true;
    }
    // A square screen counts as portrait.
    screen.orientation = options.height >= options.width ? ScreenOrientation::Portrait
                                                          : ScreenOrientation::LandscapeLeft;
    SetAudioDevice(std::make_shared<RecordingAudioDevice>());
    // Layout runs every frame, so rects, taps and the inspector are right without drawing.
    engine_.onRender = [this] { view_.Layout(); };
}

HeadlessBackend::~HeadlessBackend() {
    // The hook captures this object, and the engine is only referenced here, so the hook must go
    // before the view does.
    engine_.onRender = nullptr;
    // The canvas consists of SDL objects, so it is released while SDL is still up.
    ReleaseCanvas();
    sdl_.reset();
}

int HeadlessBackend::Advance(double seconds) {
    // Rounds up to whole frames. The small allowance absorbs floating-point error: a quotient of
    // 30.0000001 gives 30 frames, not 31.
    int frames = int(std::ceil(seconds / kFrameDelta - 1e-6));
    RunFrames(frames);
    return frames;
}

void HeadlessBackend::RunFrames(int frames) {
    // Time stops once the app has quit, as it would on a device.
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.Frame(kFrameDelta);
}

void HeadlessBackend::ReleaseCanvas() {
    // Released in reverse order of creation: the wrapper uses the SDL renderer, which draws into
    // the surface.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    sdlRenderer_ = nullptr;
    surface_ = nullptr;
}

bool HeadlessBackend::EnsureCanvas(std::string* error) {
    const ScreenState& screen = engine_.screen();
    // A canvas of the old size is dropped here and rebuilt below at the current one.
    if (surface_ && (surface_->w != screen.width || surface_->h != screen.height)) ReleaseCanvas();
    if (surface_) return true;
    if (!sdl_) {
        sdl_ = std::make_unique<SdlLibraries>(0);
        if (!sdl_->ok()) {
            if (error) *error = sdl_->error();
            sdl_.reset();
            return false;
        }
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        if (error) *error = SDL_GetError();
        // A surface left without its renderer would pass the early return above on the next call,
        // so both are dropped.
        ReleaseCanvas();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    return true;
}

bool HeadlessBackend::Screenshot(const std::filesystem::path& file, std::string* error) {
    if (!EnsureCanvas(error)) return false;
    // Lays out again because no frame may have run yet, or the screen may have changed since the
    // last one.
    view_.Layout();
    const ScreenState& screen = engine_.screen();
    renderer_->BeginFrame({0, 0, screen.width, screen.height}, Color::black(), Color::black());
    view_.Draw(*renderer_);
    renderer_->EndFrame();
    // SDL may queue draw commands; flushing puts the pixels into the surface before it is saved.
    SDL_RenderFlush(sdlRenderer_);
    return SavePngFile(surface_, file, error);
}

}  // namespace engine
