/*
 * Assembles the persistent root object from its layout and attaches the controllers to their named
 * nodes. BuildGameRoot fixes the order: root controller and settings, dialog manager, services,
 * device services, then the dialog canvas fit. A layout that fails to load gives null.
 */
#include "game/stages/game_root.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "game/core/game_controller.h"
#include "game/core/material_controller.h"
#include "game/core/screen_manager.h"
#include "game/effects/decorate.h"
#include "game/services/notification_controller.h"
#include "game/services/remote_config_controller.h"
#include "game/stages/node_lookup.h"
#include "game/stages/service_wiring.h"
#include "game/stages/stage_paths.h"
#include "game/ui/dialog_manager.h"

namespace tessaro {

namespace {

// The optional attach callback lets a caller supply its own manager; without one a plain
// DialogManager is added. If the node or the manager is missing, only this wiring is skipped and
// the rest of the root is still built.
void WireDialogManager(engine::SceneObject* root, AttachDialogManager attach) {
    engine::SceneObject* node = stages::Node(root, "CanvasDialog");
    if (!node) return;
    DialogManager* manager = attach ? attach(node) : node->AddComponent<DialogManager>();
    if (!manager) return;
    DialogManager::Fields().Wire(*manager);
    // These paths are the keys RegisterDialogTemplates registers its builders under, so both
    // places must use the same constants.
    manager->LoadTemplate = stage_paths::DIALOG_LOAD;
    manager->PauseTemplate = stage_paths::DIALOG_PAUSE;
    manager->FreeGiftTemplate = stage_paths::DIALOG_FREE_GIFT;
    manager->LevelsTemplate = stage_paths::DIALOG_LEVELS;
    manager->ThemesTemplate = stage_paths::DIALOG_THEMES;
}

void WireServices(engine::SceneObject* root) {
    stages::Attach<ScreenManager>(root, "ScreenManager");
    if (auto* materials = stages::Attach<MaterialController>(root, "MaterialController")) {
        materials->GrayScaleMaterial = "grayscale";
        materials->NormalSpinMaterial = "normal";
    }
    // Their device services are handed to them by WireDeviceServices.
    stages::Attach<RemoteConfigController>(root, "RemoteConfigController");
    stages::Attach<NotificationController>(root, "NotificationController");
}

}  // namespace

engine::SceneObject* BuildGameRoot(const GameSetup& setup, AttachDialogManager attach) {
    engine::SceneObject* root = engine::LoadLayout(stage_paths::GAME_ROOT);
    if (!root) return nullptr;
    // The root controller first: its creation step then finds every service below it.
    auto* controller = root->AddComponent<GameController>();
    controller->SetSettings(setup.settings);
    WireDialogManager(root, attach);
    WireServices(root);
    // Comes after WireServices, because the components must exist before they can be given a
    // service. RemoteConfigController::Start returns at once without one, so it has to be handed
    // over before Start runs.
    WireDeviceServices(root, setup);
    FitCanvas(root->Find("CanvasDialog"));  // dialogs centre themselves; their backdrops cover all
    return root;
}

}  // namespace tessaro
