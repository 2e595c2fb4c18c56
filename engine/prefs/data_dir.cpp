/*
 * Picks the data folder from the first source that is set and has Ensure create it. That source
 * decides alone: if its folder cannot be made, the result is nullopt and later sources are not
 * tried, so a mistyped option does not quietly lead to another folder.
 */
#include "engine/prefs/data_dir.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> SdlPrefPath() {
    char* raw = SDL_GetPrefPath("Tessaro", "Tessaro");
    if (!raw) {
        Log::Error("data folder: no per-user folder available ({})", SDL_GetError());
        return std::nullopt;
    }
    // The path holds its own copy; SDL's buffer has to go back through SDL_free.
    std::filesystem::path path(raw);
    SDL_free(raw);
    return path;
}

std::optional<std::filesystem::path> Ensure(const std::filesystem::path& dir, const char* source) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        Log::Error("data folder {} (from {}) cannot be created: {}", dir.string(), source,
                   ec ? ec.message() : "it is not a folder");
        return std::nullopt;
    }
    return dir;
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::filesystem::path>& commandLineDir) {
    // An empty option or variable counts as not given.
    if (commandLineDir && !commandLineDir->empty()) return Ensure(*commandLineDir, "--data-dir");
    if (const char* env = std::getenv(DATA_DIR_ENV); env && *env) return Ensure(env, DATA_DIR_ENV);
    auto sdl = SdlPrefPath();
    if (!sdl) return std::nullopt;
    return Ensure(*sdl, "the system's per-user folder");
}

}  // namespace engine
