#pragma once
// Haptics on a desktop: the rumble of a connected game controller (light: short and soft;
// heavy: longer and strong); without one, nothing.
#include "platform/haptics.h"

namespace platform {

class SdlHaptics final : public Haptics {
public:
    void Haptic(HapticType type, bool fallbackToVibration) override;
};

}  // namespace platform
