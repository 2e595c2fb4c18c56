#pragma once
// The scene tree as JSON, for the driver's "tree" and "find" and the browser's read-out.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;
class SceneView;
class World;

// Paths are node paths (node_paths.h).
// {"name","path","active","activeInHierarchy","position","worldPosition","rect","components",
//  "children"}: positions as [x, y, z] (local in layout units, world in world units), rect the
// screen rectangle {"x","y","width","height"} in pixels (origin top-left) or null, components
// [{"type": TypeName, ...Describe}].
nlohmann::json InspectNode(const World& world, const SceneObject& node, const SceneView& view);
// A nameless node whose children are every root object.
nlohmann::json InspectWorld(const World& world, const SceneView& view);
// Paths of the nodes (inactive ones included) carrying a component of that type name.
std::vector<std::string> FindByType(const World& world, const std::string& typeName);

}  // namespace engine
