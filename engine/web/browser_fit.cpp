// A phone's browser: a screen taller than the design aspect is used whole, as the app on the
// phone would use it, and wider ones are letterboxed as on the desktop. The page's
// env(safe-area-inset-*) insets (read from its #safe-area probe, web/index.html) are the safe
// area, so the HUD keeps clear of a notch; they change as the phone turns.
#include <emscripten.h>

#include <algorithm>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/screen_fit.h"

namespace engine {
namespace {

// top, right, bottom, left in CSS pixels (window points).
EM_JS(void, tessaro_safe_area_insets, (float* insets), {
    var probe = document.getElementById('safe-area');
    var style = probe ? getComputedStyle(probe) : null;
    var sides = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    for (var i = 0; i < 4; i++) HEAPF32[(insets >> 2) + i] = style ? (parseFloat(style[sides[i]]) || 0) : 0;
});

}  // namespace

ScreenFit FitScreen(int outputWidth, int outputHeight, float pixelsPerPoint) {
    ScreenFit fit;
    const bool tall = (long long)outputWidth * 16 <= (long long)outputHeight * 9;
    fit.screen = tall ? SDL_Rect{0, 0, outputWidth, outputHeight} : LetterboxRect(outputWidth, outputHeight);
    float insets[4] = {};
    tessaro_safe_area_insets(insets);
    const SDL_Rect& s = fit.screen;
    // The safe rectangle in output pixels, top-left origin, within the screen.
    const float left = std::max(float(s.x), insets[3] * pixelsPerPoint);
    const float top = std::max(float(s.y), insets[0] * pixelsPerPoint);
    const float right = std::min(float(s.x + s.w), float(outputWidth) - insets[1] * pixelsPerPoint);
    const float bottom = std::min(float(s.y + s.h), float(outputHeight) - insets[2] * pixelsPerPoint);
    if (right > left && bottom > top)
        fit.safeArea = Rect{left - float(s.x), float(s.y + s.h) - bottom, right - left, bottom - top};
    return fit;
}

}  // namespace engine
