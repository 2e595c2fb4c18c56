#pragma once
// Haptics in a phone's browser: navigator.vibrate where the browser has it (a short pulse for a
// light impact, a longer one for a heavy one); elsewhere nothing.
#include "platform/haptics.h"

namespace platform {

class BrowserHaptics final : public Haptics {
public:
    void Haptic(HapticType type, bool fallbackToVibration) override;
};

}  // namespace platform
