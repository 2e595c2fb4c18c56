#include "platform/web/browser_haptics.h"

#include <emscripten.h>

#include "engine/runtime/service_log.h"

namespace platform {
namespace {

EM_JS(void, tessaro_vibrate, (int milliseconds), {
    // Browsers refuse vibration before the player's first gesture; that is no error here.
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

}  // namespace

void BrowserHaptics::Haptic(HapticType type, bool /*fallbackToVibration: a browser has only vibration*/) {
    const bool heavy = type == HapticType::HeavyImpact;
    engine::ServiceLog::Record("haptics", heavy ? "heavy" : "light");
    tessaro_vibrate(heavy ? 40 : 12);
}

}  // namespace platform
