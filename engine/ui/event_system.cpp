/*
 * Turns queued pointer input into handler calls on UI components. Process takes inputs in order; a
 * press raycasts once and fixes the press, click and drag targets, and later moves and the release
 * go to those targets wherever the pointer is by then. The targets are kept as Refs and fetched
 * again after handlers have run, because a handler may destroy objects. Without a press in
 * progress, moves and releases do nothing, while scrolling works independently of any press.
 */
#include "engine/ui/event_system.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Pairs the interface pointer with a Ref to its component, since the interface pointer alone
// cannot tell whether the component still exists.
template <class H>
struct Handler {
    Ref<Component> life;
    H* handler;
};

// The active, enabled components on o that handle H.
template <class H>
std::vector<Handler<H>> HandlersOn(const SceneObject* o) {
    // The handler interfaces are unrelated to Component, so each component is asked by a
    // dynamic_cast across its bases.
    std::vector<Handler<H>> out;
    if (!o || !o->activeInHierarchy()) return out;
    for (Component* c : o->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c)) out.push_back({Ref<Component>(c), h});
    return out;
}

// The nearest object at or above o with a handler for H.
template <class H>
SceneObject* HandlerAbove(SceneObject* o) {
    for (; o; o = o->parent())
        if (!HandlersOn<H>(o).empty()) return o;
    return nullptr;
}

// Calls every handler for H on o; a handler destroyed or disabled by an earlier one is skipped.
template <class H, class F>
void Send(SceneObject* o, F&& call) {
    // The list is taken once before the first call, so a handler added during dispatch does not
    // hear this event.
    for (auto& h : HandlersOn<H>(o))
        if (h.life && h.life->isActiveAndEnabled()) call(*h.handler);
}

// The clip test is in screen pixels, but the shape test is in world units on the z = 0 plane. It
// uses the node's full rect, so the empty margins of an image with preserveAspect are hit too.
bool Hits(const DrawItem& item, Vector2 px) {
    if (!item.graphic->raycastTarget() || !item.blocksRaycasts) return false;
    if (item.clipped && !item.clip.Contains(px)) return false;
    auto* rt = RectTransform::Of(item.node);
    if (!rt) return false;
    Vector2 w = ScreenToWorld(px, item.scaleFactor);
    return rt->ContainsWorldPoint({w.x, w.y, 0});
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

void EventSystem::QueuePointerDown(Vector2 p, int id) { queue_.push_back({Kind::Down, p, id, {}}); }
void EventSystem::QueuePointerMove(Vector2 p, int id) { queue_.push_back({Kind::Move, p, id, {}}); }
void EventSystem::QueuePointerUp(Vector2 p, int id) { queue_.push_back({Kind::Up, p, id, {}}); }
void EventSystem::QueueScroll(Vector2 p, Vector2 wheel) { queue_.push_back({Kind::Scroll, p, 0, wheel}); }

void EventSystem::Process() {
    // Handlers may queue more input; it is handled in this same pass, in order.
    while (!queue_.empty()) {
        // Copied out and popped first, because handlers may push to the queue while this input is
        // being handled.
        Input in = queue_.front();
        queue_.pop_front();
        switch (in.kind) {
            case Kind::Down: Down(in); break;
            case Kind::Move: Move(in); break;
            case Kind::Up: Up(in); break;
            case Kind::Scroll: Scroll(in); break;
        }
    }
}

SceneObject* EventSystem::Raycast(Vector2 px) const {
    std::vector<DrawItem> items = CollectDrawables(world_);
    // Items come bottom first, so the reverse walk meets the topmost one first.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Hits(*it, px)) return it->node;
    return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 px) const {
    std::vector<Graphic*> out;
    std::vector<DrawItem> items = CollectDrawables(world_);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Hits(*it, px)) out.push_back(it->graphic);
    return out;
}

// The event's object pointers are only trusted through the handles kept between frames.
void EventSystem::Refresh(PointerEventData& e) const {
    e.pointerEnter = enterTarget_.get();
    e.pointerPress = pressTarget_.get();
    e.pointerDrag = dragTarget_.get();
    // Cleared before each dispatch so one event's Use() does not carry over to the next.
    e.used = false;
}

void EventSystem::Down(const Input& in) {
    if (pressed_) {
        if (in.pointerId != pressed_->pointerId) return;  // one pointer at a time
        CancelPointer();  // its release was lost (e.g. while the window had no focus)
    }
    PointerEventData e;
    e.pointerId = in.pointerId;
    e.position = e.pressPosition = in.position;
    e.eligibleForClick = true;
    SceneObject* hit = Raycast(in.position);
    enterTarget_ = Ref<SceneObject>(hit);

    SceneObject* press = HandlerAbove<IPointerDownHandler>(hit);
    SceneObject* click = HandlerAbove<IPointerClickHandler>(hit);
    SceneObject* drag = HandlerAbove<IDragHandler>(hit);
    // Without a down handler the click object stands in as the pressed one: it gets no
    // OnPointerDown, but it is reported as pointerPress and its up handlers are called.
    pressTarget_ = Ref<SceneObject>(press ? press : click);
    clickTarget_ = Ref<SceneObject>(click);
    dragTarget_ = Ref<SceneObject>(drag);
    lastPressed_ = Ref<SceneObject>(press ? press : (click ? click : hit));
    pressed_ = e;

    Refresh(*pressed_);
    if (press) Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(*pressed_); });
    if (drag) {
        Refresh(*pressed_);
        Send<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(*pressed_); });
    }
}

void EventSystem::Move(const Input& in) {
    if (!pressed_ || in.pointerId != pressed_->pointerId) return;
    PointerEventData& e = *pressed_;
    // Position advances even below the threshold, so the first OnDrag carries only the last step.
    // Pressed at x = 100 with a threshold of 10, a move to 106 sends nothing; a move to 112 begins
    // the drag and sends a delta of 6.
    e.delta = in.position - e.position;
    if (e.delta == Vector2{}) return;
    e.position = in.position;
    SceneObject* drag = dragTarget_.get();
    if (!drag) return;
    if (!e.dragging) {
        Vector2 moved = e.position - e.pressPosition;
        if (e.useDragThreshold && moved.Length() < dragThreshold) return;
        Refresh(e);
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // Set after the call, so OnBeginDrag still sees dragging as false. An object that is both
        // press and drag target skips the release below and can still be clicked.
        e.dragging = true;
        // The drag takes the gesture: whatever was pressed is released and will not be clicked.
        if (SceneObject* press = pressTarget_.get(); press && press != drag) {
            Refresh(e);
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            pressTarget_.reset();
            clickTarget_.reset();
        }
    }
    // Fetched again because the begin-drag or pointer-up handlers may have destroyed the target.
    if ((drag = dragTarget_.get())) {
        Refresh(e);
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::Up(const Input& in) {
    if (!pressed_ || in.pointerId != pressed_->pointerId) return;
    // A release at a new position is first played as a move, so the drag gets its final step, and
    // a jump past the threshold starts a drag instead of a click. Handlers run there may cancel
    // the press, hence the check that follows.
    if (in.position != pressed_->position) Move({Kind::Move, in.position, in.pointerId, {}});
    if (!pressed_) return;
    PointerEventData& e = *pressed_;
    e.position = in.position;
    if (SceneObject* press = pressTarget_.get()) {
        Refresh(e);
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    // Raycast only after the up handlers, so whatever they showed or hid counts for the click.
    SceneObject* hit = Raycast(in.position);
    enterTarget_ = Ref<SceneObject>(hit);
    SceneObject* clickNow = HandlerAbove<IPointerClickHandler>(hit);
    // Handlers are compared, not hit graphics: pressing a button's label and releasing on its
    // background still clicks.
    if (e.eligibleForClick && clickNow && clickTarget_ == clickNow) {
        Refresh(e);
        Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging)
        if (SceneObject* drag = dragTarget_.get()) {
            Refresh(e);
            Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
    // Cleared last, since the handlers above read this state. lastPressed_ is kept so it can be
    // asked for after the release.
    pressed_.reset();
    pressTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

void EventSystem::CancelPointer() {
    if (!pressed_) return;
    PointerEventData& e = *pressed_;
    // Cleared before the release is sent, so an up handler can tell a cancelled press from a
    // normal one.
    e.eligibleForClick = false;
    if (SceneObject* press = pressTarget_.get()) {
        Refresh(e);
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    if (e.dragging)
        if (SceneObject* drag = dragTarget_.get()) {
            Refresh(e);
            Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
    pressed_.reset();
    pressTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

void EventSystem::Scroll(const Input& in) {
    SceneObject* hit = Raycast(in.position);
    SceneObject* target = HandlerAbove<IScrollHandler>(hit);
    if (!target) return;
    PointerEventData e;
    e.position = in.position;
    // Two notches up at the default step give a scrollDelta.y of 80.
    e.scrollDelta = in.wheel * wheelStep;
    e.pointerEnter = hit;
    Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
}

}  // namespace engine
