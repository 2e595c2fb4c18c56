/*
 * Walks the scene depth-first to build either nested JSON or a flat list of paths. Each node's
 * entry joins its scene state, its screen rectangle from the view and what its components report
 * of themselves. Both walks follow child order, parent before children, and do not skip inactive
 * nodes.
 */
#include "engine/probe/scene_tree_json.h"

#include "engine/probe/node_paths.h"
#include "engine/backend/scene_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

nlohmann::json Xyz(Vector3 v) { return {v.x, v.y, v.z}; }

nlohmann::json Components(const SceneObject& node) {
    nlohmann::json list = nlohmann::json::array();
    for (const Component* c : node.components()) {
        nlohmann::json fields = nlohmann::json::object();
        c->Describe(fields);
        // Set after Describe, so the type name wins over a "type" field the component may have
        // written.
        fields["type"] = c->TypeName();
        list.push_back(std::move(fields));
    }
    return list;
}

void Collect(const World& world, const SceneObject& node, const std::string& typeName, std::vector<std::string>& out) {
    for (const Component* c : node.components())
        if (c->TypeName() == typeName) {
            out.push_back(NodePath(world, node));
            // One match is enough: a node with two components of the type is listed once.
            break;
        }
    for (std::size_t i = 0; i < node.childCount(); ++i) Collect(world, *node.GetChild(i), typeName, out);
}

}  // namespace

nlohmann::json InspectNode(const World& world, const SceneObject& node, const SceneView& view) {
    nlohmann::json j;
    j["name"] = node.name();
    j["path"] = NodePath(world, node);
    j["active"] = node.activeSelf();
    j["activeInHierarchy"] = node.activeInHierarchy();
    j["position"] = Xyz(node.localPosition());
    j["worldPosition"] = Xyz(node.position());
    if (auto r = view.ScreenRect(&node))
        j["rect"] = {{"x", r->x}, {"y", r->y}, {"width", r->width}, {"height", r->height}};
    else
        j["rect"] = nullptr;
    j["components"] = Components(node);
    nlohmann::json children = nlohmann::json::array();
    // Recursion goes as deep as the tree, and each call builds its node's path afresh from the
    // root.
    for (std::size_t i = 0; i < node.childCount(); ++i) children.push_back(InspectNode(world, *node.GetChild(i), view));
    j["children"] = std::move(children);
    return j;
}

nlohmann::json InspectWorld(const World& world, const SceneView& view) {
    nlohmann::json children = nlohmann::json::array();
    for (const SceneObject* root : world.roots()) children.push_back(InspectNode(world, *root, view));
    // Each inner pair starts with a string, so the JSON library makes an object of the list, not
    // an array. Unlike a real node's entry it has no active, position, rect or components.
    return {{"name", nullptr}, {"path", ""}, {"children", std::move(children)}};
}

std::vector<std::string> FindByType(const World& world, const std::string& typeName) {
    std::vector<std::string> paths;
    for (const SceneObject* root : world.roots()) Collect(world, *root, typeName, paths);
    return paths;
}

}  // namespace engine
