/*
 * Moves a content node under drags and wheel input, and lets it glide or spring back between them.
 * Pointer handlers place the content at once, while LateStep, run from Update, applies spring and
 * inertia, measures the drag speed and reports movement through onValueChanged. Both paths measure
 * view and content afresh with MeasureBounds, ask OffsetToFit how far a planned move would leave a
 * gap at an edge, and write through SetContentPosition. velocity_ links them: it is sampled while
 * dragging_ is set and spent once the drag ends.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Slack in layout units, so rounding in the corner transforms is not taken for a gap at an edge.
constexpr float kEpsilon = 0.001f;
constexpr float kStopSpeed = 1;  // layout units per second below which movement stops

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an over-stretched content is drawn past the edge: grows with the pull but never
// beyond one view size, so the further one pulls the stiffer it feels.
float RubberBand(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 200, a pull of 100 shows 200 * (1 - 1 / 1.275), about 43, and a pull of 400
    // only about 105.
    float shown = viewSize * (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1));
    return overStretch < 0 ? -shown : shown;
}

// A critically damped spring towards target that reaches it in about smoothTime seconds.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    if ((target - current > 0) == (next > target)) {  // never overshoot the rest position
        next = target;
        speed = 0;
    }
    return next;
}

}  // namespace

RectTransform* ScrollRect::content() const { return content_.get(); }
void ScrollRect::SetContent(RectTransform* c) { content_ = Ref<RectTransform>(c); }
RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return RectTransform::Of(object());
}
void ScrollRect::SetViewport(RectTransform* v) { viewport_ = Ref<RectTransform>(v); }

// The content's anchored position moves in this space, so distances measured here can be added to
// it without conversion.
RectTransform* ScrollRect::Space() const {
    RectTransform* c = content();
    if (c && c->object()->parent())
        if (auto* p = RectTransform::Of(c->object()->parent())) return p;
    return viewport();
}

bool ScrollRect::MeasureBounds(Bounds& view, Bounds& contentBounds) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    RectTransform* space = Space();
    if (!c || !v || !space) return false;
    auto measure = [&](const RectTransform& rt) {
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        // The node may be rotated or scaled against the space, so the box is taken around all four
        // corners.
        for (auto& w : corners) {
            Vector2 p = space->object()->InverseTransformPoint(w).xy();
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
        return b;
    };
    view = measure(*v);
    contentBounds = measure(*c);
    // A content smaller than the view behaves as if it filled the view, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 300, a content of 200 and pivot 1, extra is 100: min drops by 100 and max
        // stays, so a short list rests against the top. It also means that, rounding aside, a
        // content cannot leave gaps at both edges at once.
        float extra = Axis(view.size(), axis) - Axis(contentBounds.size(), axis);
        if (extra > 0) {
            float pivot = Axis(c->pivot(), axis);
            Axis(contentBounds.min, axis) -= extra * pivot;
            Axis(contentBounds.max, axis) += extra * (1 - pivot);
        }
    }
    return true;
}

// The correction that brings the content, moved by delta, back inside the view's edges.
Vector2 ScrollRect::OffsetToFit(const Bounds& view, const Bounds& c, Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    const bool enabledAxis[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxis[axis]) continue;
        float lo = Axis(c.min, axis) + Axis(delta, axis);
        float hi = Axis(c.max, axis) + Axis(delta, axis);
        float gapLow = Axis(view.min, axis) - lo;   // < 0: content starts after the view's start
        float gapHigh = Axis(view.max, axis) - hi;  // > 0: content ends before the view's end
        // With a view of 0 to 300 and a content of -50 to 350, a delta of 80 puts the start at 30,
        // so the offset is -30.
        if (gapLow < -kEpsilon) Axis(offset, axis) = gapLow;
        else if (gapHigh > kEpsilon) Axis(offset, axis) = gapHigh;
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const {
    RectTransform* c = content();
    return c ? c->anchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // A disabled axis keeps its present value here, whatever drag, wheel or inertia asked for. The
    // normalized setters write to the content directly and so move a disabled axis too.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds view, c;
    if (!MeasureBounds(view, c)) return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Axis(c.size(), axis) - Axis(view.size(), axis);
        // With nothing hidden the ratio would divide by about zero, so the answer is just 0 or 1.
        // Otherwise a view starting at 0 over a content starting at -50 with 100 hidden gives 0.5.
        if (hidden <= kEpsilon) Axis(out, axis) = Axis(view.min, axis) > Axis(c.min, axis) + kEpsilon ? 1.f : 0.f;
        else Axis(out, axis) = (Axis(view.min, axis) - Axis(c.min, axis)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    Bounds view, c;
    RectTransform* rt = content();
    if (!rt || !MeasureBounds(view, c)) return;
    float hidden = c.size().x - view.size().x;
    // The value is not limited to 0..1: one outside it places the content past an edge, and on an
    // enabled axis LateStep then brings it back unless movement is unrestricted.
    float delta = (view.min.x - x * hidden) - c.min.x;
    Vector2 pos = rt->anchoredPosition();
    rt->SetAnchoredPosition({pos.x + delta, pos.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    Bounds view, c;
    RectTransform* rt = content();
    if (!rt || !MeasureBounds(view, c)) return;
    float hidden = c.size().y - view.size().y;
    float delta = (view.min.y - y * hidden) - c.min.y;
    Vector2 pos = rt->anchoredPosition();
    rt->SetAnchoredPosition({pos.x, pos.y + delta});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    RectTransform* space = Space();
    // dragging_ is set only after the pointer has been mapped, so OnDrag never works from a
    // missing start point.
    if (!space || !ScreenPointToLocal(space->object(), e.position, pointerStartLocal_)) return;
    contentStartPosition_ = ContentPosition();
    dragging_ = true;
}

bool ScrollRect::ComputeDrag(const PointerEventData& e, Vector2& delta, Vector2& target) {
    RectTransform* space = Space();
    Vector2 local;
    if (!content() || !space || !ScreenPointToLocal(space->object(), e.position, local)) return false;
    delta = local - pointerStartLocal_;
    // Measured from the start of the drag, not from the last event, so distance lost to clamping
    // or the rubber band does not add up.
    target = contentStartPosition_ + delta;
    return true;
}

void ScrollRect::DragContentTo(Vector2 target) {
    Bounds view, c;
    if (!MeasureBounds(view, c)) return;
    // The bounds describe the content where it is now, so the fit needs the remaining distance and
    // not the target itself.
    Vector2 offset = OffsetToFit(view, c, target - ContentPosition());
    target = target + offset;
    if (movementType == MovementType::Elastic) {
        // Give back part of the clamped distance, the more reluctantly the further it goes.
        if (offset.x != 0) target.x -= RubberBand(offset.x, view.size().x);
        // A target 100 past the edge of a view of 200 has offset -100. Adding it lands on the
        // edge, and taking away the band's -43 leaves the content 43 past it.
        if (offset.y != 0) target.y -= RubberBand(offset.y, view.size().y);
    }
    SetContentPosition(target);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    Vector2 delta, target;
    if (!ComputeDrag(e, delta, target)) return;
    DragContentTo(target);
}

// velocity_ is left alone, so the speed gathered during the drag carries on as a glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    Vector2 d = e.scrollDelta;
    d.y = -d.y;  // wheel up shows what lies above
    // A view with one axis takes whichever wheel component is larger, so a sideways wheel still
    // scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vector2 pos = ContentPosition() + d * scrollSensitivity;
    // Elastic movement may pass the edge here; LateStep springs it back.
    if (movementType == MovementType::Clamped) {
        Bounds view, c;
        if (MeasureBounds(view, c)) pos = pos + OffsetToFit(view, c, pos - ContentPosition());
    }
    SetContentPosition(pos);
}

// Without this the first step could report the starting position as a change.
void ScrollRect::Start() { prevContentPosition_ = ContentPosition(); }

void ScrollRect::Update() { LateStep(Time::unscaledDeltaTime()); }

void ScrollRect::LateStep(float dt) {
    // A zero dt would divide by zero in the speed measurement below.
    if (!content() || dt <= 0) return;
    Bounds view, c;
    if (!MeasureBounds(view, c)) return;
    Vector2 offset = OffsetToFit(view, c, {});
    Vector2 pos = ContentPosition();
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity_, axis);
            float& p = Axis(pos, axis);
            // The spring takes over the glide's speed, so content running past an edge slows and
            // returns without a jerk.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                p = SpringTowards(p, p + Axis(offset, axis), speed, elasticity, dt);
                if (std::abs(speed) < kStopSpeed) speed = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135.
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < kStopSpeed) speed = 0;
                p += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Must come before the write below, since view and c still describe the old position.
        if (movementType == MovementType::Clamped) pos = pos + OffsetToFit(view, c, pos - ContentPosition());
        SetContentPosition(pos);
    }
    Vector2 now = ContentPosition();
    if (dragging_ && inertia) {
        Vector2 measured = (now - prevContentPosition_) / dt;
        // Blends the measured speed in over about a tenth of a second: a frame of 0.02 closes a
        // fifth of the gap. Holding the pointer still fades the speed, so a release after a pause
        // does not fling the content.
        float t = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (measured - velocity_) * t;
    }
    // Drags, wheel steps and setter calls since the last step are gathered into one signal.
    if (now != prevContentPosition_) {
        prevContentPosition_ = now;
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Vector2 n = normalizedPosition();
    out["horizontal"] = horizontal;
    out["vertical"] = vertical;
    out["movementType"] = movementType == MovementType::Elastic   ? "elastic"
                          : movementType == MovementType::Clamped ? "clamped"
                                                                  : "unrestricted";
    out["normalizedPosition"] = {n.x, n.y};
    out["velocity"] = {velocity_.x, velocity_.y};
    out["dragging"] = dragging_;
}

}  // namespace engine
