#pragma once
// A button: a click (press and release on the same button) calls the click listeners while the
// button is interactable (and every CanvasGroup above allows interaction). A disabled button
// ignores taps but still blocks what lies under it.
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/events.h"

namespace engine {

class Graphic;

class Button final : public Component, public IPointerClickHandler, public IPointerDownHandler,
                     public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable here and allowed by every CanvasGroup above.
    bool IsInteractable() const;
    Signal<> onClick;
    bool pressed() const { return pressed_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Describe(nlohmann::json& out) const override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
