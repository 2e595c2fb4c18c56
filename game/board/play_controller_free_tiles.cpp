// Which tiles the player may tap, as the board model decides: a board tile is free when no
// board tile of a higher layer overlaps it. During the first-level tutorial only the tiles it
// points at may be tapped. While tiles still fly (the entrance, an undo), they count where they
// are at the moment of the check.
#include "engine/scene/scene_object.h"
#include "game/board/game_layer.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/preference.h"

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
    tiles.reserve(std::size_t(_board.boardCount()));
    for (int i = 0; i < _board.size(); ++i)
        if (_board.OnBoard(i))
            if (TileItem* t = TileAt(i)) tiles.push_back(t);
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
    // Tray tiles always end enabled and undimmed.
    for (int i : _board.tray())
        if (TileItem* t = TileAt(i)) t->SetPickable(true);
    // The model's places are the layers' own, with every layer at the board's origin.
    bool atRest = true;
    for (const auto& layer : GameLayers)
        if (layer && layer->object()->localPosition() != engine::Vector3{0, 0, 0}) atRest = false;
    _placed.clear();
    _placedTiles.clear();
    _placedFree.clear();
    for (int i = 0; i < _board.size(); ++i) {
        TileItem* t = _board.OnBoard(i) ? TileAt(i) : nullptr;
        if (!t) continue;
        const engine::Vector3 p = BoardPosition(t);
        atRest = atRest && p.x == _board.tile(i).x && p.y == _board.tile(i).y;
        _placed.push_back({_board.tile(i).layer, {p.x, p.y}});
        _placedTiles.push_back(t);
        _placedFree.push_back(_board.Free(i));
    }
    if (!atRest) {
        // Some tiles are on their way: the same rule on the places they have now, and never a
        // tile the model would refuse (one that a tile flying back is about to cover again).
        _grid.Build(_placed);
        for (std::size_t k = 0; k < _placedTiles.size(); ++k) _placedFree[k] = _placedFree[k] && !_grid.Covered(int(k));
    }
    // At rest the model's cover counts, kept as tiles come and go, have the answer already.
    for (std::size_t k = 0; k < _placedTiles.size(); ++k) _placedTiles[k]->SetPickable(_placedFree[k]);
}

void PlayController::CheckPickableTutorial() {
    // Overlap plays no part; tray tiles are left as they are.
    for (int i = 0; i < _board.size(); ++i)
        if (_board.OnBoard(i))
            if (TileItem* t = TileAt(i)) t->SetPickable(_board.TutorialTile(i));
}

}  // namespace tessaro
