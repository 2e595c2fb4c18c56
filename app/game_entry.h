#pragma once
// How the program starts the game: RegisterGame registers every stage and template with the
// engine; the program then loads FIRST_STAGE and runs frames.
//
// RegisterGame (app/game_entry.cpp) reads the settings in their layers and hands them to the
// game's tessaro::RegisterGameStages (game/stages/game_stages.h). app/CMakeLists.txt defines
// TESSARO_HAS_GAME when that header exists; without it the program registers its own small test
// scene under the same first stage name (app/demo_scene.cpp), so the window, the headless
// screenshots and the automation driver always have something to show.
#include <filesystem>
#include <cctype>
#include <optional>
#include <string>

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
    // its own (engine/driver/driver_commands.h); null otherwise.
    engine::DriverCommands* driverCommands = nullptr;
    // --demo: the demonstration stage to open instead of FIRST_STAGE ("pager" opens "DemoPager").
    std::optional<std::string> demo;
};

inline constexpr const char* FIRST_STAGE = "Load";
// The stage a demonstration opens: "pager" opens "DemoPager".
inline std::string DemoStageName(std::string demo) {
    if (!demo.empty()) demo[0] = char(std::toupper(static_cast<unsigned char>(demo[0])));
    return "Demo" + demo;
}

void RegisterGame(engine::Engine& engine, const GameLaunch& launch);

// The program's own test scene (used only while the game does not provide RegisterGame).
void RegisterDemoScene(engine::Engine& engine, const GameLaunch& launch);

}  // namespace tessaro
