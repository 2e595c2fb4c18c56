/*
 * Converts the player record to JSON field by field and registers the driver command that returns
 * it. The conversion depends on nothing but the record passed in, while the command fetches the
 * live one at the moment it is asked. The fields are listed by hand, so one added to DataGame
 * stays out of the answer until it is added here.
 */
#include "game/core/record_command.h"

#include <nlohmann/json.hpp>

#include "engine/driver/driver_commands.h"
#include "game/core/data_game.h"
#include "game/core/preference.h"

namespace tessaro {

nlohmann::json DataGameJson(const DataGame& record) {
    nlohmann::json themes = nlohmann::json::array();
    // Filled from an explicit array, so a record without themes gives [] and not null.
    for (bool theme : record.Themes) themes.push_back(theme);
    // nlohmann turns a braced list into an object when each element is a pair starting with a
    // string; that is why GameConfig's single pair has doubled braces.
    return {
        {"IsMusic", record.IsMusic},
        {"IsSound", record.IsSound},
        {"IsVibrate", record.IsVibrate},
        {"CurrentLevel", record.CurrentLevel},
        {"UnlockLevel", record.UnlockLevel},
        {"NumUndo", record.NumUndo},
        {"NumHelp", record.NumHelp},
        {"NumRefresh", record.NumRefresh},
        {"NumRevive", record.NumRevive},
        {"NoAds", record.NoAds},
        {"TutDone", record.TutDone},
        {"GameConfig", {{"TimeCanWatchAds", record.GameConfig.TimeCanWatchAds}}},
        {"Themes", std::move(themes)},
        {"CurrentTheme", record.CurrentTheme},
    };
}

void AddRecordCommand(engine::DriverCommands& commands) {
    commands.Add("record", "record", [](engine::DriverContext&, const engine::DriverArgs& args) {
        if (!args.words.empty()) return engine::DriverFail("usage: record");
        // The live record, as every part of the game sees it (not the stored copy, which lags
        // until the next pause, resume or quit).
        return engine::DriverOk({{"record", DataGameJson(Preference::Instance().DataGame)}});
    });
}

}  // namespace tessaro
