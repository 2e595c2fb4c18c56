/*
 * Runs a dialog's opening in two stages. Show brings it to the front in its starting pose, and a
 * coroutine starts the fade and the scaling at the end of that frame. OnLoadComplete follows at
 * once, while OnShowComplete waits for the fade to finish.
 */
#include "game/ui/popup.h"

#include <nlohmann/json.hpp>

#include "engine/resources/picture_requests.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/core/describe_fields.h"
#include "game/core/field_table.h"

namespace tessaro {

Popup::Popup() : _timeOpen(0.2f), _timeClose(0.2f) {}

void Popup::Awake() {
    if (BackgroundBlur) _blurColor = BackgroundBlur->color();
}

void Popup::Show() {
    object()->SetAsLastSibling();
    object()->SetActive(true);
    // The tweens begin only at the end of the frame, so without this pose the dialog would stand
    // as it was last left until then. The colour comes from _blurColor, whose alpha is also the
    // fade's target.
    if (BackgroundBlur) BackgroundBlur->SetColor({_blurColor.r, _blurColor.g, _blurColor.b, 0});
    if (Group) Group->SetLocalScale(engine::Vector3::one() * GROUP_START_SCALE);
    StartCoroutine(OpenAtEndOfFrame());
}

engine::Routine Popup::OpenAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    ShowEffect();
    OnLoadComplete();
}

void Popup::ShowEffect() {
    TweenBlurBkg();
    TweenGroup(0);
}

void Popup::TweenBlurBkg() {
    engine::Image* backdrop = BackgroundBlur.get();
    // With no backdrop there is no fade, so OnShowComplete is not called.
    if (!backdrop) return;
    // Hide leaves tweens running, so a quick reopening could otherwise have two of them driving
    // one alpha.
    engine::tween::Kill(backdrop);
    engine::Ref<engine::Image> image(backdrop);
    engine::Ref<Popup> self(this);
    engine::tween::Float(
        backdrop, [image] { return image ? image->alpha() : 0.0f; },
        [image](float a) {
            if (image) image->SetAlpha(a);
        },
        _blurColor.a, _timeOpen)
        ->SetRealTime()
        ->OnComplete([self] {
            if (self) self->OnShowComplete();
        });
}

// With a delay of 0 the scaling takes the same _timeOpen as the fade. With a longer delay
// OnShowComplete comes before the content is at full size, as it follows the backdrop alone.
void Popup::TweenGroup(float delayTime) {
    engine::SceneObject* group = Group.get();
    if (!group) return;
    engine::tween::Kill(group);
    group->SetLocalScale(engine::Vector3::one() * GROUP_START_SCALE);
    engine::Ref<engine::SceneObject> node(group);
    engine::tween::Scale(group, engine::Vector3::one(), _timeOpen)
        ->SetEase(engine::Ease::OutBack)
        ->SetRealTime()
        ->SetDelay(delayTime)
        ->OnStart([node] {
            if (node) node->SetActive(true);
        });
}

void Popup::Hide() {
    object()->SetActive(false);
    engine::PictureRequests::ReleaseUnused();  // its art (and its effects') goes once nothing draws it
}

const fields::FieldTable<Popup>& Popup::Fields() {
    static const auto table = fields::FieldTable<Popup>()
        .Node("Group", &Popup::Group, "Group")
        .Widget("BackgroundBlur", &Popup::BackgroundBlur, "BackgroundBlur");
    return table;
}

void Popup::Describe(nlohmann::json& out) const {
    BaseController::Describe(out);
    Fields().Describe(*this, out);
    out["_blurColor"] = {_blurColor.r, _blurColor.g, _blurColor.b, _blurColor.a};
    out["_timeOpen"] = _timeOpen;
    out["_timeClose"] = _timeClose;
    out["shown"] = object() && object()->activeSelf();
}

}  // namespace tessaro
