#pragma once
// The burst spawned at a win: its sparks fly outward, spin and fade, then the effect removes
// itself. The sparks are the effect object's children, laid out in the template.
#include "engine/scene/component.h"

namespace tessaro {

class WinFireworks : public engine::Component {
public:
    float Radius = 260;      // layout units the sparks travel
    float Duration = 0.8f;   // seconds of the burst
    float LifeTime = 1.0f;   // the effect is gone this long after it started

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
};

}  // namespace tessaro
