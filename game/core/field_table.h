#pragma once
// One table per component of the fields its layout binds: the field's name, the member, and the
// path of its node in the layout (below the component's own node). The same table wires the
// fields when the layout is built (game/stages/) and shows them in the component's Describe for
// the automation driver, so a field is named once, next to the node it is.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/core/describe_fields.h"

namespace tessaro::fields {

// The node at path below root; a node the code expects but the layout lacks is reported with
// both names, and null returned (the wiring that needs it is skipped).
inline engine::SceneObject* FindNode(engine::SceneObject* root, const std::string& path) {
    if (!root) return nullptr;
    engine::SceneObject* node = root->Find(path);
    if (!node) engine::Log::Error("layout '{}' has no node '{}'", root->name(), path);
    return node;
}

// The component of type T on the node at path, or null (and a log line).
template <class T>
T* FindWidget(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = FindNode(root, path);
    if (!node) return nullptr;
    T* widget = node->GetComponent<T>();
    if (!widget) engine::Log::Error("layout '{}': node '{}' lacks the widget the code expects", root->name(), path);
    return widget;
}

template <class C>
class FieldTable {
public:
    // A node of the layout.
    template <class Owner>
    FieldTable& Node(const char* name, engine::Ref<engine::SceneObject> Owner::*member, const char* path) {
        static_assert(std::is_base_of_v<Owner, C>);
        fields_.push_back({name, path,
                           [member, path](C& c, engine::SceneObject* root) { c.*member = FindNode(root, path); },
                           [member](const C& c) { return inspect::Node(c.*member); }});
        return *this;
    }

    // The component of type T on a node of the layout (a widget the layout file declares); the
    // empty path is the component's own node.
    template <class T, class Owner>
    FieldTable& Widget(const char* name, engine::Ref<T> Owner::*member, const char* path) {
        static_assert(std::is_base_of_v<Owner, C>);
        fields_.push_back({name, path,
                           [member, path](C& c, engine::SceneObject* root) { c.*member = FindWidget<T>(root, path); },
                           [member](const C& c) { return inspect::Of(c.*member); }});
        return *this;
    }

    // A row of widgets on the nodes path0, path1, ... (count of them); a missing one keeps its
    // place empty so the row's order stays the layout's.
    template <class T, class Owner>
    FieldTable& Widgets(const char* name, std::vector<engine::Ref<T>> Owner::*member, const char* pathPrefix,
                        int count) {
        static_assert(std::is_base_of_v<Owner, C>);
        fields_.push_back({name, pathPrefix,
                           [member, pathPrefix, count](C& c, engine::SceneObject* root) {
                               (c.*member).clear();
                               for (int i = 0; i < count; ++i)
                                   (c.*member).emplace_back(FindWidget<T>(root, pathPrefix + std::to_string(i)));
                           },
                           [member](const C& c) {
                               auto row = nlohmann::json::array();
                               for (const auto& widget : c.*member) row.push_back(inspect::Of(widget));
                               return row;
                           }});
        return *this;
    }

    // Binds every field to its node below root (the component's own node).
    void Wire(C& component, engine::SceneObject* root) const {
        for (const auto& f : fields_) f.wire(component, root);
    }
    void Wire(C& component) const { Wire(component, component.object()); }

    // Each field under its name: the path of its node, or "path:Type" of its component (an array
    // of them for a row).
    void Describe(const C& component, nlohmann::json& out) const {
        for (const auto& f : fields_) out[f.name] = f.show(component);
    }

    struct Field {
        const char* name;
        const char* path;
        std::function<void(C&, engine::SceneObject*)> wire;
        std::function<nlohmann::json(const C&)> show;
    };
    const std::vector<Field>& fields() const { return fields_; }

private:
    std::vector<Field> fields_;
};

}  // namespace tessaro::fields
