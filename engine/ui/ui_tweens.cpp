/*
 * Builds tweens that take one UI value from its current state to a target. Single numbers and
 * positions go through the generic Float and Vector tweens as a getter, a setter and an end value,
 * while a colour has its own Tween subclass. The lambdas and ColorTween hold raw component
 * pointers, so they depend on the tween being bound to that component.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/runtime/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {
namespace {

// All four channels move together, from the colour found at the start.
class ColorTween final : public Tween {
public:
    ColorTween(Graphic* g, Color to, float duration) : Tween(duration), g_(g), to_(to) {}

protected:
    void Begin() override { from_ = g_->color(); }
    void Apply(float e) override {
        g_->SetColor({Lerp(from_.r, to_.r, e), Lerp(from_.g, to_.g, e), Lerp(from_.b, to_.b, e),
                      Lerp(from_.a, to_.a, e)});
    }

private:
    Graphic* g_;  // alive whenever Begin/Apply run: the tween is bound to it
    Color to_, from_;
};

}  // namespace

TweenPtr Fade(Graphic* g, float alpha, float duration) {
    return Float(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

TweenPtr Fade(CanvasGroup* group, float alpha, float duration) {
    return Float(group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                 duration);
}

TweenPtr ColorTo(Graphic* g, Color to, float duration) {
    auto t = std::make_shared<ColorTween>(g, to, duration);
    // Binding and registration are done by hand here because Float is not used; without the
    // target, nothing would tie the tween to the life of g_.
    t->SetTarget(g);
    Engine::Current().tweens().Add(t);
    return t;
}

TweenPtr FillAmount(Image* image, float to, float duration) {
    return Float(image, [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); }, to,
                 duration);
}

TweenPtr AnchorPos(RectTransform* rt, Vector2 to, float duration) {
    return Vector(
        rt, [rt] { return Vector3(rt->anchoredPosition()); }, [rt](Vector3 p) { rt->SetAnchoredPosition(p.xy()); },
        Vector3(to), duration);
}

TweenPtr AnchorPosX(RectTransform* rt, float to, float duration) {
    return Float(
        rt, [rt] { return rt->anchoredPosition().x; },
        [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, to, duration);
}

TweenPtr AnchorPosY(RectTransform* rt, float to, float duration) {
    return Float(
        rt, [rt] { return rt->anchoredPosition().y; },
        [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, to, duration);
}

}  // namespace engine::tween
