/*
 * Resets a result panel's backdrop and content to their hidden state and starts the two tweens
 * that reveal them. Either pointer may be null, and that half is then skipped.
 */
#include "game/ui/win_lose_opening.h"

#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace tessaro {

// blurColor carries the final alpha because the image's own is overwritten with 0 here.
void OpenResultPanel(engine::Image* backgroundBlur, engine::Color blurColor, engine::SceneObject* group,
                     float duration) {
    if (backgroundBlur) {
        backgroundBlur->SetColor({blurColor.r, blurColor.g, blurColor.b, 0});
        engine::tween::Kill(backgroundBlur);
        engine::Ref<engine::Image> blur(backgroundBlur);
        engine::tween::Float(backgroundBlur, [blur] { return blur ? blur->alpha() : 0.0f; },
                             [blur](float a) { if (blur) blur->SetAlpha(a); }, blurColor.a, duration)
            ->SetRealTime(true);
    }
    if (group) {
        // Ends an earlier opening's tween first, so it cannot keep writing the scale that is reset
        // next.
        engine::tween::Kill(group);
        group->SetLocalScale({0, 0, 0});
        engine::tween::Scale(group, engine::Vector3{1, 1, 1}, duration);
    }
}

}  // namespace tessaro
