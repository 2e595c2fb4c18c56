#pragma once
// A glint that sweeps across a widget again and again, for as long as the widget exists.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace tessaro {

class FlashEfffect : public engine::Component {
public:
    engine::Ref<engine::Image> BaseImage;  // the widget the glint crosses; its width sets the distance
    engine::Ref<engine::Image> Flash;      // the highlight that moves
    float time = 1.5f;
    float timeDelay = 1.5f;

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override { StartFlashEffect(Flash); }

private:
    void StartFlashEffect(engine::Ref<engine::Image> image);
};

}  // namespace tessaro
