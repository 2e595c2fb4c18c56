#include "game/stages/load_stage.h"

#include "engine/ui/layout.h"
#include "game/core/load_controller.h"
#include "game/core/screen_manager.h"
#include "game/effects/decorate.h"
#include "game/stages/game_root.h"
#include "game/stages/node_lookup.h"
#include "game/stages/stage_paths.h"

namespace tessaro {

void BuildLoadStage(const GameSetup& setup) {
    engine::SceneObject* root = BuildGameRoot(setup);
    engine::SceneObject* stage = engine::LoadLayout(stage_paths::LOAD);
    auto* controller = stages::Attach<LoadController>(stage, "LoadController");
    FitCanvas(stage);
    if (root && controller)
        if (auto* switcher = root->GetComponentInChildren<ScreenManager>(true)) switcher->LoadController = controller;
}

}  // namespace tessaro
