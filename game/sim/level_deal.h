#pragma once
// A level dealt as a game starts it: the level reader's entry and map, the pictures dealt
// afresh (the fixed tutorial pictures for the first level), as a board model.
#include <cstdint>
#include <vector>

#include "game/levels/level_controller.h"
#include "game/levels/level_info.h"
#include "game/board/model/board_model.h"

namespace tessaro::sim {

struct DealtLevel {
    LevelInfo info;  // after the deal: trimmed to triples, Difficulty clamped
    std::vector<std::int32_t> pictures;
    BoardModel board;
};

// Loads and deals `level` (0-based) with the game's own reader and dealing, drawing from the
// shared random generator.
DealtLevel DealLevel(LevelController& reader, std::int32_t level);
// The same for a level entry already read with `reader.LoadLevel`.
DealtLevel DealLevel(LevelController& reader, LevelInfo loaded);

}  // namespace tessaro::sim
