#pragma once
// A refused tap answers: the object (a lock, a booster button) wiggles sideways a few times,
// dying away, and settles exactly where it was; a new refusal during a shake starts it again
// from the place of rest. Runs on real time, so it shows in dialogs whatever the time scale.
//
//   RefusalShake::Play(lockObject);   // adds the component on first use
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace tessaro {

class RefusalShake : public engine::Component {
public:
    static constexpr float DURATION = 0.35f;  // seconds
    static constexpr float AMPLITUDE = 12;    // layout units, at the start
    static constexpr int WIGGLES = 3;         // swings to each side

    // The short dull sound of a refusal.
    static constexpr const char* EFFECT_REFUSE = "Audios/Effect/ss_refuse";

    // Shakes o (null: nothing); with sound, the refusal sound plays too (as the switches allow).
    static void Play(engine::SceneObject* o, bool withSound = false);
    void Shake();
    bool shaking() const { return _tween && _tween->IsActive(); }

    void Describe(nlohmann::json& out) const override;

private:
    engine::TweenPtr _tween;
    engine::Vector3 _rest;
};

}  // namespace tessaro
