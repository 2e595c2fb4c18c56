#include "game/effects/flash_efffect.h"

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace tessaro {

void FlashEfffect::StartFlashEffect(engine::Ref<engine::Image> image) {
    if (!image || !BaseImage) return;
    auto* rt = engine::RectTransform::Of(BaseImage->object());
    const float w = rt ? rt->rect().width : 0;  // measured afresh for every sweep
    engine::SceneObject* glint = image->object();
    glint->SetLocalPosition({w + 20, 0, 0});
    // The tween is bound to the glint, so the loop ends with the widget.
    engine::tween::LocalMoveX(glint, -w, time)
        ->SetDelay(timeDelay)
        ->SetEase(engine::Ease::Linear)
        ->SetCosmetic()  // its callback only starts the next sweep
        ->OnComplete([self = engine::Ref<FlashEfffect>(this), image] {
            if (self) self->StartFlashEffect(image);
        });
}

void FlashEfffect::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["BaseImage"] = BaseImage ? nlohmann::json(BaseImage->object()->Path()) : nlohmann::json(nullptr);
    out["Flash"] = Flash ? nlohmann::json(Flash->object()->Path()) : nlohmann::json(nullptr);
    out["time"] = time;
    out["timeDelay"] = timeDelay;
}

}  // namespace tessaro
