#pragma once
// Stacks that look like one tile: a group of tiles of one layer (tiles side by side, touching
// along an edge or a corner) of which every tile rests exactly on a tile of the layer below.
// The player sees one tile where there are two and takes the last tile for the last one. The
// level checker warns about them; the level generator avoids them.
#include <vector>

#include "game/levels/level_info.h"

namespace tessaro::level_check {

struct HiddenStack {
    int layer = 0;       // the upper layer, 1 or more
    int tiles = 0;       // tiles in the group
    Vector3Int first;    // the group's first tile in map order, as the map lists it
};

std::vector<HiddenStack> FindHiddenStacks(const std::vector<LayerInfo>& layers);

}  // namespace tessaro::level_check
