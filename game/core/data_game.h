#pragma once
// The player's saved record: progress, booster stocks and switches, kept as one XML string in
// the preference store (see data_game_xml.h). Parts of the game change the fields in place.
#include <cstdint>
#include <vector>

namespace tessaro {

// Tunable settings that travel with the record.
class GameConfig {
public:
    // Shortest time between two interstitials, in seconds; the remote configuration replaces it.
    float TimeCanWatchAds = 45;
    // Beyond an hour a cool-down would switch interstitials off for good.
    static constexpr float MAX_TIME_CAN_WATCH_ADS = 3600;

    bool operator==(const GameConfig&) const = default;
};

// Field order is the order of the stored form.
class DataGame {
public:
    bool IsMusic = true;
    bool IsSound = true;
    bool IsVibrate = true;
    std::int32_t CurrentLevel = 0;  // 0-based
    std::int32_t UnlockLevel = 0;   // 0-based, the highest level the player may pick
    std::int32_t NumUndo = 5;
    std::int32_t NumHelp = 5;
    std::int32_t NumRefresh = 5;
    std::int32_t NumRevive = 0;  // revives taken since the first run
    bool NoAds = false;
    bool TutDone = false;
    tessaro::GameConfig GameConfig;
    std::vector<bool> Themes = {true, true, true, false, false, false};  // by theme index
    std::int32_t CurrentTheme = 0;

    bool operator==(const DataGame&) const = default;
};

}  // namespace tessaro
