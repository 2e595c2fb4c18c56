#include "game/effects/play_screen_effects.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/board/play_controller.h"
#include "game/effects/decorate.h"
#include "game/effects/lose_shake.h"

namespace tessaro {
namespace {

constexpr const char* SAFE_AREA_PANEL = "Hud";
constexpr const char* TRAY = "TrayArea";
constexpr const char* WIN_NEXT = "Hud/Win/Group/ButtonNext";

void MoveIntoPanel(engine::SceneObject* node, engine::SceneObject* panel) {
    if (!node || !panel || node->parent() == panel) return;
    auto* rect = engine::RectTransform::Of(node);
    const engine::Vector2 anchored = rect ? rect->anchoredPosition() : engine::Vector2{};
    node->SetParent(panel, false);
    node->SetAsFirstSibling();
    if (rect) rect->SetAnchoredPosition(anchored);  // the same place, now measured in the panel
}

}  // namespace

void DecoratePlayStage(engine::SceneObject* root) {
    if (!root) return;
    DecorateButtons(root);
    engine::SceneObject* hud = root->Find(SAFE_AREA_PANEL);
    engine::SceneObject* tray = root->Find(TRAY);
    if (!hud || !tray) engine::Log::Error("the play screen lacks its '{}' or '{}'", SAFE_AREA_PANEL, TRAY);
    MoveIntoPanel(tray, hud);
    FitCanvas(root, SAFE_AREA_PANEL);
    AddGlint(root->Find(WIN_NEXT));
    if (tray)
        if (auto* play = root->GetComponent<PlayController>()) tray->AddComponent<LoseShake>()->PlayController = play;
}

}  // namespace tessaro
