#pragma once
// The headless backend: the frame loop on the virtual clock (1/60 s a frame), no window, sounds
// recorded instead of played. Nothing is drawn until a screenshot is asked for; then the current
// scene is drawn offscreen by the same renderer the window uses.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/driven_backend.h"
#include "engine/backend/scene_view.h"
#include "engine/core/math.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Engine;
class Renderer;
class SdlLibraries;

struct HeadlessOptions {
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeArea;  // pixels, origin bottom-left; the whole screen when unset
};

class HeadlessBackend final : public DrivenBackend {
public:
    HeadlessBackend(Engine& engine, HeadlessOptions options);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    static constexpr double kFrameDelta = 1.0 / 60.0;
    // Runs frames until `seconds` of virtual time have passed; returns the frames asked for.
    // No frames run once the app has quit.
    int Advance(double seconds) override;
    void RunFrames(int frames) override;

    // Draws the scene as it stands and writes it as PNG; false with a reason on failure.
    bool Screenshot(const std::filesystem::path& file, std::string* error = nullptr) override;

    SceneView& view() override { return view_; }
    Engine& engine() override { return engine_; }

private:
    bool EnsureCanvas(std::string* error);
    void ReleaseCanvas();

    Engine& engine_;
    SceneView view_;
    std::unique_ptr<SdlLibraries> sdl_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
