/*
 * Turns pointer events into click callbacks and tracks the pressed state. A click asks
 * IsInteractable afresh, so a button switched off between press and release does not fire.
 */
#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(object());
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // Switched off during a press, the button drops the pressed state without waiting for the
    // release.
    if (!on) pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (!IsInteractable()) return;
    e.Use();
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["interactable"] = interactable_;
    out["pressed"] = pressed_;
    out["listeners"] = onClick.listenerCount();
}

}  // namespace engine
