#pragma once
// The play screen's finish, applied by the Play stage's builder once the layout is wired:
// every button clicks and presses; the HUD, with the tray, keeps inside the screen's safe area;
// the win panel's Next button glints; the tray shakes when the game is lost.
//
// The tray is moved under the HUD panel (as its first child, so it draws below the HUD's
// buttons) to follow the safe area with the booster buttons it sits above.
namespace engine {
class SceneObject;
}

namespace tessaro {

void DecoratePlayStage(engine::SceneObject* root);

}  // namespace tessaro
