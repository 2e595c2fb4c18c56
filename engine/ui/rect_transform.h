#pragma once
// Rectangle layout of a UI node, in layout units, relative to its parent's rectangle.
// The object's localPosition stays the one truth that tweens move; the anchored position is the
// offset of the pivot from the anchor reference point (the point between the anchors chosen by
// the pivot, in the parent's rect), and it is what is kept when the parent's rectangle changes:
// ApplyLayout shifts localPosition by the amount the reference point moved.
//
// A node under a parent without a RectTransform (or a root object) sees a parent rect of size
// zero centred on the parent's origin. After SetParent the localPosition is kept (and the
// anchored position re-derived from it); set the anchored position again for anchor placement.
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    // Changing anchors or pivot keeps the anchored position and sizeDelta.
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 p);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Size minus the anchors' span of the parent (the plain size when the anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    // The node's own rectangle, relative to its pivot (x, y = lower-left corner).
    Rect rect() const;
    Vector2 size() const { return {rect().width, rect().height}; }
    // Sets the size keeping the anchors (adjusts sizeDelta).
    void SetSize(Vector2 size);
    // Edges relative to the anchors: offsetMin = lower-left corner minus the lower-left anchor
    // point, offsetMax = upper-right corner minus the upper-right anchor point.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The four corners in world space (lower-left, upper-left, upper-right, lower-right).
    void GetWorldCorners(Vector3 out[4]) const;
    // True when a world point lies inside the rect (rotation and scale honoured).
    bool ContainsWorldPoint(Vector3 world) const;
    // Recomputes localPosition from the anchored position against the parent's current rect
    // (after the parent's size changed, e.g. a screen resize). The UI does it before drawing.
    void ApplyLayout();

    // The RectTransform of an object, null when it has none.
    static RectTransform* Of(const SceneObject* o);
    // The object's RectTransform, added when missing.
    static RectTransform* Ensure(SceneObject* o);
    // A new UI node under parent with its rect set, for screens built in code.
    static SceneObject* CreateNode(std::string name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 anchoredPosition, Vector2 sizeDelta);

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    Vector2 ParentSize() const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;  // in the parent's local space
    // The reference point localPosition is measured from, refreshed on parent change.
    Vector2 Reference() const;
    void Rebase(Vector2 anchored);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // The reference point used when localPosition was last placed, and the parent it belonged to.
    mutable Vector2 reference_{};
    mutable bool referenceValid_ = false;
    mutable const SceneObject* referenceParent_ = nullptr;
    mutable Ref<Object> referenceParentRef_;
};

}  // namespace engine
