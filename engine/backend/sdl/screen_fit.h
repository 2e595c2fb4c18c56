#pragma once
// Where the game's screen sits in the window's drawable area, and the part of it kept clear of
// the device's cut-outs. Chosen at build time: desktop_fit.cpp letterboxes to the design aspect
// with the whole screen safe; on the web (engine/web/browser_fit.cpp) a phone's tall
// screen is used whole and the page's safe-area insets are the safe area.
#include <optional>

#include <SDL.h>

#include "engine/core/math.h"

namespace engine {

struct ScreenFit {
    SDL_Rect screen{};               // output pixels
    std::optional<Rect> safeArea;    // screen pixels, origin bottom-left; none: the whole screen
};

// outputWidth/Height: the drawable area in pixels; pixelsPerPoint: pixels per window point.
ScreenFit FitScreen(int outputWidth, int outputHeight, float pixelsPerPoint);

}  // namespace engine
