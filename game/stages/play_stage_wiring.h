#pragma once
// Attaches the Play stage's components to its freshly built layout and binds their fields to
// the layout's nodes: the play controller and level reader on the root, the HUD, its panels
// and the tutorial pointer.
namespace engine {
class SceneObject;
}

namespace tessaro {

class PlayController;

// Returns the play controller, or null when the layout lacks the root.
PlayController* WirePlayStage(engine::SceneObject* root);

}  // namespace tessaro
