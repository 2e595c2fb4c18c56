/*
 * Starts the SDL subsystems, then PNG support, recording how far it got so that the destructor
 * undoes just that.
 */
#include "engine/backend/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

SdlLibraries::SdlLibraries(std::uint32_t flags) : flags_(flags) {
    if (SDL_InitSubSystem(flags) != 0) {
        error_ = SDL_GetError();
        // Keeps the destructor from quitting subsystems that failed to start.
        flags_ = 0;
        return;
    }
    image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!image_) {
        error_ = IMG_GetError();
        return;
    }
    ok_ = true;
}

SdlLibraries::~SdlLibraries() {
    if (image_) IMG_Quit();
    if (flags_) SDL_QuitSubSystem(flags_);
}

}  // namespace engine
