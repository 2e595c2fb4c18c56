/*
 * Shows the loading overlay at once, then uses a coroutine to run the optional preparation, wait
 * until the optional readiness test passes and open the Play stage.
 */
#include "game/core/load_controller.h"

#include "game/core/game_controller.h"
#include "game/core/screen_manager.h"
#include "game/ui/dialog_load.h"
#include "game/ui/dialog_manager.h"

namespace tessaro {

void LoadController::Start() {
    if (GameController::DialogManager)
        if (auto* overlay = GameController::DialogManager->DialogLoad()) overlay->Show(nullptr);
    StartCoroutine(OpenPlayAfterDelay());
}

engine::Routine LoadController::OpenPlayAfterDelay() {
    co_await engine::Seconds{PREPARE_AFTER};
    if (PrepareNextStage) PrepareNextStage();
    // Waits only the remainder, 0.5 - 0.1 = 0.4 seconds, so the preparation step does not lengthen
    // the planned delay.
    co_await engine::Seconds{DELAY_BEFORE_PLAY - PREPARE_AFTER};
    if (NextStageReady) co_await engine::WaitUntil{NextStageReady};
    if (GameController::ScreenManager) GameController::ScreenManager->OpenStage(GAME_SCENE::PLAY);
}

}  // namespace tessaro
