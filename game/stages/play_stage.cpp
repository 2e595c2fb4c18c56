#include "game/stages/play_stage.h"

#include "engine/ui/layout.h"
#include "game/stages/stage_paths.h"

namespace tessaro {

// The board, play screen and their controller are attached here once they exist.
void BuildPlayStage() { engine::LoadLayout(stage_paths::PLAY); }

void RegisterPlayTemplates() {}

}  // namespace tessaro
