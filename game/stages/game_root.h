#pragma once
// The root object of the app: the root controller with the service components below it and
// the dialog canvas. Built with the Load stage; it then survives every stage change.
#include "engine/scene/scene_object.h"
#include "game/stages/game_setup.h"

namespace tessaro {

class DialogManager;

// Attaches the dialog manager to its node: the game's own kind, or a test's with dialog kinds
// of its own; the root's wiring then binds it the same either way.
using AttachDialogManager = DialogManager* (*)(engine::SceneObject* node);

engine::SceneObject* BuildGameRoot(const GameSetup& setup, AttachDialogManager attach = nullptr);

}  // namespace tessaro
