/*
 * Turns a node into a text path and back. Writing climbs the parents and numbers a name only where
 * siblings share it; resolving walks down from the roots, one segment at a time. Both count
 * same-named siblings in list order from 0, so a numbered path holds only while that order does.
 */
#include "engine/probe/node_paths.h"

#include <charconv>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::vector<SceneObject*> Siblings(const World& world, const SceneObject& node) {
    return node.parent() ? node.parent()->children() : world.roots();
}

// The k-th node named `name` among `nodes`, or null.
SceneObject* NthNamed(const std::vector<SceneObject*>& nodes, std::string_view name, std::size_t k) {
    // k drops only on a name match: for A, B, A and k = 1 the first A lowers it to 0 and the
    // second is returned.
    for (SceneObject* o : nodes)
        if (o->name() == name && k-- == 0) return o;
    return nullptr;
}

SceneObject* Step(const std::vector<SceneObject*>& nodes, std::string_view segment) {
    // The whole segment is tried as a name first, so a node really named "Tile#2" can still be
    // found.
    if (SceneObject* literal = NthNamed(nodes, segment, 0)) return literal;
    auto hash = segment.rfind('#');
    if (hash == std::string_view::npos || hash + 1 >= segment.size()) return nullptr;
    std::size_t k = 0;
    auto digits = segment.substr(hash + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // The digits must fill the rest of the segment: "Tile#7x" and "Tile#-1" give null.
    if (ec != std::errc() || end != digits.data() + digits.size()) return nullptr;
    return NthNamed(nodes, segment.substr(0, hash), k);
}

}  // namespace

std::string NodePath(const World& world, const SceneObject& node) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &node; o; o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject& o = **it;
        // Among A, B, A the last has index 1 of 2 and becomes "A#1"; B stays plain.
        std::size_t same = 0, index = 0;
        for (SceneObject* s : Siblings(world, o)) {
            if (s->name() != o.name()) continue;
            if (s == &o) index = same;
            ++same;
        }
        if (!path.empty()) path += '/';
        path += o.name();
        if (same > 1) {
            path += '#';
            path += std::to_string(index);
        }
    }
    return path;
}

SceneObject* ResolveNodePath(const World& world, std::string_view path) {
    std::vector<SceneObject*> nodes = world.roots();
    SceneObject* found = nullptr;
    while (true) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        found = Step(nodes, segment);
        if (!found) return nullptr;
        if (slash == std::string_view::npos) return found;
        path.remove_prefix(slash + 1);
        nodes = found->children();
    }
}

}  // namespace engine
