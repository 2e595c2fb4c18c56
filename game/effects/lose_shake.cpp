/*
 * Watches for the moment the game becomes lost and passes it on to a shaker; a shake asked of one
 * that has not started yet is kept pending for a later frame.
 */
#include "game/effects/lose_shake.h"

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "game/board/play_controller.h"

namespace tessaro {

bool LoseShake::IsLost() const {
    const tessaro::PlayController* play = PlayController.get();
    // GAMEOVER alone is not enough: the tray must also hold at least MAX_PICK_TILES.
    return play && play->MGameStatus == PlayController::GameStatus::GAMEOVER &&
           play->ListPickTiles.size() >= std::size_t(PlayController::MAX_PICK_TILES);
}

void LoseShake::Update() {
    // A shaker added last frame has taken its rest position by now.
    if (_shakePending && _shaker && _shaker->started()) {
        _shakePending = false;
        _shaker->Shake(Shake);
    }
    const bool lost = IsLost();
    if (lost && !_wasLost) {
        if (!_shaker) {
            _shaker = object()->GetComponent<MyShaker>();
            if (!_shaker) _shaker = object()->AddComponent<MyShaker>();
        }
        // Start records the rest position, so shaking before it could make a displaced spot the
        // rest.
        if (_shaker->started())
            _shaker->Shake(Shake);
        else
            _shakePending = true;
    }
    _wasLost = lost;
}

void LoseShake::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Force"] = Shake.Force;
    out["Duration"] = Shake.Duration;
    out["Damper"] = Shake.Damper;
    out["shaking"] = _shakePending || bool(_shaker);
}

}  // namespace tessaro
