#pragma once
// Finding the nodes of a freshly built layout by path. A node the code expects but the layout
// lacks is reported with both names, and the wiring that needs it is skipped.
#include <string>

#include "engine/scene/scene_object.h"
#include "game/core/field_table.h"

namespace tessaro::stages {

inline engine::SceneObject* Node(engine::SceneObject* root, const std::string& path) {
    return fields::FindNode(root, path);
}

// The node's component of type T, or null (and a log line).
template <class T>
T* Widget(engine::SceneObject* root, const std::string& path) {
    return fields::FindWidget<T>(root, path);
}

// Attaches a component of type T to the node at path; null when the node is missing.
template <class T>
T* Attach(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = Node(root, path);
    return node ? node->AddComponent<T>() : nullptr;
}

}  // namespace tessaro::stages
