#pragma once
// The tutorial's pointing hand: taps over and over on the tile to pick next.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class Hand : public engine::Component {
public:
    static constexpr float PRESS_TIME = 0.18f;
    static constexpr float REST_TIME = 0.4f;

    engine::Ref<engine::Image> ImageHand;
    engine::Sprite SpNormal;
    engine::Sprite SpClick;
    engine::SequencePtr sequence;  // the looping press, or none

    // Stops the hand where it is and shows it at rest.
    void ResetHand();
    // Starts the press loop: pressed for 0.18 s, at rest for 0.4 s, forever.
    void StartClick();

    // Its image, on its own node.
    static const fields::FieldTable<Hand>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    void Show(const engine::Sprite& sprite);
};

}  // namespace tessaro
