/*
 * Turns a level number into a playable LevelInfo: the level list gives an entry, the entry names a
 * board map, and level_data parses and checks both. LoadLevel ends with a board whatever the data
 * holds, stepping from the chosen entry to entry 0 and then to the built-in board, while
 * LoadLevelOnMap gives up with a message. Both load the list through EnsureLevelList before
 * FillFromEntry indexes it. The parsed list stays in _listLevel between calls, and reading a map
 * also updates the tile total on the play controller.
 */
#include "game/levels/level_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "game/levels/builtin_board.h"
#include "game/levels/first_level.h"
#include "game/levels/level_data.h"
#include "game/levels/tile_tally.h"

namespace tessaro {
namespace {

// A broken map can give a defect for each tile, so the log is capped: 8 problems print five lines
// and then "and 3 more problems".
constexpr std::size_t MAX_LOGGED_PROBLEMS = 5;

void LogProblems(std::string_view file, const level_data::DataProblems& problems) {
    for (std::size_t i = 0; i < problems.size() && i < MAX_LOGGED_PROBLEMS; ++i) {
        const auto& p = problems[i];
        if (p.line > 0)
            engine::Log::Error("{}:{}:{}: {}", file, p.line, p.column, level_data::Describe(p));
        else
            engine::Log::Error("{}: {}", file, level_data::Describe(p));
    }
    if (problems.size() > MAX_LOGGED_PROBLEMS)
        engine::Log::Error("{}: and {} more problems", file, problems.size() - MAX_LOGGED_PROBLEMS);
}

// Fewer tiles than one triple would be a board that is won before it is played.
constexpr int MIN_PLAYABLE_TILES = 3;

}  // namespace

LevelInfo LevelController::LoadLevel(std::int32_t level) {
    LevelInfo info;
    if (level < 0) {
        engine::Log::Warn("level {} does not exist; playing level 0", level);
        level = 0;
    }
    info.Level = level;
    if (EnsureLevelList()) {
        const std::size_t n = _listLevel.size();
        // With 30 entries, level 12 takes entry 12, while level 30 and up draw from 2 * 30 / 3 =
        // 20 onwards. Negative levels have become 0 by now, so the cast cannot wrap.
        std::size_t index = std::size_t(level) < n
                                ? std::size_t(level)
                                : std::size_t(engine::Random::Range(int(2 * n / 3), int(n)));
        if (FillFromEntry(info, index)) return info;
        if (index != 0) {
            engine::Log::Error("{}: level {} plays entry 0 instead of entry {}", level_data::LEVEL_LIST, level, index);
            if (FillFromEntry(info, 0)) return info;
        }
    }
    engine::Log::Error("level {}: no usable level data; playing the built-in board", level);
    // A refused entry may have left its Map, MapID and Difficulty in info, so all three are
    // overwritten here.
    info.Map = 0;
    info.MapID = 0;
    info.Difficulty = BUILTIN_DIFFICULTY;
    info.LayerInfos = BuiltInBoard();
    // The failed attempts left the total at 0 or at a refused map's count.
    SetTotalTile(level_data::CountTiles(info.LayerInfos));
    return info;
}

std::optional<LevelInfo> LevelController::LoadLevelOnMap(std::int32_t level, std::int32_t map,
                                                        std::string& problem) {
    if (level < 0 || !EnsureLevelList()) {
        problem = "level " + std::to_string(level + 1) + " has no entry to play";
        return std::nullopt;
    }
    const std::size_t n = _listLevel.size();
    // The entries to search are [first, last): with 30 entries, level 12 gives [12, 13) and level
    // 45 gives [20, 30).
    const std::size_t first = std::size_t(level) < n ? std::size_t(level) : 2 * n / 3;
    const std::size_t last = std::size_t(level) < n ? std::size_t(level) + 1 : n;
    for (std::size_t index = first; index < last; ++index) {
        // This read only looks for the map number; FillFromEntry reads a matching entry again and
        // logs what is wrong with it.
        level_data::DataProblems ignored;
        auto entry = level_data::ReadLevelEntry(_listLevel[index], "", ignored);
        if (!entry || entry->Map != map) continue;
        LevelInfo info;
        info.Level = level;
        if (FillFromEntry(info, index)) return info;
    }
    problem = "map " + std::to_string(map) + " is not a map level " + std::to_string(level + 1) + " plays on";
    return std::nullopt;
}

bool LevelController::EnsureLevelList() {
    // An empty list means "not loaded yet", so a failed load is tried again on the next call.
    if (!_listLevel.empty()) return true;
    const auto file = level_data::LEVEL_LIST;
    auto text = engine::Resources::LoadText(file);
    if (!text) {
        engine::Log::Error("{}: the level list is missing", file);
        return false;
    }
    engine::Log::Debug("{}", *text);
    level_data::DataProblems problems;
    auto parsed = level_data::ParseJson(*text, problems);
    if (!parsed) {
        LogProblems(file, problems);
        return false;
    }
    if (!parsed->is_array()) {
        engine::Log::Error("{}: the level list is {}, not an array of entries", file, level_data::Show(*parsed));
        return false;
    }
    if (parsed->empty()) {
        engine::Log::Error("{}: the level list has no entries", file);
        return false;
    }
    // Entries are kept as raw JSON, so one bad entry does not spoil the list; it is reported when
    // a level uses it.
    _listLevel.assign(parsed->begin(), parsed->end());
    return true;
}

// Needs a loaded list, an index inside it and info.Level already set. On false, info may hold the
// entry's numbers but none of its layers.
bool LevelController::FillFromEntry(LevelInfo& info, std::size_t index) {
    level_data::DataProblems problems;
    auto entry = level_data::ReadLevelEntry(_listLevel[index], "entry " + std::to_string(index), problems);
    if (!entry) {
        LogProblems(level_data::LEVEL_LIST, problems);
        return false;
    }
    info.Map = entry->Map;
    info.Difficulty = entry->Difficulty;
    info.MapID = entry->MapID;
    engine::Log::Debug("levelInfo.Map {}", info.Map);
    auto layers = ReadMap(info.Map);
    if (!layers) return false;
    const std::string mapFile = _filePath + std::to_string(info.Map);
    if (int total = level_data::CountTiles(*layers); total < MIN_PLAYABLE_TILES) {
        engine::Log::Error("{}: the map holds {} tiles, too few to play", mapFile, total);
        return false;
    }
    // The test is on the level, not the entry, so a later level falling back to entry 0 is not
    // held to the tutorial's rules.
    if (info.Level == 0) {
        if (auto problem = FirstLevelProblem(*layers)) {
            engine::Log::Error("{}: {}", mapFile, *problem);
            return false;
        }
    }
    info.LayerInfos = std::move(*layers);
    return true;
}

std::vector<LayerInfo> LevelController::LoadMapData(std::int32_t map) {
    auto layers = ReadMap(map);
    if (!layers) return {};
    return std::move(*layers);
}

std::optional<std::vector<LayerInfo>> LevelController::ReadMap(std::int32_t map) {
    // Cleared first, so a failed read leaves 0 and not the previous board's count.
    SetTotalTile(0);
    const std::string file = _filePath + std::to_string(map);
    auto text = engine::Resources::LoadText(file);
    if (!text) {
        engine::Log::Error("{}: the board map is missing", file);
        return std::nullopt;
    }
    level_data::DataProblems problems;
    std::optional<std::vector<LayerInfo>> layers;
    if (auto parsed = level_data::ParseJson(*text, problems)) layers = level_data::ReadBoardMap(*parsed, problems);
    if (!layers) {
        LogProblems(file, problems);
        return std::nullopt;
    }
    SetTotalTile(level_data::CountTiles(*layers));
    return layers;
}

void LevelController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["_filePath"] = _filePath;
    out["_listLevel"] = _listLevel.size();
}

void LevelController::SetTotalTile(std::int32_t count) {
    // The cast gives null for a component that is no TileTally, and the count is then dropped.
    if (auto* tally = dynamic_cast<TileTally*>(PlayController.get())) tally->TotalTile = count;
}

}  // namespace tessaro
