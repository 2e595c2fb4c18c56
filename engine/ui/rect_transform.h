#pragma once
// Rectangle layout of a UI node, in layout units, relative to its parent's rectangle.
// The object's localPosition stays the one truth that tweens move; the anchored position is the
// offset of the pivot from the anchor reference point, kept when the parent's rectangle changes.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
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

    // The four corners in world space (lower-left, upper-left, upper-right, lower-right).
    void GetWorldCorners(Vector3 out[4]) const;
    // Recomputes localPosition from the anchored position against the parent's current rect
    // (after the parent's size changed, e.g. a screen resize). The UI does it before drawing.
    void ApplyLayout();

    // The RectTransform of an object, null when it has none.
    static RectTransform* Of(const SceneObject* o);

    void Describe(nlohmann::json& out) const override;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;  // in the parent's local space

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
