// Which tiles the player may tap: a board tile is free when no board tile of a higher layer
// overlaps it. During the first-level tutorial only the tiles it points at may be tapped.
#include <cmath>

#include "engine/scene/scene_object.h"
#include "game/board/game_layer.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/preference.h"
#include "game/levels/first_level.h"

namespace tessaro {
namespace {

// A tile's place on the board: its position in its layer plus the layer's position.
engine::Vector3 BoardPosition(const TileItem* tile) {
    const engine::SceneObject* o = tile->object();
    engine::Vector3 p = o->localPosition();
    if (o->parent()) p += o->parent()->localPosition();
    return p;
}

}  // namespace

bool PlayController::OverLap(const TileItem* tileItem1, const TileItem* tileItem2) const {
    const engine::Vector3 p1 = BoardPosition(tileItem1);
    const engine::Vector3 p2 = BoardPosition(tileItem2);
    return std::fabs(p1.x - p2.x) < OVERLAP_DISTANCE && std::fabs(p1.y - p2.y) < OVERLAP_DISTANCE;
}

std::vector<TileItem*> PlayController::GetAllFreePickTile() const {
    std::vector<TileItem*> tiles;
    for (const auto& layer : GameLayers) {
        if (!layer) continue;
        for (const auto& tile : layer->ListTile)
            if (tile && !tile->Picked) tiles.push_back(tile.get());
    }
    return tiles;
}

void PlayController::CheckPickable() {
    if (Preference::Instance().DataGame.TutDone)
        CheckPickableNormal();
    else
        CheckPickableTutorial();
}

void PlayController::CheckPickableAtEndOfFrame() {
    if (_recheckQueued || !isActiveAndEnabled()) return;
    _recheckQueued = true;
    StartCoroutine(RecheckAtEndOfFrame());
}

engine::Routine PlayController::RecheckAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    _recheckQueued = false;
    CheckPickable();
}

void PlayController::CheckPickableNormal() {
    // The board tiles of each layer, gathered once: every tile is tested against every board
    // tile of every higher layer.
    std::vector<std::vector<TileItem*>> boardTiles(GameLayers.size());
    for (std::size_t h = 0; h < GameLayers.size(); ++h) {
        if (!GameLayers[h]) continue;
        for (const auto& tile : GameLayers[h]->ListTile)
            if (tile && !tile->Picked) boardTiles[h].push_back(tile.get());
    }
    for (std::size_t l = 0; l < GameLayers.size(); ++l) {
        if (!GameLayers[l]) continue;
        for (const auto& ref : GameLayers[l]->ListTile) {
            TileItem* t = ref.get();
            if (!t) continue;
            // Tray tiles always end enabled and undimmed.
            bool covered = false;
            for (std::size_t h = l + 1; h < GameLayers.size() && !covered && !t->Picked; ++h)
                for (TileItem* u : boardTiles[h])
                    if (OverLap(t, u)) {
                        covered = true;
                        break;
                    }
            t->SetPickable(!covered);
        }
    }
}

void PlayController::CheckPickableTutorial() {
    // Overlap plays no part; tray tiles are left as they are.
    for (TileItem* t : GetAllFreePickTile())
        t->SetPickable(t->LayerId == TUTORIAL_LAYER && t->IconId == TUTORIAL_PICTURE);
}

}  // namespace tessaro
