#pragma once
// The game in progress as it is kept between runs: which level on which map, every tile's place
// on the map with its picture, where each tile is (board, tray or cleared), the tray's slot and
// pick order (the pick order is the undo history the boosters and the revive take from), the
// revives used, the tutorial and the booster buttons, and how the game stands (a won or lost
// game shows its panel again).
#include <cstdint>
#include <vector>

#include "game/levels/level_info.h"

namespace tessaro {

struct KeptTile {
    std::int32_t layer = 0;
    Vector3Int at;  // the map's position, without the layer's offset
    std::int32_t picture = 0;

    friend bool operator==(const KeptTile&, const KeptTile&) = default;
};

struct KeptGame {
    // The form this build writes; another one is not read.
    static constexpr int FORM = 1;

    enum class Status { PLAYING, WON, LOST };

    std::int32_t level = 0;
    std::int32_t map = 0;
    std::vector<KeptTile> tiles;    // board order: layers from the bottom, each in map order
    std::vector<int> tray;          // tile indices in slot order
    std::vector<int> picks;         // the same tiles in pick order, the latest last
    std::vector<int> cleared;       // tiles gone in triples
    Status status = Status::PLAYING;
    std::int32_t revives = 0;       // revives used in this game
    bool tutorial = false;          // the first-level tutorial is running
    bool boosters = true;           // the booster buttons are shown

    friend bool operator==(const KeptGame&, const KeptGame&) = default;
};

}  // namespace tessaro
