#pragma once
// Finding the nodes of a freshly built layout by path. A node the code expects but the layout
// lacks is reported with both names, and the wiring that needs it is skipped.
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace tessaro::stages {

inline engine::SceneObject* Node(engine::SceneObject* root, const std::string& path) {
    if (!root) return nullptr;
    engine::SceneObject* node = root->Find(path);
    if (!node) engine::Log::Error("layout '{}' has no node '{}'", root->name(), path);
    return node;
}

// The node's component of type T, or null (and a log line).
template <class T>
T* Widget(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = Node(root, path);
    if (!node) return nullptr;
    T* widget = node->GetComponent<T>();
    if (!widget) engine::Log::Error("layout '{}': node '{}' lacks the widget the code expects", root->name(), path);
    return widget;
}

// Attaches a component of type T to the node at path; null when the node is missing.
template <class T>
T* Attach(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = Node(root, path);
    return node ? node->AddComponent<T>() : nullptr;
}

}  // namespace tessaro::stages
