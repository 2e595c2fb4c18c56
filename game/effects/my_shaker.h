#pragma once
// Shakes its object by random offsets that die away, while a constant pull brings it back to rest.
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace tessaro {

class MyShaker : public engine::Component {
public:
    struct Parameters {
        float Force = 1;
        float Duration = 0.5f;
        float Damper = 0.98f;
    };

    float ReturnToNormalSpeed = 8;

    void Shake(float force, float duration, float damper);
    void Shake(const Parameters& p) { Shake(p.Force, p.Duration, p.Damper); }

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine ShakeRoutine(float force, float duration, float damper);
    engine::Vector3 _startPosition;
};

}  // namespace tessaro
