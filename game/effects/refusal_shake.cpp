/*
 * Drives a sideways sine swing with one linear tween from 0 to 1, and keeps the rest position so
 * that a repeated call can put the object back before starting over.
 */
#include "game/effects/refusal_shake.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "game/core/game_controller.h"
#include "game/services/audio_controller.h"

namespace tessaro {

void RefusalShake::Play(engine::SceneObject* o, bool withSound) {
    if (!o) return;
    auto* shake = o->GetComponent<RefusalShake>();
    if (!shake) shake = o->AddComponent<RefusalShake>();
    shake->Shake();
    if (withSound)
        if (auto* audio = GameController::AudioController) audio->PlayOneShot(EFFECT_REFUSE);
}

void RefusalShake::Shake() {
    engine::SceneObject* o = object();
    // Without this reset the read below would take a mid-swing position as the rest, and repeated
    // taps would make the object drift.
    if (shaking()) {
        _tween->Kill();
        o->SetLocalPosition(_rest);
    }
    _rest = o->localPosition();
    // Shared by the getter and the setter, so it outlives this call.
    auto phase = std::make_shared<float>(0.0f);
    engine::Ref<engine::SceneObject> self(o);
    const engine::Vector3 rest = _rest;
    _tween = engine::tween::Float(
        this, [phase] { return *phase; },
        [phase, self, rest](float p) {
            *phase = p;
            if (!self) return;
            // At p = 1/12 the sine is 1 and the fade 11/12, an offset of 11 units; at p = 1 the
            // fade is 0.
            const float swing = std::sin(2 * std::numbers::pi_v<float> * float(WIGGLES) * p) * (1 - p);
            self->SetLocalPosition(rest + engine::Vector3{AMPLITUDE * swing, 0, 0});
        },
        1.0f, DURATION);
    _tween->SetEase(engine::Ease::Linear)->SetRealTime()->OnComplete([self, rest] {
        if (self) self->SetLocalPosition(rest);
    });
}

void RefusalShake::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["shaking"] = shaking();
}

}  // namespace tessaro
