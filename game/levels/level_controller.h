#pragma once
// The level reader: turns a level number into its level entry and board map, and deals the tile
// pictures. A component of the Play stage, reached through the play controller.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/levels/level_info.h"

namespace tessaro {

class LevelController : public engine::Component {
public:
    // The play controller; the reader resets and counts its `TotalTile` (see TileTally) while
    // reading a map and lowers it when the deal trims the board.
    engine::Ref<engine::Component> PlayController;

    static constexpr std::int32_t MAX_LEVEL = 10050;

    // The entry of `level` (levels past the list draw an entry of its last third afresh each
    // time) with its map's layers. Broken data never yields an empty board: the defect is logged
    // and the level falls back to the first entry, or to a small built-in board.
    LevelInfo LoadLevel(std::int32_t level);
    // The entry of `level` as it was played on `map` (a kept game taken up again), untrimmed;
    // none, with `problem` set, when that map is not one the level plays on. Levels past the
    // list may have drawn any entry of its last third.
    std::optional<LevelInfo> LoadLevelOnMap(std::int32_t level, std::int32_t map, std::string& problem);
    // The layers of one board map, in board order; none (and a log line) if the map is unusable.
    std::vector<LayerInfo> LoadMapData(std::int32_t map);

    // `size` distinct integers of [0, max) in random order; empty when size is 0 or less.
    static std::vector<std::int32_t> RandomNumbers(std::int32_t size, std::int32_t max);
    // One picture per position, in board order, every picture a multiple of three times. Trims
    // the board to a multiple of three positions and clamps `Difficulty` to [1, 40] in the record.
    std::vector<std::int32_t> RandomListTile(LevelInfo& levelInfo);

    void Describe(nlohmann::json& out) const override;

private:
    bool EnsureLevelList();
    std::optional<std::vector<LayerInfo>> ReadMap(std::int32_t map);
    bool FillFromEntry(LevelInfo& info, std::size_t index);
    void SetTotalTile(std::int32_t count);

    std::string _filePath = "Levels/MapData/";
    std::vector<nlohmann::json> _listLevel;
};

}  // namespace tessaro
