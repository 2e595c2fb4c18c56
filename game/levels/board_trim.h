#pragma once
// Every picture is dealt in threes, so a board whose tile count is not a multiple of three loses
// one or two positions before the deal.
#include <cstdint>
#include <vector>

#include "game/levels/level_info.h"

namespace tessaro {

// Positions the trimming takes from one layer for a board of `total` tiles: none, 1 (the first)
// or 3 (the first and the third are taken, so three must be there).
int TrimNeedFor(int total);

// Takes the surplus off the bottom layer: with one too many its first position, with two its
// first and then the second of what is left. A bottom layer too small for that is spared and
// the next layer up that is large enough gives them; failing that, the first positions of the
// lowest layers go one by one. Returns the number of positions removed.
int TrimToTriples(std::vector<LayerInfo>& layers, std::int32_t level);

}  // namespace tessaro
