#pragma once
// Sits beside a Button: plays the tap sound on every click and gives the button a press effect,
// shrinking it a little while pressed and growing it back to full size when released (only
// while the button can be clicked: a disabled one does not react to the press). The
// scale tweens run on real time, so the effect plays at full speed even while the game is paused.
//
// Stage builders attach it through DecorateButtons (game/effects/decorate.h).
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/events.h"
#include "game/core/base_controller.h"

namespace engine {
class Button;
}

namespace tessaro {

enum class EFFECT_TYPE {
    NORMAL = 0,  // press effect on
    NOEFF = 1,   // press effect off; the click still sounds
};

class AdditionButton : public BaseController, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    EFFECT_TYPE EffectType = EFFECT_TYPE::NORMAL;

    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr float EFFECT_TIME = 0.2f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EffectOnDown();
    void EffectOnExit();
    void PlayClickSound();

    engine::Ref<engine::Button> _button;
    std::uint64_t _clickListener = 0;
    bool _pressed = false;  // shrunk by the current press
};

}  // namespace tessaro
