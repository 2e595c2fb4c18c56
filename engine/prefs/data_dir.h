#pragma once
// The player's data folder: the program's --data-dir when given, else the environment variable
// TESSARO_DATA_DIR, else SDL's per-user folder for Tessaro. Created when missing.
#include <filesystem>
#include <optional>

namespace engine {

constexpr const char* DATA_DIR_ENV = "TESSARO_DATA_DIR";

// nullopt (with a log line) when no folder can be found or made.
std::optional<std::filesystem::path> ResolveDataDir(
    const std::optional<std::filesystem::path>& commandLineDir = std::nullopt);

}  // namespace engine
