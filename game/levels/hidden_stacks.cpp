/*
 * Looks for groups of touching tiles that all lie exactly on tiles of the layer beneath. Each
 * layer is compared with the one before it in the vector, in places that include the layer
 * offsets, so LayerId plays no part.
 */
#include "game/levels/hidden_stacks.h"

#include <cstdlib>
#include <set>
#include <utility>

namespace tessaro::level_check {
namespace {

// Board places in hundredths of a cell: the map position plus the layer's offset.
using Place = std::pair<long long, long long>;

Place PlaceOf(const Vector3Int& tile, const LayerInfo& layer) {
    // Widened before adding, so large coordinates cannot overflow an int.
    return {(long long)tile.x + layer.LayerPosition.x, (long long)tile.y + layer.LayerPosition.y};
}

// Diagonal neighbours count too: (0, 0) and (100, 100) belong together, (0, 0) and (101, 0) do
// not.
bool SideBySide(const Place& a, const Place& b) {
    return std::llabs(a.first - b.first) <= 100 && std::llabs(a.second - b.second) <= 100;
}

}  // namespace

std::vector<HiddenStack> FindHiddenStacks(const std::vector<LayerInfo>& layers) {
    std::vector<HiddenStack> found;
    for (std::size_t u = 1; u < layers.size(); ++u) {
        std::set<Place> below;
        for (const auto& t : layers[u - 1].TilePosition) below.insert(PlaceOf(t, layers[u - 1]));
        const auto& tiles = layers[u].TilePosition;
        std::vector<Place> places;
        for (const auto& t : tiles) places.push_back(PlaceOf(t, layers[u]));
        // Groups of side-by-side tiles, each walked once from its first tile.
        std::vector<bool> seen(tiles.size(), false);
        for (std::size_t start = 0; start < tiles.size(); ++start) {
            if (seen[start]) continue;
            std::vector<std::size_t> group{start};
            seen[start] = true;
            // The group grows while it is walked, so tiles linked through others join as well.
            for (std::size_t k = 0; k < group.size(); ++k)
                for (std::size_t j = 0; j < tiles.size(); ++j)
                    if (!seen[j] && SideBySide(places[group[k]], places[j])) {
                        seen[j] = true;
                        group.push_back(j);
                    }
            bool allOnTiles = true;
            // One tile without an exact match clears the whole group; being half a cell off is no
            // match.
            for (std::size_t i : group) allOnTiles = allOnTiles && below.count(places[i]);
            // The tile reported is the group's first, in map coordinates without the layer's
            // offset.
            if (allOnTiles) found.push_back({int(u), int(group.size()), tiles[start]});
        }
    }
    return found;
}

}  // namespace tessaro::level_check
