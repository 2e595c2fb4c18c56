#include "game/core/data_game_ranges.h"

#include "game/core/data_game_xml.h"

namespace tessaro {
namespace {

class Repairs {
public:
    void AtLeastZero(const char* name, std::int32_t& field) {
        if (field < 0) Repair(name, std::to_string(field), field, 0, "0");
    }
    template <class T>
    void Repair(const char* name, const std::string& shown, T& field, T repaired, const std::string& repairedShown) {
        list.push_back(std::string(name) + " (" + shown + " is out of range; now " + repairedShown + ")");
        field = repaired;
    }
    std::vector<std::string> list;
};

}  // namespace

std::vector<std::string> RepairOutOfRange(DataGame& record) {
    Repairs repairs;
    repairs.AtLeastZero("CurrentLevel", record.CurrentLevel);
    repairs.AtLeastZero("UnlockLevel", record.UnlockLevel);
    repairs.AtLeastZero("NumUndo", record.NumUndo);
    repairs.AtLeastZero("NumHelp", record.NumHelp);
    repairs.AtLeastZero("NumRefresh", record.NumRefresh);
    repairs.AtLeastZero("NumRevive", record.NumRevive);
    const int themes = int(DataGame().Themes.size());
    if (record.CurrentTheme < 0 || record.CurrentTheme >= themes)
        repairs.Repair("CurrentTheme", std::to_string(record.CurrentTheme), record.CurrentTheme, 0, "0");
    // A negative or undefined cool-down would show an interstitial at every break, one of more
    // than an hour (as a remote value once saved) none ever again.
    float& coolDown = record.GameConfig.TimeCanWatchAds;
    if (!(coolDown >= 0 && coolDown <= GameConfig::MAX_TIME_CAN_WATCH_ADS)) {
        const float fallback = GameConfig().TimeCanWatchAds;
        repairs.Repair("GameConfig.TimeCanWatchAds", DataGameXml::FormatFloat(coolDown), coolDown, fallback,
                       DataGameXml::FormatFloat(fallback));
    }
    return std::move(repairs.list);
}

}  // namespace tessaro
