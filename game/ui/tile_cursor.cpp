/*
 * Keeps a keyboard selection on the board and a highlight over it. Move chooses a tile by
 * direction, Pick clicks its button, and Update replaces a tile that can no longer be selected
 * with the nearest one that can. Select records each chosen tile's position in _lastAt, so the
 * search has a starting point after the tile is gone.
 */
#include "game/ui/tile_cursor.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/events.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/field_table.h"

namespace tessaro {
namespace {

// How much a step sideways counts against a tile, beside the distance along the direction.
constexpr float SIDEWAYS_WEIGHT = 2.0f;

}  // namespace

bool TileCursor::Selectable(const TileItem* t) const {
    return t && !t->Picked && t->Button && t->Button->IsInteractable();
}

TileItem* TileCursor::NearestTo(engine::Vector3 at) const {
    TileItem* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    if (!PlayController) return nullptr;
    for (TileItem* t : PlayController->GetAllFreePickTile()) {
        if (!Selectable(t)) continue;
        // Only x and y count, and the squared distance is enough for comparing.
        const engine::Vector3 d = t->OrigilPosition - at;
        const float distance = d.x * d.x + d.y * d.y;
        // Equally near: the upper one, the one drawn on top.
        if (distance < bestDistance || (distance == bestDistance && best && t->LayerId > best->LayerId)) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

void TileCursor::Move(int dx, int dy) {
    _used = true;
    // Without a usable tile, the key press only chooses one and takes no step. If there is no
    // current tile at all, the search starts from the origin.
    if (!Selectable(_current.get())) {
        Select(NearestTo(_current ? _lastAt : engine::Vector3{0, 0, 0}));
        return;
    }
    const engine::Vector3 from = _current->OrigilPosition;
    TileItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (TileItem* t : PlayController->GetAllFreePickTile()) {
        if (!Selectable(t) || t == _current.get()) continue;
        const engine::Vector3 d = t->OrigilPosition - from;
        const float along = d.x * float(dx) + d.y * float(dy);
        const float sideways = std::abs(d.x * float(dy) - d.y * float(dx));
        if (along <= 1e-4f) continue;  // not that way
        // Lower is better. Moving right from (0, 0), a tile at (2, 0) scores 2 and one at (1, 1)
        // scores 1 + 2 = 3, so the straight one wins; a tile at (1, 0.4) scores 1.8 and beats
        // both.
        const float score = along + SIDEWAYS_WEIGHT * sideways;
        if (score < bestScore) {
            best = t;
            bestScore = score;
        }
    }
    // With nothing in that direction the selection stays where it is and does not wrap round.
    if (best) Select(best);
}

void TileCursor::Pick() {
    if (!Selectable(_current.get())) return;
    engine::PointerEventData e;
    _current->Button->OnPointerClick(e);
}

void TileCursor::Select(TileItem* t) {
    _current = t;
    // Selecting null keeps the old position for the next search.
    if (t) _lastAt = t->OrigilPosition;
}

void TileCursor::Show(bool show) {
    if (GoHighlight && GoHighlight->activeSelf() != show) GoHighlight->SetActive(show);
}

void TileCursor::Update() {
    // Outside play only the highlight goes; the selection itself is kept.
    if (!_used || !PlayController || PlayController->MGameStatus != PlayController::GameStatus::PLAYING) {
        Show(false);
        return;
    }
    if (!Selectable(_current.get())) Select(NearestTo(_lastAt));
    if (!_current) {
        Show(false);
        return;
    }
    Show(true);
    // Follows the tile's current position, while the searches above compare OrigilPosition.
    if (GoHighlight) GoHighlight->SetPosition(_current->object()->position());
}

const fields::FieldTable<TileCursor>& TileCursor::Fields() {
    static const auto table = fields::FieldTable<TileCursor>()
        .Node("GoHighlight", &TileCursor::GoHighlight, "TileHighlight");
    return table;
}

void TileCursor::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["shown"] = GoHighlight && GoHighlight->activeSelf();
    if (const TileItem* t = _current.get()) out["tile"] = {{"LayerId", t->LayerId}, {"Id", t->Id}};
}

}  // namespace tessaro
