/*
 * Loads the Main layout, attaches the controller to its MainController node, then gives the
 * buttons their effects and fits the canvas.
 */
#include "game/stages/main_stage.h"

#include "engine/ui/layout.h"
#include "game/core/main_controller.h"
#include "game/effects/decorate.h"
#include "game/stages/node_lookup.h"
#include "game/stages/stage_paths.h"

namespace tessaro {

void BuildMainStage() {
    engine::SceneObject* stage = engine::LoadLayout(stage_paths::MAIN);
    stages::Attach<MainController>(stage, "MainController");
    DecorateButtons(stage);
    FitCanvas(stage);
}

}  // namespace tessaro
