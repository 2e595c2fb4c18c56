/*
 * Adds up frame times in Update and destroys the whole object, not just this component, once the
 * sum reaches DestructionTime; enabling restarts the count.
 */
#include "game/core/auto_destroy.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"

namespace tessaro {

void AutoDestroy::Update() {
    _timeLife += engine::Time::deltaTime();
    if (_timeLife >= DestructionTime) engine::Destroy(object());
}

void AutoDestroy::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["DestructionTime"] = DestructionTime;
    out["_timeLife"] = _timeLife;
}

}  // namespace tessaro
