/*
 * Turns its node about z a little each frame and reports the speed when described.
 */
#include "game/ui/dialog_load_spinner.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"

namespace tessaro {

void DialogLoadSpinner::Update() {
    auto angles = object()->localEulerAngles();
    // A 0.1 s frame at 270 takes off 27 degrees; fmod keeps the angle from growing without bound.
    angles.z = std::fmod(angles.z - DegreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f);
    object()->SetLocalEulerAngles(angles);
}

void DialogLoadSpinner::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["DegreesPerSecond"] = DegreesPerSecond;
}

}  // namespace tessaro
