/*
 * Finds fixed nodes of the built layout by path and attaches the effects to them; a missing node
 * leaves out its own effect and the others go on. Run it once per root, since the covers and the
 * shake are added without looking for earlier ones.
 */
#include "game/effects/play_screen_effects.h"

#include "engine/scene/scene_object.h"
#include "game/board/play_controller.h"
#include "game/effects/cover_canvas.h"
#include "game/effects/decorate.h"
#include "game/effects/lose_shake.h"

namespace tessaro {
namespace {

constexpr const char* SAFE_AREA_PANEL = "Hud";
constexpr const char* TRAY = "Hud/TrayArea";
constexpr const char* WIN_NEXT = "Hud/Win/Group/ButtonNext";
// The result panels' backdrops dim the whole screen, notch and bars included.
constexpr const char* BACKDROPS[] = {"Hud/Win/BackgroundBlur", "Hud/Lose/BackgroundBlur"};

}  // namespace

void DecoratePlayStage(engine::SceneObject* root) {
    if (!root) return;
    DecorateButtons(root);
    FitCanvas(root, SAFE_AREA_PANEL);
    AddGlint(root->Find(WIN_NEXT));
    for (const char* path : BACKDROPS)
        if (engine::SceneObject* backdrop = root->Find(path)) backdrop->AddComponent<CoverCanvas>();
    // The shake reads the controller on the root, so without one the tray gets none.
    if (engine::SceneObject* tray = root->Find(TRAY))
        if (auto* play = root->GetComponent<PlayController>()) tray->AddComponent<LoseShake>()->PlayController = play;
}

}  // namespace tessaro
