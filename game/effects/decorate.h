#pragma once
// Two calls for stage and template builders (game/stages/), made once the layout is built and
// its components wired:
//
//   tessaro::DecorateButtons(root);          // every button below root clicks and presses
//   tessaro::FitCanvas(root, "Hud");         // root is a canvas; "Hud" stays in the safe area
//
// DecorateButtons gives each engine::Button at or below the node (inactive ones included) an
// AdditionButton, unless it has one already, so calling it twice, or on a template that was
// decorated before, adds nothing. FitCanvas gives a canvas node its CanvasHelper (one per
// canvas; a second call only changes the panel). The panel is a node below the canvas that
// stretches over it (anchors (0,0)-(1,1)); it is re-anchored to the screen's safe area, so
// put below it what must stay clear of notches and system bars (buttons, texts), and keep
// full-screen backgrounds outside it. The panel is fitted when the canvas's helper starts.
#include <string>

#include "engine/resources/resources.h"
#include "game/effects/addition_button.h"
#include "game/effects/canvas_helper.h"
#include "game/effects/flash_efffect.h"

namespace engine {
class SceneObject;
}

namespace tessaro {

// Returns how many buttons got a new AdditionButton.
int DecorateButtons(engine::SceneObject* root, EFFECT_TYPE effect = EFFECT_TYPE::NORMAL);

// safeAreaPath: the panel, relative to the canvas node; empty for a canvas without one. A path
// that names no node is logged and the canvas is fitted without a panel. Null when canvas is
// null or carries no engine::Canvas.
CanvasHelper* FitCanvas(engine::SceneObject* canvas, const std::string& safeAreaPath = "");

// A template builder whose copies come out decorated (DecorateButtons on the copy's root):
//   engine::Resources::RegisterTemplate(path, tessaro::DecoratedTemplate(BuildTile));
engine::TemplateBuilder DecoratedTemplate(engine::TemplateBuilder build);

// A glint that sweeps across the button again and again (FlashEfffect): a streak picture under
// the button's label, clipped to the button. Null when the node has no image to sweep.
FlashEfffect* AddGlint(engine::SceneObject* button);

}  // namespace tessaro
