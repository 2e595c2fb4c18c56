/*
 * Takes the tiles left over after division by three from the first layer that holds enough, or one
 * by one from the front layers when none does.
 */
#include "game/levels/board_trim.h"

#include "engine/core/log.h"
#include "game/levels/level_data.h"

namespace tessaro {

int TrimNeedFor(int total) {
    switch (total % 3) {
        case 1: return 1;
        case 2: return 3;
        default: return 0;
    }
}

int TrimToTriples(std::vector<LayerInfo>& layers, std::int32_t level) {
    int surplus = level_data::CountTiles(layers) % 3;
    if (surplus == 0) return 0;
    int need = TrimNeedFor(level_data::CountTiles(layers));
    for (auto& layer : layers) {
        auto& tiles = layer.TilePosition;
        if (int(tiles.size()) < need) continue;
        if (&layer != &layers.front())
            engine::Log::Warn("level {}: the bottom layer is too small to drop {} positions; layer {} drops them",
                              level, surplus, layer.LayerId);
        tiles.erase(tiles.begin());
        // Index 1 is now the original third: A B C D becomes B C D, then B D. The need of 3
        // guarantees that it exists.
        if (surplus == 2) tiles.erase(tiles.begin() + 1);
        return surplus;
    }
    engine::Log::Warn("level {}: no layer holds {} positions; dropping the first positions of the lowest layers",
                      level, need);
    // Reached with a surplus of 2, since a non-empty layer can always give 1. Layers of 2, 2 and 1
    // tiles lose both from the first.
    int removed = 0;
    for (auto& layer : layers) {
        while (removed < surplus && !layer.TilePosition.empty()) {
            layer.TilePosition.erase(layer.TilePosition.begin());
            ++removed;
        }
    }
    return removed;
}

}  // namespace tessaro
