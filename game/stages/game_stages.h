#pragma once
// Registers the app's three stages and every template with the engine. The program then loads
// the first stage, "Load".
#include "game/stages/game_setup.h"

namespace engine {
class Engine;
}

namespace tessaro {

void RegisterGameStages(engine::Engine& engine, const GameSetup& setup);

}  // namespace tessaro
