#include "game/levels/builtin_board.h"

#include "game/levels/level_data.h"

namespace tessaro {

std::vector<LayerInfo> BuiltInBoard() {
    // A 3 x 3 block per layer; the middle layer sits half a cell up and to the right, so it
    // covers the corners of the layers below and leaves the top layer's edges partly free.
    const Vector3Int offsets[3] = {{-100, 100, 0}, {-50, 150, 0}, {-100, 100, 0}};
    std::vector<LayerInfo> layers;
    for (int id = 0; id < 3; ++id) {
        LayerInfo layer;
        layer.LayerId = id;
        layer.LayerPosition = offsets[id];
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) layer.TilePosition.push_back({x * 100, -y * 100, 0});
        level_data::SortBoardOrder(layer.TilePosition);
        layers.push_back(std::move(layer));
    }
    return layers;
}

}  // namespace tessaro
