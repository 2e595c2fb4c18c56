#pragma once
// Reading the two level formats: the level list ("Levels/Level", one entry per level) and the
// board maps ("Levels/MapData/<n>"). The level reader and the level checker share these, so the
// checker accepts exactly what the game plays.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/level_info.h"

namespace tessaro::level_data {

inline constexpr std::string_view LEVEL_LIST = "Levels/Level";
inline constexpr std::string_view MAP_FOLDER = "Levels/MapData/";

// The resource path of a board map: the folder followed by the number in plain decimal.
std::string MapResource(std::int32_t map);

// One defect in a file: where in it ("entry 3", "layer 1, tile 4"; empty for the whole file)
// and what is wrong.
struct DataProblem {
    std::string where;
    std::string what;
    int line = 0;  // set for syntax errors
    int column = 0;
};
using DataProblems = std::vector<DataProblem>;

// Text to JSON. A syntax error is reported with its line and column.
std::optional<nlohmann::json> ParseJson(std::string_view text, DataProblems& problems);

// The largest distance from the origin, in hundredths of a cell, of any offset or position of a
// board map: a thousand cells, far beyond any screen, and small enough that a tile's place (map
// offset + layer offset + position) never overflows.
inline constexpr std::int32_t MAX_COORDINATE = 100000;

// The most tiles a board may hold. The play screen shows about 9 by 9 cells between the level's
// progress bar and the tray; 600 tiles stack them more than 7 full layers deep, far more than a
// player can see through (the largest shipped board holds 225).
inline constexpr int MAX_BOARD_TILES = 600;

// A JSON integer or a string holding a decimal integer, within 32 bits.
std::optional<std::int32_t> ReadInteger(const nlohmann::json& value);
// The value as a message shows it, shortened.
std::string Show(const nlohmann::json& value);

struct LevelEntry {
    std::int32_t Map = 0;
    std::int32_t Difficulty = 0;
    std::int32_t MapID = 0;
};

// The members of a level list entry; none when "Map" or "Difficulty" is missing or any is not an
// integer ("MapID", which no rule reads, may be left out).
std::optional<LevelEntry> ReadLevelEntry(const nlohmann::json& entry, std::string_view where,
                                         DataProblems& problems);

// The layers of a board map, offsets applied and tiles in board order; none when anything in
// the map cannot be read or the board is larger than the screen lays out (every defect is
// reported, not only the first).
std::optional<std::vector<LayerInfo>> ReadBoardMap(const nlohmann::json& map, DataProblems& problems);

// x ascending, then y descending; equal positions keep their order.
void SortBoardOrder(std::vector<Vector3Int>& positions);

int CountTiles(const std::vector<LayerInfo>& layers);

// "entry 3: what" or just "what".
std::string Describe(const DataProblem& problem);

}  // namespace tessaro::level_data
