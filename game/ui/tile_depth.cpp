/*
 * Gives each board tile an edge whose thickness reflects how many layers lie beneath it. Update
 * compares a cheap fingerprint of the board each frame and calls Recount only when it changes.
 * Recount then tests every tile against the others through LayersBelow.
 */
#include "game/ui/tile_depth.h"

#include <algorithm>
#include <set>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/board/game_layer.h"
#include "game/board/model/board_geometry.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"

namespace tessaro {

int TileDepth::LayersBelow(const TileItem* t) const {
    return t && PlayController ? LayersBelow(t, PlayController->GetAllFreePickTile()) : 0;
}

// Counts layers, not tiles: a tile on layer 3 that overlaps two tiles of layer 0 and one of layer
// 2 gets 2. The result is capped at MAX_STEPS.
int TileDepth::LayersBelow(const TileItem* t, const std::vector<TileItem*>& board) {
    std::set<int> layers;
    for (const TileItem* u : board) {
        if (u->LayerId >= t->LayerId || layers.count(u->LayerId)) continue;
        // Resting places, from world units (100 layout units each).
        const BoardPoint a{u->OrigilPosition.x * 100, u->OrigilPosition.y * 100};
        const BoardPoint b{t->OrigilPosition.x * 100, t->OrigilPosition.y * 100};
        if (Overlap(a, b)) layers.insert(u->LayerId);
    }
    return std::min(int(layers.size()), MAX_STEPS);
}

void TileDepth::Recount() {
    if (!PlayController) return;
    const std::vector<TileItem*> board = PlayController->GetAllFreePickTile();
    for (TileItem* t : board) {
        engine::Image* base = t->ImageDepth.get();
        if (!base) continue;
        const int steps = LayersBelow(t, board);
        base->object()->SetActive(steps > 0);
        if (auto* rt = engine::RectTransform::Of(base->object())) {
            const float thickness = STEP_UNITS * float(steps);
            rt->SetSizeDelta({rt->sizeDelta().x, thickness});
            // Raising the centre by half the thickness keeps the lower edge at the cell's bottom
            // for a centred pivot, so the edge grows upwards.
            rt->SetAnchoredPosition({0, -GameLayer::CELL_SIZE / 2 + thickness / 2});
        }
    }
    // A tile in the tray rests on nothing.
    for (const auto& t : PlayController->ListPickTiles)
        if (t && t->ImageDepth) t->ImageDepth->object()->SetActive(false);
}

void TileDepth::Update() {
    if (!PlayController) return;
    std::size_t onBoard = 0;
    for (const auto& layer : PlayController->GameLayers)
        if (layer) onBoard += layer->ListTile.size();
    // The sizes are unsigned, so the min stops a tray larger than the total from wrapping round to
    // a huge count.
    onBoard -= std::min(onBoard, PlayController->ListPickTiles.size());
    // Tells apart two boards with equal tile counts; the pointer is only compared, never followed.
    const void* first = PlayController->GameLayers.empty() ? nullptr : PlayController->GameLayers.front().get();
    if (onBoard == _boardTiles && first == _firstLayer) return;
    _boardTiles = onBoard;
    _firstLayer = first;
    Recount();
}

}  // namespace tessaro
