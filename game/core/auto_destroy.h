#pragma once
// Removes its own object a fixed time (game time) after the object was last enabled.
#include "engine/scene/component.h"

namespace tessaro {

class AutoDestroy : public engine::Component {
public:
    float DestructionTime = 2;

    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override { _timeLife = 0; }
    void Update() override;

private:
    float _timeLife = 0;
};

}  // namespace tessaro
