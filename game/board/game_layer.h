#pragma once
// One layer of the board: its tiles, built from the layer's map positions. All layers share one
// origin; a tile's resting place is its map position plus the layer's offset, in 116-unit cells.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/board/model/board_geometry.h"
#include "game/levels/level_info.h"

namespace tessaro {

class TileItem;
class PlayController;

class GameLayer : public engine::Component {
public:
    static constexpr float CELL_SIZE = tessaro::CELL_SIZE;

    std::int32_t Id = 0;  // the layer's LayerId
    std::vector<engine::Ref<TileItem>> ListTile;
    std::string GoGameTile = "Layouts/Templates/GameTile";  // the tile template

    // Creates the layer's tiles, one picture index per map position, and flies them in.
    void SetTiles(const LayerInfo& layerInfo, tessaro::PlayController* playController,
                  const std::vector<std::int32_t>& listTiles);
    // Creates the layer's tiles of a game taken up again, at rest: no flight. A position whose
    // picture is none was cleared and gets no tile. Returns the tiles by map position (null for
    // a cleared one).
    std::vector<TileItem*> PlaceTiles(const LayerInfo& layerInfo, tessaro::PlayController* playController,
                                      const std::vector<std::optional<std::int32_t>>& pictures);
    // Puts the layer's board tiles back in map order among the layer's children.
    void ResortTile();

    // Where a map position rests inside the layer (local position).
    engine::Vector3 RestingPlace(Vector3Int tilePosition, Vector3Int layerPosition) const;

    void Describe(nlohmann::json& out) const override;

private:
    TileItem* CreateTile(const LayerInfo& layerInfo, std::size_t id, std::int32_t picture,
                         tessaro::PlayController* playController);
    void FlyIn(TileItem* tile, engine::Vector3 restingPlace, tessaro::PlayController* playController);

    // The cell, fixed when the layer is made; RestingPlace lays tiles out in cells of this size.
    [[maybe_unused]] float _cellW = CELL_SIZE;
    [[maybe_unused]] float _cellH = CELL_SIZE;
};

}  // namespace tessaro
