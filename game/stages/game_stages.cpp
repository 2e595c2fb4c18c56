/*
 * Connects stage and template names to the functions that build them; nothing is built here, as
 * each stage builder runs only when its stage is loaded.
 */
#include "game/stages/game_stages.h"

#include "engine/runtime/engine.h"
#include "engine/stage/stages.h"
#include "game/core/game_scene.h"
#include "game/demo/demo_pager.h"
#include "game/stages/dialog_templates.h"
#include "game/stages/load_stage.h"
#include "game/stages/main_stage.h"
#include "game/stages/play_stage.h"

namespace tessaro {

void RegisterGameStages(engine::Engine& engine, const GameSetup& setup) {
    RegisterDialogTemplates();
    RegisterPlayTemplates();
    auto& stages = engine.stages();
    // The lambda holds its own copy of setup, so it doesn't depend on the caller's object; the
    // copy shares the same settings through their shared_ptr.
    stages.Register(StageName(GAME_SCENE::LOAD), [setup] { BuildLoadStage(setup); });
    stages.Register(StageName(GAME_SCENE::MAIN), [] { BuildMainStage(); });
    stages.Register(StageName(GAME_SCENE::PLAY), [] { BuildPlayStage(); });
    RegisterDemoStages(engine);
}

}  // namespace tessaro
