#pragma once
// The device's haptic feedback. The call returns at once; nothing is read back.
#include <string>

namespace platform {

enum class HapticType { LightImpact, HeavyImpact };

class Haptics {
public:
    virtual ~Haptics() = default;
    // fallbackToVibration: use a plain vibration on devices without haptics.
    virtual void Haptic(HapticType type, bool fallbackToVibration) = 0;
};

}  // namespace platform
