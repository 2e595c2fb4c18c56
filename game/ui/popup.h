#pragma once
// The base of every dialog: jumps to the front, fades its dimmed backdrop in and scales its
// content up from 70 % with a slight overshoot, on real time. Closing is immediate.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "game/core/base_controller.h"

namespace engine {
class Image;
}

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class Popup : public BaseController {
public:
    // The dialog's content, the node that scales in; may be kept inactive in the template
    // (it is activated when its animation begins).
    engine::Ref<engine::SceneObject> Group;
    // A full-screen dimmed backdrop behind Group.
    engine::Ref<engine::Image> BackgroundBlur;

    // Scale Group starts its opening from.
    static constexpr float GROUP_START_SCALE = 0.7f;

    virtual void Show();
    virtual void TweenGroup(float delayTime);
    // Deactivates the dialog at once; running tweens go on.
    virtual void Hide();
    void TweenBlurBkg();

    // Its fields and their nodes below its own node.
    static const fields::FieldTable<Popup>& Fields();
    void Describe(nlohmann::json& out) const override;

    Popup();

protected:
    // The creation step: remembers the backdrop's colour as laid out.
    void Awake() override;
    virtual void ShowEffect();
    // Right after the opening animation has been started.
    virtual void OnLoadComplete() {}
    // When the backdrop has finished fading in.
    virtual void OnShowComplete() {}

    engine::Color _blurColor{};
    float _timeOpen;
    float _timeClose;  // closing does not animate

private:
    engine::Routine OpenAtEndOfFrame();
};

}  // namespace tessaro
