#pragma once
// SDL and SDL_image for the lifetime of a backend: initialised in the constructor, shut down in
// the destructor (SDL_ttf belongs to the renderer, SDL_mixer to the audio device).
#include <cstdint>
#include <string>

namespace engine {

class SdlLibraries {
public:
    // flags: SDL_INIT_* subsystems (0 for none: headless rendering needs no video driver).
    explicit SdlLibraries(std::uint32_t flags);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    std::uint32_t flags_;
    bool ok_ = false;
    bool image_ = false;
    std::string error_;
};

}  // namespace engine
