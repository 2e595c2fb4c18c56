/*
 * Fits a root canvas's node to the screen and converts between pixels, layout units and world
 * units. Both Refit methods go through FitNode, which centres the node at the origin and sizes it
 * by the scale factor. ScreenToWorld and WorldToScreen rely on that placement, so a change to one
 * of the three must be carried into the others.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr float kWorldPerLayout = 0.01f;

Vector2 ScreenSize() {
    const ScreenState& s = Engine::Current().screen();
    return {float(s.width), float(s.height)};
}

void FitNode(SceneObject* node, float scaleFactor) {
    // A canvas inside another canvas's tree is laid out like any node of the outer one.
    if (!node || (node->parent() && Canvas::RootOf(node->parent()))) return;
    Vector2 parentScale = node->parent() ? node->parent()->lossyScale() : Vector2{1, 1};
    // Dividing by the parent's scale cancels it: under a parent scaled by 2 the local scale is
    // 0.005, which is 0.01 in the world. A zero parent scale cannot be cancelled and is passed
    // over.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    node->SetLocalScale({safeDiv(kWorldPerLayout, parentScale.x), safeDiv(kWorldPerLayout, parentScale.y),
                         kWorldPerLayout});
    float parentRot = node->parent() ? node->parent()->worldRotationZ() : 0;
    Vector3 e = node->localEulerAngles();
    node->SetLocalEulerAngles({e.x, e.y, -parentRot});
    node->SetPosition({0, 0, 0});
    RectTransform* rt = RectTransform::Ensure(node);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    Vector2 screen = ScreenSize();
    // A screen 1920 pixels wide at factor 1.5 is 1280 layout units wide.
    rt->SetSizeDelta(screen / (scaleFactor > 0 ? scaleFactor : 1));
}

}  // namespace

float Canvas::scaleFactor() const {
    if (auto* s = GetComponent<CanvasScaler>()) return s->scaleFactor();
    return 1;
}

void Canvas::Refit() { FitNode(object(), scaleFactor()); }

Canvas* Canvas::RootOf(const SceneObject* o) {
    Canvas* found = nullptr;
    // The climb goes on past the first canvas found, so the outermost one wins; o itself counts
    // too.
    for (; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["sortingOrder"] = sortingOrder_;
    out["scaleFactor"] = scaleFactor();
}

// The comparison is false for NaN as well, which therefore becomes 0.
void CanvasScaler::SetMatchWidthOrHeight(float m) { match_ = m >= 0 ? std::min(m, 1.0f) : 0.0f; }

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    // A blend in log space, so that matching "half width, half height" treats doubling and
    // halving alike.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
        return 1;
    float logW = std::log(screenWidth / referenceResolution_.x);
    float logH = std::log(screenHeight / referenceResolution_.y);
    // Match 0 follows the width alone, 1 the height alone. At 0.5, twice the reference width and
    // half its height cancel out to 1, where a plain average would give 1.25.
    return std::exp(Lerp(logW, logH, match_));
}

float CanvasScaler::scaleFactor() const {
    Vector2 s = ScreenSize();
    return ScaleFactorFor(s.x, s.y);
}

void CanvasScaler::Refit() { FitNode(object(), scaleFactor()); }

void CanvasScaler::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["referenceResolution"] = {referenceResolution_.x, referenceResolution_.y};
    out["matchWidthOrHeight"] = match_;
    out["scaleFactor"] = scaleFactor();
}

Vector2 ScreenToWorld(Vector2 px, float scaleFactor) {
    Vector2 s = ScreenSize();
    if (scaleFactor <= 0) scaleFactor = 1;
    float k = kWorldPerLayout / scaleFactor;  // pixels -> layout units -> world units
    // Pixels count down from the top, world y goes up, hence the flipped y. On a 1920x1080 screen
    // at factor 1, pixel (1060, 440) becomes (1, 1).
    return {(px.x - s.x / 2) * k, (s.y / 2 - px.y) * k};
}

Vector2 WorldToScreen(Vector3 world, float scaleFactor) {
    Vector2 s = ScreenSize();
    float k = scaleFactor / kWorldPerLayout;  // world units -> layout units -> pixels
    return {s.x / 2 + world.x * k, s.y / 2 - world.y * k};
}

bool NodeScreenCenter(const SceneObject* node, Vector2& px) {
    Canvas* canvas = Canvas::RootOf(node);
    auto* rt = RectTransform::Of(node);
    if (!canvas || !rt) return false;
    Rect r = rt->rect();
    // The rect is in the node's own space, so its centre goes through the node's transform before
    // the projection to pixels.
    px = WorldToScreen(node->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}), canvas->scaleFactor());
    return true;
}

bool ScreenPointToLocal(const SceneObject* node, Vector2 screenPixel, Vector2& local) {
    Canvas* canvas = Canvas::RootOf(node);
    if (!canvas) return false;
    Vector2 s = node->lossyScale();
    // A scale of zero has no inverse; local is left unwritten, as it is without a canvas.
    if (s.x == 0 || s.y == 0) return false;
    Vector2 w = ScreenToWorld(screenPixel, canvas->scaleFactor());
    local = node->InverseTransformPoint({w.x, w.y, 0}).xy();
    return true;
}

}  // namespace engine
