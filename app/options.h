#pragma once
// The tessaro command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace tessaro {

struct Options {
    bool help = false;
    bool headless = false;
    bool driver = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> settings;
    std::optional<std::uint64_t> seed;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> screenWidth, screenHeight;
    std::optional<engine::Rect> safeArea;  // pixels, origin bottom-left
    std::optional<std::string> demo;       // --demo NAME: a demonstration stage instead of the game
};

// Parses argv; on a bad command line returns nothing and puts a one-line reason in *error.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error);
// The --help text.
std::string Usage();

}  // namespace tessaro
