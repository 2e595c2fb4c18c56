#pragma once
// Layout files: a JSON tree of named nodes with their rect and the engine's widgets (image, text,
// button, canvas group, scroll view, canvas + scaler). See docs/layout-files.md.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneObject;

struct LayoutError {
    std::string file;
    std::string message;
};

// Builds the tree of a layout resource (path without extension, e.g. "Layouts/Stages/Play") under
// parent (null: a root object). Returns the root, or null after logging a clear error naming
// the file and the node. Call inside a World::ConstructionScope (templates and stages do) so
// that components attached afterwards see a complete tree.
SceneObject* LoadLayout(const std::string& path, SceneObject* parent = nullptr, LayoutError* error = nullptr);
// The same from a parsed document (tests, fuzzing).
SceneObject* BuildLayout(const nlohmann::json& doc, const std::string& name, SceneObject* parent = nullptr,
                         LayoutError* error = nullptr);

}  // namespace engine
