#pragma once
// The root object of the app: the root controller with the service components below it and
// the dialog canvas. Built with the Load stage; it then survives every stage change.
#include "engine/scene/scene_object.h"
#include "game/stages/game_setup.h"

namespace tessaro {

engine::SceneObject* BuildGameRoot(const GameSetup& setup);

}  // namespace tessaro
