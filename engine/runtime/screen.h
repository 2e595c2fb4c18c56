#pragma once
// What the device tells about its screen. The backends fill it; tests may set it.
#include "engine/core/math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct ScreenState {
    int width = 1080;   // pixels
    int height = 1920;
    float dpi = 160;
    Rect safeArea{0, 0, 1080, 1920};  // pixels, origin bottom-left
    bool safeAreaOverridden = false;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = -2;            // -1: never sleep; -2: system setting
    int targetFrameRate = -1;         // -1: platform default

    void Resize(int w, int h) {
        width = w;
        height = h;
        if (!safeAreaOverridden) safeArea = Rect{0, 0, float(w), float(h)};
    }
};

}  // namespace engine
