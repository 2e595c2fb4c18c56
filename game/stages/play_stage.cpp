/*
 * Builds the Play stage by loading its layout, wiring the components and only then adding the
 * effects, so the effects meet a stage whose controllers are attached.
 */
#include "game/stages/play_stage.h"

#include "engine/ui/layout.h"
#include "game/effects/play_screen_effects.h"
#include "game/stages/play_stage_templates.h"
#include "game/stages/play_stage_wiring.h"
#include "game/stages/stage_paths.h"

namespace tessaro {

void BuildPlayStage() {
    engine::SceneObject* root = engine::LoadLayout(stage_paths::PLAY);
    WirePlayStage(root);
    DecoratePlayStage(root);
}

void RegisterPlayTemplates() { play_templates::RegisterBoardTemplates(); }

}  // namespace tessaro
