/*
 * Reports its materials to the inspector view and withdraws from its service slot when destroyed.
 */
#include "game/core/material_controller.h"

#include <nlohmann/json.hpp>

#include "game/core/game_controller.h"

namespace tessaro {

void MaterialController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["GrayScaleMaterial"] = GrayScaleMaterial;
    out["NormalSpinMaterial"] = NormalSpinMaterial;
}

MaterialController::~MaterialController() {
    // The test keeps another instance's entry in the slot intact.
    if (GameController::MaterialController == this) GameController::MaterialController = nullptr;
}

}  // namespace tessaro
