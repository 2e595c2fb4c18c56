#pragma once
// Tweens of UI values. Each is bound to the component it animates: tween::Kill(graphic) stops it,
// and it ends silently once the component is gone. Start values are read when the tween starts
// (after its delay), like every tween.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class Image;
class CanvasGroup;
class RectTransform;

namespace tween {

TweenPtr Fade(Graphic* g, float alpha, float duration);
TweenPtr Fade(CanvasGroup* group, float alpha, float duration);
TweenPtr ColorTo(Graphic* g, Color to, float duration);
TweenPtr FillAmount(Image* image, float to, float duration);
TweenPtr AnchorPos(RectTransform* rt, Vector2 to, float duration);
TweenPtr AnchorPosX(RectTransform* rt, float to, float duration);
TweenPtr AnchorPosY(RectTransform* rt, float to, float duration);

}  // namespace tween
}  // namespace engine
