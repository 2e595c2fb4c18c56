/*
 * Two forces act on one local position: each running shake adds random offsets, and Update pulls
 * back towards the place recorded by Start. The routine itself never restores the position.
 */
#include "game/effects/my_shaker.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/runtime/time.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"

namespace tessaro {

void MyShaker::Start() { _startPosition = object()->localPosition(); }

void MyShaker::Update() {
    // With the default speed, a frame of 0.125 s or more gives 1 and lands on the rest position
    // without overshooting.
    const float k = std::clamp(engine::Time::deltaTime() * ReturnToNormalSpeed, 0.0f, 1.0f);
    object()->SetLocalPosition(engine::Lerp(object()->localPosition(), _startPosition, k));
}

void MyShaker::Shake(float force, float duration, float damper) {
    // A call during a shake adds a second routine, and both push the object.
    StartCoroutine(ShakeRoutine(force, duration, damper));
}

engine::Routine MyShaker::ShakeRoutine(float force, float duration, float damper) {
    float t = 0;
    float f = force;
    while (t <= duration) {
        const float dx = engine::Random::Range(-f, f);
        const float dy = engine::Random::Range(-f, f);
        object()->SetLocalPosition(object()->localPosition() + engine::Vector3{dx, dy, 0});
        // Shrinks per frame, not per second: a force of 12 with a damper of 0.9 goes 12, 10.8,
        // 9.72.
        f *= damper;
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void MyShaker::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["ReturnToNormalSpeed"] = ReturnToNormalSpeed;
}

}  // namespace tessaro
