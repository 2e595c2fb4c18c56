#pragma once
// The opening shared by the win and lose panels: the backdrop fades in on real time while the
// content scales up from nothing on game time.
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace tessaro {

void OpenResultPanel(engine::Image* backgroundBlur, engine::Color blurColor, engine::SceneObject* group,
                     float duration);

}  // namespace tessaro
