#pragma once
// Turns the loading overlay's spinner while the overlay is shown, on real time, so it keeps
// turning whatever the game's time scale.
#include "engine/scene/component.h"

namespace tessaro {

class DialogLoadSpinner : public engine::Component {
public:
    // Degrees per second, clockwise.
    float DegreesPerSecond = 270;

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;
};

}  // namespace tessaro
