#pragma once
// Node paths, as the driver and the browser's read-out write and read them: names from a root
// separated by '/', and where siblings share a name, "Name#k" for the k-th of them (from 0), so
// every node has a path of its own ("Play/Board/GameLayer/GameTile#7"). A plain name means the
// first of that name.
#include <string>
#include <string_view>

namespace engine {

class SceneObject;
class World;

std::string NodePath(const World& world, const SceneObject& node);
// Null when no node has that path.
SceneObject* ResolveNodePath(const World& world, std::string_view path);

}  // namespace engine
