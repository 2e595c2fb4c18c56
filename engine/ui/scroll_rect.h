#pragma once
// A scroll view: a content node moved inside a clipping viewport by drags, with elastic, clamped
// or unrestricted movement and inertia. Elasticity 0.1, deceleration rate 0.135, scroll
// sensitivity 1 by default. Movement is stepped once per frame on real (unscaled) time.
//
// The content moves by its anchored position; bounds are measured in the content's parent's
// space (normally the viewport itself). The viewport clips drawing and pointer hits.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/events.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    RectTransform* content() const;
    void SetContent(RectTransform* c);
    RectTransform* viewport() const;  // the node that clips; this node when unset
    void SetViewport(RectTransform* v);

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    // 0..1 along each axis (0 = left/bottom).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    bool dragging() const { return dragging_; }

    Signal<Vector2> onValueChanged;  // the normalized position

    // Overridable so a nested view can pass some drags on to an outer one.
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Describe(nlohmann::json& out) const override;

    // Elastic return and inertia for one frame of dt seconds (Update calls it with the real delta).
    void LateStep(float unscaledDelta);

protected:
    void Start() override;
    void Update() override;

    // The standard drag computation, for views that decide per drag what to do: the pointer's
    // offset from where the drag began (content-parent space) and the content position it asks
    // for. False when the pointer cannot be mapped.
    bool ComputeDrag(const PointerEventData& e, Vector2& delta, Vector2& target);
    // The standard move to a drag target: clamped in Clamped mode, rubber-banded in Elastic mode.
    void DragContentTo(Vector2 target);

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* Space() const;  // the content's parent's RectTransform (or the viewport)
    bool MeasureBounds(Bounds& view, Bounds& content) const;
    Vector2 OffsetToFit(const Bounds& view, const Bounds& content, Vector2 delta) const;
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 p);

    Ref<RectTransform> content_, viewport_;
    Vector2 velocity_{};
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    Vector2 prevContentPosition_{};
    bool dragging_ = false;
};

}  // namespace engine
