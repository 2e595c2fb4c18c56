#pragma once
// The stage switcher: replaces the current stage by another one asynchronously behind the
// loading overlay, records the new stage's controller and calls the stage hooks. It lives below
// the root object, so it survives every stage change.
#include <functional>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/core/base_controller.h"
#include "game/core/game_scene.h"

namespace tessaro {

class LoadController;
class MainController;
class PlayController;
class StageController;

class ScreenManager : public BaseController {
public:
    // True from a stage request until the stage it asked for has loaded.
    static bool IsLoadScreen;

    // Set in the Load stage's description; the switcher does not fill it.
    engine::Ref<tessaro::LoadController> LoadController;
    // Set each time the Play (Main) stage has loaded.
    engine::Ref<tessaro::PlayController> PlayController;
    engine::Ref<tessaro::MainController> MainController;
    // The controller of the stage now shown; empty at start and once that stage is gone.
    engine::Ref<tessaro::StageController> CurrentStage;
    GAME_SCENE GameScene = GAME_SCENE::LOAD;
    GAME_SCENE PreviouScene = GAME_SCENE::LOAD;

    void OpenStage(GAME_SCENE gameScene);
    // Starts a stage change and returns at once; a change still in progress is abandoned, its
    // callback included. callBack runs once the new stage has loaded and the overlay is hidden,
    // before the new stage's OnStageOpen.
    void OpenStage(GAME_SCENE gameScene, std::function<void()> callBack);

    void Describe(nlohmann::json& out) const override;

    // Empties the root controller's slot if it holds this one. A destructor rather than
    // OnDestroy, which never runs for a component that was never awoken.
    ~ScreenManager() override;

private:
    engine::Routine ChangeStage(GAME_SCENE gameScene, std::function<void()> callBack);
    void RecordStageController(GAME_SCENE gameScene);
    static void HideLoadingOverlay();
};

}  // namespace tessaro
