#pragma once
// Helpers for the inspector view (Component::Describe): references shown as the path of what
// they point at, or null when empty or gone.
#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace tessaro::inspect {

inline nlohmann::json Node(const engine::SceneObject* o) {
    if (!o) return nullptr;
    return o->Path();
}

inline nlohmann::json Node(const engine::Ref<engine::SceneObject>& o) { return Node(o.get()); }

// A component as "Path/To/Object:TypeName".
inline nlohmann::json Of(const engine::Component* c) {
    if (!c || !c->object()) return nullptr;
    return c->object()->Path() + ":" + c->TypeName();
}

template <class T>
nlohmann::json Of(const engine::Ref<T>& c) {
    return Of(static_cast<const engine::Component*>(c.get()));
}

}  // namespace tessaro::inspect
