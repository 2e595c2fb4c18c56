/*
 * Animates the tutorial hand by swapping two sprites on one image from an endless sequence, which
 * each start, reset and destroy kills before anything else can rely on the hand being still.
 */
#include "game/board/hand.h"

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "game/core/field_table.h"

namespace tessaro {

void Hand::ResetHand() {
    engine::tween::Kill(object());
    if (sequence) sequence->Kill();
    sequence.reset();
    Show(SpNormal);
}

void Hand::StartClick() {
    if (sequence) sequence->Kill();
    engine::tween::Kill(object());
    engine::Ref<Hand> self(this);
    sequence = engine::tween::NewSequence();
    sequence->AppendCallback([self] { if (self) self->Show(self->SpClick); });
    sequence->AppendInterval(PRESS_TIME);
    sequence->AppendCallback([self] { if (self) self->Show(self->SpNormal); });
    sequence->AppendInterval(REST_TIME);
    sequence->SetTarget(object());
    // Repeats without end; one round lasts 0.18 + 0.4 = 0.58 s, so only a kill stops it.
    sequence->SetLoops(-1);
}

void Hand::OnDestroy() {
    if (sequence) sequence->Kill();
    sequence.reset();
}

void Hand::Show(const engine::Sprite& sprite) {
    if (ImageHand) ImageHand->SetSprite(sprite);
}

const fields::FieldTable<Hand>& Hand::Fields() {
    static const auto table = fields::FieldTable<Hand>()
        .Widget("ImageHand", &Hand::ImageHand, "");
    return table;
}

void Hand::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    // SpClick is tested first so that an unset click sprite never counts as a match with an image
    // that has none.
    out["pressing"] = ImageHand && SpClick && ImageHand->sprite() == SpClick;
    out["looping"] = sequence && sequence->IsActive();
}

}  // namespace tessaro
