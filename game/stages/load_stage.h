#pragma once
// The first stage: the app's root object (surviving every change) and the Load stage's own
// controller, which covers the start with the loading overlay and then opens Play.
#include "game/stages/game_setup.h"

namespace tessaro {

void BuildLoadStage(const GameSetup& setup);

}  // namespace tessaro
