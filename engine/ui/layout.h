#pragma once
// Layout files: a JSON tree of named nodes with their rect and the engine's widgets (image, text,
// button, canvas group, scroll view, rect mask, canvas + scaler). See docs/layout-files.md.
//
// A file is checked whole before anything is built: on any error (bad JSON with its line and
// column, an unknown widget or field, a value of the wrong type, a scroll view naming a node that
// does not exist) nothing is created, the error names the file and the node path, it is logged,
// and the loaders return null.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneObject;

struct LayoutError {
    std::string file;
    std::string message;  // "<file>: <node path>: <what>", ready to show
};

// Builds the tree of a layout resource (path without extension, e.g. "Layouts/Stages/Play") under
// parent (null: a root object). Returns the root, or null after logging a clear error naming
// the file and the node. Call inside a World::ConstructionScope (templates and stages do) so
// that components attached afterwards see a complete tree.
// A file is read and checked once per assets folder; later loads build from the parsed tree (a
// board of sixty tiles reads its tile's file once). Failures are not remembered.
SceneObject* LoadLayout(const std::string& path, SceneObject* parent = nullptr, LayoutError* error = nullptr);
// The same from a parsed document (tests, fuzzing); name is the file name used in messages and
// the root's name when the document gives none.
SceneObject* BuildLayout(const nlohmann::json& doc, const std::string& name, SceneObject* parent = nullptr,
                         LayoutError* error = nullptr);
// The same from JSON text.
SceneObject* BuildLayoutText(std::string_view text, const std::string& name, SceneObject* parent = nullptr,
                             LayoutError* error = nullptr);

// The pictures (resource paths) a layout resource's images show, in tree order; empty when the
// layout cannot be read.
std::vector<std::string> LayoutPictures(const std::string& path);

}  // namespace engine
