// The game's entry: its settings in layers, then its stages and templates.
#include "app/game_entry.h"

#ifdef TESSARO_HAS_GAME
#include <memory>

#include "engine/runtime/engine.h"
#include "engine/resources/resources.h"
#include "game/core/record_command.h"
#include "game/services/ads_driver_commands.h"
#include "game/stages/game_stages.h"
#include "platform/settings.h"

namespace tessaro {

// Needs the assets root and the engine's data folder to be set already, since both go into the
// settings lookup.
void RegisterGame(engine::Engine& engine, const GameLaunch& launch) {
    GameSetup setup;
    auto loaded = platform::LoadSettings(engine::Resources::Root(), engine.dataDir(), launch.settingsFile);
    // Shared as const, so whoever keeps the pointer can read the settings but not change them
    // through it.
    setup.settings = std::make_shared<const platform::Settings>(std::move(loaded.settings));
    setup.dataDir = engine.dataDir();
    RegisterGameStages(engine, setup);
    // Null without a driver, hence the test before dereferencing.
    if (launch.driverCommands) {
        AddAdsDriverCommands(*launch.driverCommands);
        AddRecordCommand(*launch.driverCommands);
    }
}

}  // namespace tessaro
#endif
