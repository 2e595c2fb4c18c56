#pragma once
// The resource folders: everything is loaded by a path without extension, relative to the
// assets folder ("Levels/Level", "Audios/Effect/ss_taptile"). A missing resource is reported as
// absent and logged once, never a crash.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

// Builds a fresh tree for a template under parent (null: a root object) and returns its root.
using TemplateBuilder = std::function<SceneObject*(SceneObject* parent)>;

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The assets folder next to the program, or the one the build was made from.
    static std::filesystem::path DefaultRoot(const char* argv0);

    // The file for a path without extension, trying the given extensions in order.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);
    static std::optional<std::string> LoadText(std::string_view path);  // .json, .txt, .xml
    static std::optional<std::filesystem::path> FindPicture(std::string_view path);  // .png
    static std::optional<std::filesystem::path> FindSound(std::string_view path);    // .ogg, .wav

    // Templates: a layout plus the code that attaches its components, registered by path.
    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // Builds the template's tree under parent; null (and a log line) when no such template.
    // Awake and OnEnable of the new objects run after the builder has wired them.
    static SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    static void ClearTemplates();
};

}  // namespace engine
