// The first-level tutorial: the hand points at the next layer-1 tile with picture 0 until the
// board holds none, then normal play takes over in the same game.
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/board/hand.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/preference.h"

namespace tessaro {

TileItem* PlayController::GetAvailTutTile() const { return TileAt(_board.FirstTutorialTile()); }

void PlayController::TutorialStep() {
    TileItem* next = GetAvailTutTile();
    if (!next) {
        EndTutorial();
        return;
    }
    if (!Hand) return;
    Hand->ResetHand();
    engine::Ref<tessaro::Hand> hand = Hand;
    engine::tween::Move(Hand->object(), next->object()->position(), 0.3f)->OnComplete([hand] {
        if (hand) hand->StartClick();
    });
}

void PlayController::EndTutorial() {
    Preference::Instance().DataGame.TutDone = true;
    if (Hand) Hand->object()->SetActive(false);
    if (TextTut) TextTut->SetActive(false);
    CheckPickable();
}

}  // namespace tessaro
