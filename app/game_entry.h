#pragma once
// How the program starts the game: RegisterGame registers every stage and template with the
// engine; the program then loads FIRST_STAGE and runs frames.
//
// The game provides RegisterGame in game/stages/game_entry.cpp. While that file does not exist,
// app/CMakeLists.txt leaves TESSARO_HAS_GAME undefined and the program registers its own small
// test scene under the same first stage name instead (app/demo_scene.cpp), so the window, the
// headless screenshots and the automation driver have something to show.
#include <filesystem>
#include <optional>

namespace engine {
class Engine;
class DriverCommands;
}

namespace tessaro {

struct GameLaunch {
    bool headless = false;
    // --settings: a settings file overriding the shipped defaults (unset: none given).
    std::optional<std::filesystem::path> settingsFile;
    // Under --driver: the automation driver's command table, where the game may add commands of
    // its own (engine/backend/driver/driver_commands.h); null otherwise.
    engine::DriverCommands* driverCommands = nullptr;
};

inline constexpr const char* FIRST_STAGE = "Load";

void RegisterGame(engine::Engine& engine, const GameLaunch& launch);

// The program's own test scene (used only while the game does not provide RegisterGame).
void RegisterDemoScene(engine::Engine& engine, const GameLaunch& launch);

}  // namespace tessaro
