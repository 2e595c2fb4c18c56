#pragma once
// The window as the automation driver runs it (tessaro --driver without --headless): time
// passes in real time and every frame is drawn and presented as in play, so that a script can
// play the real program (window measurements). Desktop only.
#include "engine/backend/driven_backend.h"
#include "engine/backend/sdl/window_backend.h"

namespace engine {

class DrivenWindow final : public DrivenBackend {
public:
    explicit DrivenWindow(WindowBackend& window) : window_(window) {}
    Engine& engine() override { return window_.engine(); }
    SceneView& view() override { return window_.view(); }
    int Advance(double seconds) override { return window_.RunFor(seconds); }
    void RunFrames(int frames) override { window_.RunFrames(frames); }
    bool Screenshot(const std::filesystem::path& file, std::string* error) override {
        return window_.Screenshot(file, error);
    }

private:
    WindowBackend& window_;  // owned by the program
};

}  // namespace engine
