/*
 * Polls the scene and its panels each frame and passes the answer to the host page only when it
 * differs from the last one. The check itself keeps no state; the component remembers the last
 * answer.
 */
#include "game/ui/between_levels_watch.h"

#include <nlohmann/json.hpp>

#include "game/board/play_controller.h"
#include "game/core/game_controller.h"
#include "game/core/screen_manager.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/lose.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"

namespace tessaro {
namespace {

bool Shown(const engine::Component* c) { return c && c->object()->activeInHierarchy(); }

}  // namespace

// A load screen in progress answers false before the scene is looked at, and scenes other than
// MAIN and PLAY give false too.
bool BetweenLevelsWatch::BetweenLevels() {
    const auto* screens = GameController::ScreenManager;
    if (!screens || ScreenManager::IsLoadScreen) return false;
    if (screens->GameScene == GAME_SCENE::MAIN) return true;
    if (screens->GameScene != GAME_SCENE::PLAY) return false;
    if (const auto* dialogs = GameController::DialogManager) {
        // Asked of the dialogs made so far: looking must not create the list.
        for (const auto& dialog : dialogs->ListDialogs)
            if (dynamic_cast<const DialogLevels*>(dialog.get()) && Shown(dialog.get())) return true;
    }
    const PlayController* play = screens->PlayController.get();
    const UiPlay* ui = play ? play->UiPlay.get() : nullptr;
    return ui && (Shown(ui->Win.get()) || Shown(ui->Lose.get()));
}

void BetweenLevelsWatch::Update() {
    const bool between = BetweenLevels();
    if (between == _told) return;
    // Recorded even with no page set, so a page given later hears only of the next change.
    _told = between;
    if (_page) _page->SetBetweenLevels(between);
}

void BetweenLevelsWatch::Describe(nlohmann::json& out) const {
    BaseController::Describe(out);
    out["betweenLevels"] = _told;
}

}  // namespace tessaro
