#include "game/core/screen_manager.h"

#include <nlohmann/json.hpp>

#include "engine/resources/later_files.h"
#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/resources/picture_requests.h"
#include "engine/stage/stages.h"
#include "game/board/play_controller.h"
#include "game/core/describe_fields.h"
#include "game/core/game_controller.h"
#include "game/core/load_controller.h"
#include "game/core/main_controller.h"
#include "game/ui/dialog_load.h"
#include "game/ui/dialog_manager.h"

namespace tessaro {

bool ScreenManager::IsLoadScreen = false;

namespace {

// The first active component of type T in the loaded stages.
template <class T>
T* FindInStages() {
    for (engine::SceneObject* root : engine::Engine::Current().world().roots())
        if (auto* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

}  // namespace

void ScreenManager::OpenStage(GAME_SCENE gameScene) { OpenStage(gameScene, nullptr); }

void ScreenManager::OpenStage(GAME_SCENE gameScene, std::function<void()> callBack) {
    engine::Time::SetTimeScale(1);
    IsLoadScreen = true;
    StopAllCoroutines();
    if (!StartCoroutine(ChangeStage(gameScene, std::move(callBack)))) {
        // A switcher on an inactive object cannot run the change; say so rather than leave the
        // game waiting behind a load that never comes.
        engine::Log::Error("the stage switcher is inactive: '{}' was not opened", StageName(gameScene));
        IsLoadScreen = false;
    }
}

engine::Routine ScreenManager::ChangeStage(GAME_SCENE gameScene, std::function<void()> callBack) {
    co_await engine::EndOfFrame{};
    if (CurrentStage) CurrentStage->OnStageClose();
    PreviouScene = GameScene;
    GameScene = gameScene;

    auto load = engine::Engine::Current().stages().LoadAsync(StageName(gameScene));
    if (!load) {
        // No such stage: nothing will replace the current one, so do not leave the game waiting.
        engine::Log::Error("stage change to '{}' failed: no such stage", StageName(gameScene));
        HideLoadingOverlay();
        if (GameScene == gameScene) IsLoadScreen = false;
        co_return;
    }
    while (!load->isDone) co_await engine::EndOfFrame{};

    RecordStageController(gameScene);
    HideLoadingOverlay();
    // A stage the player plays is up: the assets the first download left out may come now.
    engine::LaterFiles::FetchRest();
    if (callBack) callBack();
    if (GameScene == gameScene) {
        IsLoadScreen = false;
        if (CurrentStage) CurrentStage->OnStageOpen();
    }
}

void ScreenManager::RecordStageController(GAME_SCENE gameScene) {
    switch (gameScene) {
        case GAME_SCENE::MAIN: {
            auto* main = FindInStages<tessaro::MainController>();
            MainController = main;
            CurrentStage = main;
            break;
        }
        case GAME_SCENE::PLAY: {
            auto* play = FindInStages<tessaro::PlayController>();
            PlayController = play;
            CurrentStage = play;
            break;
        }
        case GAME_SCENE::LOAD: break;
    }
}

void ScreenManager::HideLoadingOverlay() {
    if (!GameController::DialogManager) return;
    if (auto* overlay = GameController::DialogManager->DialogLoad()) overlay->Hide();
    // The old stage's pictures and the overlay's go once the new stage shows without them.
    engine::PictureRequests::ReleaseUnused();
}

ScreenManager::~ScreenManager() {
    if (GameController::ScreenManager == this) GameController::ScreenManager = nullptr;
}

void ScreenManager::Describe(nlohmann::json& out) const {
    BaseController::Describe(out);
    out["IsLoadScreen"] = IsLoadScreen;
    out["LoadController"] = inspect::Of(LoadController);
    out["PlayController"] = inspect::Of(PlayController);
    out["MainController"] = inspect::Of(MainController);
    out["CurrentStage"] = inspect::Of(CurrentStage);
    out["GameScene"] = StageName(GameScene);
    out["PreviouScene"] = StageName(PreviouScene);
}

}  // namespace tessaro
