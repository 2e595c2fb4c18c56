#pragma once
// A backend the automation driver can run: frames on demand, time passing, a screenshot. The
// headless backend runs them on the virtual clock; the window runs them in real time.
#include <filesystem>
#include <string>

namespace engine {

class Engine;
class SceneView;

class DrivenBackend {
public:
    virtual ~DrivenBackend() = default;
    virtual Engine& engine() = 0;
    virtual SceneView& view() = 0;
    // Runs frames until `seconds` have passed; returns the frames run.
    virtual int Advance(double seconds) = 0;
    virtual void RunFrames(int frames) = 0;
    virtual bool Screenshot(const std::filesystem::path& file, std::string* error) = 0;
};

}  // namespace engine
