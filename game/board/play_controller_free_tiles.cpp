// Which tiles the player may tap: a board tile is free when no board tile of a higher layer
// overlaps it. During the first-level tutorial only the tiles it points at may be tapped.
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
    return Overlap({p1.x, p1.y}, {p2.x, p2.y});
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
    // The board tiles where they are now (a tile in flight counts where it is), sorted into the
    // cover grid: each tile is tested against its neighbours only.
    _placed.clear();
    _placedTiles.clear();
    for (std::size_t l = 0; l < GameLayers.size(); ++l) {
        if (!GameLayers[l]) continue;
        for (const auto& ref : GameLayers[l]->ListTile) {
            TileItem* t = ref.get();
            if (!t) continue;
            if (t->Picked) {
                // Tray tiles always end enabled and undimmed.
                t->SetPickable(true);
                continue;
            }
            const engine::Vector3 p = BoardPosition(t);
            _placed.push_back({int(l), {p.x, p.y}});
            _placedTiles.push_back(t);
        }
    }
    _grid.Build(_placed);
    for (std::size_t i = 0; i < _placedTiles.size(); ++i) _placedTiles[i]->SetPickable(!_grid.Covered(int(i)));
}

void PlayController::CheckPickableTutorial() {
    // Overlap plays no part; tray tiles are left as they are.
    for (TileItem* t : GetAllFreePickTile())
        t->SetPickable(t->LayerId == TUTORIAL_LAYER && t->IconId == TUTORIAL_PICTURE);
}

}  // namespace tessaro
