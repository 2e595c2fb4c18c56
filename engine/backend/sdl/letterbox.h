#pragma once
// The game's screen inside a window: the largest centred rectangle of the design aspect
// (9:16 portrait), the rest shown as bars.
#include <SDL.h>

namespace engine {

inline SDL_Rect LetterboxRect(int outputWidth, int outputHeight, int aspectWidth = 9, int aspectHeight = 16) {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
    long long w = outputWidth, h = outputHeight;
    if (w * aspectHeight > h * aspectWidth)
        w = h * aspectWidth / aspectHeight;  // too wide: bars left and right
    else
        h = w * aspectHeight / aspectWidth;  // too tall: bars above and below
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    return {int((outputWidth - w) / 2), int((outputHeight - h) / 2), int(w), int(h)};
}

}  // namespace engine
