#include "engine/resources/resources.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/resources/later_files.h"

#ifndef TESSARO_SOURCE_ASSETS
#define TESSARO_SOURCE_ASSETS "assets"
#endif

namespace engine {
namespace {

std::filesystem::path& RootSlot() {
    static std::filesystem::path root = TESSARO_SOURCE_ASSETS;
    return root;
}

// The transparent comparator std::less<> lets count and find take a string_view without building a
// string.
std::map<std::string, TemplateBuilder, std::less<>>& TemplateSlot() {
    static std::map<std::string, TemplateBuilder, std::less<>> templates;
    return templates;
}

void ReportMissingOnce(std::string_view kind, std::string_view path) {
    static std::set<std::string> reported;
    // The kind is part of the key, so a picture and a sound missing under the same path each get
    // their own line.
    std::string key = std::string(kind) + ":" + std::string(path);
    if (reported.insert(key).second) Log::Warn("missing {} resource '{}'", kind, path);
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootSlot(); }

std::filesystem::path Resources::DefaultRoot(const char* argv0) {
    std::error_code ec;
    if (argv0) {
        auto exe = std::filesystem::weakly_canonical(argv0, ec);
        // Climbs from the program's folder and stops before the file system root: for
        // /opt/game/bin/run it tries /opt/game/bin, /opt/game and /opt. The error_code overloads
        // make a folder that cannot be examined count as no match instead of throwing.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets" / "Levels", ec)) return dir / "assets";
            if (std::filesystem::is_directory(dir / "share" / "tessaro" / "assets", ec))
                return dir / "share" / "tessaro" / "assets";
        }
    }
    return TESSARO_SOURCE_ASSETS;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    // Paths are relative and stay inside the assets folder.
    std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    for (auto ext : extensions) {
        const std::string relative = std::string(path) + std::string(ext);
        auto p = Root() / relative;
        // A file still on its way is found: only reading it must wait.
        if (std::filesystem::is_regular_file(p, ec) || LaterFiles::Pending(relative)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path, {".json", ".txt", ".xml", ""});
    if (!file) {
        ReportMissingOnce("text", path);
        return std::nullopt;
    }
    if (LaterFiles::Pending(file->string())) {
        Log::Warn("text resource '{}' has not arrived yet", path);
        LaterFiles::Want(file->string());
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return ss.str();
}

std::optional<std::filesystem::path> Resources::FindPicture(std::string_view path) {
    auto p = Find(path, {".png"});
    if (!p) ReportMissingOnce("picture", path);
    return p;
}

std::optional<std::filesystem::path> Resources::FindSound(std::string_view path) {
    auto p = Find(path, {".ogg", ".wav"});
    if (!p) ReportMissingOnce("sound", path);
    return p;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    TemplateSlot()[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) { return TemplateSlot().count(path) > 0; }

SceneObject* Resources::Instantiate(std::string_view path, SceneObject* parent) {
    auto it = TemplateSlot().find(path);
    if (it == TemplateSlot().end()) {
        ReportMissingOnce("template", path);
        return nullptr;
    }
    // Has to stay alive across the builder call; it ends only after the builder has returned its
    // root.
    World::ConstructionScope scope(Engine::Current().world());
    return it->second(parent);
}

void Resources::ClearTemplates() { TemplateSlot().clear(); }

}  // namespace engine
