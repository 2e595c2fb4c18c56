#pragma once
// A dialog whose content slides down from above into place (game time) while its backdrop
// fades in. ButtonNext is wired by whoever lays the dialog out.
#include "engine/core/ref.h"
#include "game/ui/popup.h"

namespace engine {
class Button;
}

namespace tessaro {

class DialogWin : public Popup {
public:
    engine::Ref<engine::Button> ButtonNext;

    // Layout units above its resting place that the content starts from, and the slide's time.
    static constexpr float SLIDE_FROM_Y = 1440;
    static constexpr float SLIDE_TIME = 0.3f;

    void Show() override;
    void TweenGroup(float delayTime) override;

    void Describe(nlohmann::json& out) const override;

protected:
    void OnShowComplete() override;
};

}  // namespace tessaro
