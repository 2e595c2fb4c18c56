// The desktop window: the design aspect, letterboxed; no cut-outs.
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/screen_fit.h"

namespace engine {

ScreenFit FitScreen(int outputWidth, int outputHeight, float /*pixelsPerPoint*/) {
    return {LetterboxRect(outputWidth, outputHeight), std::nullopt};
}

}  // namespace engine
