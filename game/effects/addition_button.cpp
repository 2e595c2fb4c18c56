/*
 * Listens to the Button beside it for clicks and to pointer events for presses. The two paths are
 * separate: a click plays the sound whatever EffectType says, while a press starts the scale tween
 * and sets _pressed, which the release needs in order to undo it.
 */
#include "game/effects/addition_button.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/core/data_resources.h"
#include "game/core/game_controller.h"
#include "game/services/audio_controller.h"

namespace tessaro {

void AdditionButton::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("AdditionButton on '{}', which has no Button", object()->Path());
        return;
    }
    _button = button;
    // The listener holds a Ref and tests it on each click; the returned id lets OnDestroy remove
    // this listener and leave the button's others in place.
    _clickListener = button->onClick.AddListener([self = engine::Ref<AdditionButton>(this)] {
        if (self) self->PlayClickSound();
    });
}

void AdditionButton::OnDestroy() {
    if (auto* button = _button.get()) button->onClick.RemoveListener(_clickListener);
}

void AdditionButton::PlayClickSound() {
    // The audio controller reads the player's sound switch itself.
    if (auto* audio = GameController::AudioController) audio->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_CLICK);
}

void AdditionButton::OnPointerDown(engine::PointerEventData&) {
    // A button that would not click (a covered tile, a locked level) gives no press feedback.
    if (EffectType == EFFECT_TYPE::NOEFF || !_button || !_button->IsInteractable()) return;
    _pressed = true;
    EffectOnDown();
}

void AdditionButton::OnPointerUp(engine::PointerEventData&) {
    // Tests _pressed and not IsInteractable, so a button disabled in mid-press still grows back,
    // and a press that was refused starts no tween.
    if (!_pressed) return;
    _pressed = false;
    EffectOnExit();
}

void AdditionButton::EffectOnDown() {
    engine::tween::Scale(object(), PRESSED_SCALE, EFFECT_TIME)->SetRealTime();
}

// The target is a fixed 1 and not the size at the press, so quick repeated taps cannot leave the
// button smaller. It also means the button must rest at scale 1.
void AdditionButton::EffectOnExit() { engine::tween::Scale(object(), 1.0f, EFFECT_TIME)->SetRealTime(); }

void AdditionButton::Describe(nlohmann::json& out) const {
    BaseController::Describe(out);
    out["EffectType"] = EffectType == EFFECT_TYPE::NOEFF ? "NOEFF" : "NORMAL";
}

}  // namespace tessaro
