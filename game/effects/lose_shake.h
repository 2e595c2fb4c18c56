#pragma once
// Shakes the object it sits on (the tray) once each time the game is lost: when the tray has
// filled up without a triple. It reads the play state every frame, as the play screen does;
// nothing needs to call it. The shaker (MyShaker) joins the object at the first loss, once the
// screen's layout has settled, so its rest position is where the tray really stands.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/effects/my_shaker.h"

namespace tessaro {

class PlayController;

class LoseShake : public engine::Component {
public:
    engine::Ref<tessaro::PlayController> PlayController;
    MyShaker::Parameters Shake{12, 0.35f, 0.9f};  // a short jolt in layout units

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    bool IsLost() const;

    engine::Ref<MyShaker> _shaker;
    bool _wasLost = false;
    bool _shakePending = false;
};

}  // namespace tessaro
