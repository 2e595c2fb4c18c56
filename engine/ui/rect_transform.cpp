/*
 * Turns anchors, pivot and sizeDelta into a rectangle and a localPosition. The anchored position
 * is not stored: it is localPosition minus a cached reference point, so that cache must match the
 * moment localPosition was last placed. Setters that change anchors, pivot or offsets first read
 * what they must keep, then change the fields and call Rebase, which refreshes the cache and
 * writes localPosition. Sizes are computed on demand up the chain of parents, so ApplyLayout does
 * not depend on the order in which nodes are visited.
 */
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform* RectTransform::Of(const SceneObject* o) { return o ? o->GetComponent<RectTransform>() : nullptr; }

RectTransform* RectTransform::Ensure(SceneObject* o) {
    if (!o) return nullptr;
    if (auto* rt = Of(o)) return rt;
    return o->AddComponent<RectTransform>();
}

// Takes the reference point early, so a later resize of the parent shows up in ApplyLayout as a
// difference.
void RectTransform::Awake() { Reference(); }

Rect RectTransform::ParentRect() const {
    const SceneObject* p = object() ? object()->parent() : nullptr;
    if (auto* prt = Of(p)) return prt->rect();
    return {};
}

Vector2 RectTransform::ParentSize() const {
    Rect r = ParentRect();
    return {r.width, r.height};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // With anchors 0 and 1 and pivot 0.25 the point lies a quarter of the way across the parent;
    // when the anchors meet, the pivot drops out.
    Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

Vector2 RectTransform::Reference() const {
    const SceneObject* parent = object() ? object()->parent() : nullptr;
    // A new parent can sit at the address of a destroyed one, so the pointer comparison is backed
    // by the Ref, which must still resolve.
    bool parentChanged = parent != referenceParent_ || (parent && !referenceParentRef_);
    if (!referenceValid_ || parentChanged) {
        reference_ = AnchorReference();
        referenceValid_ = true;
        referenceParent_ = parent;
        referenceParentRef_ = Ref<Object>(const_cast<SceneObject*>(parent));
    }
    return reference_;
}

void RectTransform::Rebase(Vector2 anchored) {
    Reference();  // settles the parent bookkeeping
    reference_ = AnchorReference();
    if (!object()) return;
    Vector3 p = object()->localPosition();
    object()->SetLocalPosition({reference_.x + anchored.x, reference_.y + anchored.y, p.z});
}

Vector2 RectTransform::anchoredPosition() const {
    if (!object()) return {};
    return object()->localPosition().xy() - Reference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) { Rebase(p); }

void RectTransform::SetAnchorMin(Vector2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before the fields change, because Reference() may refill its cache here and would then
    // use the new anchors. In a parent spanning -100 to 100, moving both anchors from 0.5 to 0
    // takes the reference from 0 to -100, so an anchored x of 10 moves localPosition.x from 10 to
    // -90.
    Vector2 anchored = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    Rebase(anchored);
}

void RectTransform::SetPivot(Vector2 p) {
    Vector2 anchored = anchoredPosition();
    pivot_ = p;
    Rebase(anchored);
}

void RectTransform::SetSizeDelta(Vector2 s) { sizeDelta_ = s; }

Rect RectTransform::rect() const {
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180, and pivot
    // 0.5 puts the left edge at -90.
    Vector2 size = sizeDelta_ + Mul(anchorMax_ - anchorMin_, ParentSize());
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) { sizeDelta_ = size - Mul(anchorMax_ - anchorMin_, ParentSize()); }

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // With anchored x 10, sizeDelta 100 and pivot 0.5 the offsets are -40 and 60. Setting
    // offsetMin to -60 gives sizeDelta 120 and anchored x 0, so offsetMax stays 60.
    Vector2 keep = offsetMax();
    sizeDelta_ = keep - v;
    Rebase(v + Mul(pivot_, sizeDelta_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 keep = offsetMin();
    sizeDelta_ = v - keep;
    Rebase(keep + Mul(pivot_, sizeDelta_));
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Vector3 local[4] = {
        {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = object() ? object()->TransformPoint(local[i]) : local[i];
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    if (!object()) return false;
    Vector3 local = object()->InverseTransformPoint(world);
    Rect r = rect();
    // A degenerate (zero-scale) node contains nothing.
    Vector2 s = object()->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    return r.Contains(local.xy());
}

void RectTransform::ApplyLayout() {
    if (!object()) return;
    // After a parent change Reference() refills itself here, so both points agree and the node
    // stays where it is.
    Vector2 before = Reference();
    Vector2 now = AnchorReference();
    if (now == before) return;  // nothing moved: leave localPosition bit-for-bit alone
    reference_ = now;
    Vector3 p = object()->localPosition();
    object()->SetLocalPosition({p.x + (now.x - before.x), p.y + (now.y - before.y), p.z});
}

void RectTransform::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Vector2 ap = anchoredPosition();
    Rect r = rect();
    out["anchorMin"] = {anchorMin_.x, anchorMin_.y};
    out["anchorMax"] = {anchorMax_.x, anchorMax_.y};
    out["pivot"] = {pivot_.x, pivot_.y};
    out["anchoredPosition"] = {ap.x, ap.y};
    out["sizeDelta"] = {sizeDelta_.x, sizeDelta_.y};
    out["size"] = {r.width, r.height};
}

SceneObject* RectTransform::CreateNode(std::string name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                      Vector2 anchoredPosition, Vector2 sizeDelta) {
    auto* o = SceneObject::Create(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return o;
}

}  // namespace engine
