/*
 * Checks the canvas, resolves the panel's path, then reuses or adds the helper and hands it the
 * panel.
 */
#include "game/effects/decorate.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tessaro {

CanvasHelper* FitCanvas(engine::SceneObject* canvas, const std::string& safeAreaPath) {
    if (!canvas) return nullptr;
    if (!canvas->GetComponent<engine::Canvas>()) {
        engine::Log::Error("FitCanvas: '{}' is not a canvas", canvas->Path());
        return nullptr;
    }
    // Stays null for an empty or unknown path; neither stops the helper from being attached.
    engine::RectTransform* panel = nullptr;
    if (!safeAreaPath.empty()) {
        if (engine::SceneObject* node = canvas->Find(safeAreaPath))
            panel = engine::RectTransform::Ensure(node);
        else
            engine::Log::Error("FitCanvas: canvas '{}' has no safe-area panel '{}'", canvas->Path(), safeAreaPath);
    }
    auto* helper = canvas->GetComponent<CanvasHelper>();
    if (!helper) helper = canvas->AddComponent<CanvasHelper>();
    // Written even when null, so a later call without a path takes away the panel set before.
    helper->SafeAreaTransform = panel;
    return helper;
}

}  // namespace tessaro
