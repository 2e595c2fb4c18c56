#pragma once
// The ranges in which the saved record's numbers mean something to the game's rules. The stored
// form carries any value; a record read back with a level or a stock below zero, a theme that
// does not exist or a cool-down that is negative or undefined is bad data, mended on loading so
// that every part sees the same sound value at once.
#include <string>
#include <vector>

#include "game/core/data_game.h"

namespace tessaro {

// Repairs out-of-range fields in place: levels and stocks below 0 to 0, a theme index outside
// the list of themes to 0, a negative or not-a-number cool-down to its default. Returns one
// entry per field repaired ("CurrentLevel (-5 is out of range; now 0)").
std::vector<std::string> RepairOutOfRange(DataGame& record);

}  // namespace tessaro
