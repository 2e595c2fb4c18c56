#pragma once
// The play screen's finish, applied by the Play stage's builder once the layout is wired:
// every button clicks and presses; the HUD, with the tray, keeps inside the screen's safe area;
// the win panel's Next button glints; the result panels' backdrops still dim the whole screen;
// the tray shakes when the game is lost.
//
// The safe-area panel is the layout's "Hud": what sits against the screen's edges (the tray, the
// tutorial's bubble, the buttons) lives below it; the board and the background do not.
namespace engine {
class SceneObject;
}

namespace tessaro {

void DecoratePlayStage(engine::SceneObject* root);

}  // namespace tessaro
