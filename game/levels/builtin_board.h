#pragma once
// The board played when the level data cannot be read at all: three layers of nine tiles, so it
// also carries the first level's fixed pictures and tutorial.
#include <vector>

#include "game/levels/level_info.h"

namespace tessaro {

inline constexpr int BUILTIN_DIFFICULTY = 3;

std::vector<LayerInfo> BuiltInBoard();

}  // namespace tessaro
