/*
 * Splits drags between a list's own scrolling and the horizontal pager around it. The start of a
 * drag goes to all parties, because its direction is not yet known. OnDrag then fixes the
 * direction once and sends each event one way, and OnEndDrag finishes the horizontal case and
 * clears the choice for the next drag.
 */
#include "game/ui/nested_scroll_view.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/describe_fields.h"
#include "game/ui/my_snap_scroll.h"

namespace tessaro {

void NestedScrollView::Awake() {
    if (auto* c = content()) m_StartPos = c->object()->localPosition();
}

void NestedScrollView::ResetPostion() {
    if (auto* c = content()) c->object()->SetLocalPosition(m_StartPos);
}

void NestedScrollView::OnInitializePotentialDrag(engine::PointerEventData& e) {
    ScrollRect::OnInitializePotentialDrag(e);
    if (auto* outer = parentScroll.get()) outer->OnInitializePotentialDrag(e);
}

// The pager needs the starting point now, since StopDrag measures the swipe from it.
void NestedScrollView::OnBeginDrag(engine::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    if (!dragging()) return;  // the standard checks refused this drag
    if (auto* outer = parentScroll.get()) outer->OnBeginDrag(e);
    if (auto* pager = parentMySnapScroll.get()) pager->StartDrag(e);
}

// Replaces the base handler instead of calling it, so a horizontal drag cannot move this list. A
// first delta of (12, -5) picks horizontal, and later vertical movement in the same drag does not
// change that.
void NestedScrollView::OnDrag(engine::PointerEventData& e) {
    if (!dragging() || !isActiveAndEnabled()) return;
    engine::Vector2 delta, target;
    if (!ComputeDrag(e, delta, target)) return;
    if (!isSetDirection) {
        // Equal components decide nothing: the last direction holds and the next event decides.
        if (std::abs(delta.x) > std::abs(delta.y)) {
            isDragVertical = false;
            isSetDirection = true;
        } else if (std::abs(delta.x) < std::abs(delta.y)) {
            isDragVertical = true;
            isSetDirection = true;
        }
    }
    if (isDragVertical) {
        DragContentTo(target);
        return;
    }
    // The outer view goes first because the pager then clamps the strip where that view has put
    // it.
    if (auto* outer = parentScroll.get()) outer->OnDrag(e);
    if (auto* pager = parentMySnapScroll.get()) pager->OnDrag(e);
}

void NestedScrollView::OnEndDrag(engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    // A vertical drag never reaches StopDrag below, so the pager's flag is cleared here to let its
    // easing resume.
    if (auto* outer = parentScroll.get())
        if (auto* pager = outer->GetComponent<MySnapScroll>()) pager->IsDragging = false;
    isSetDirection = false;
    if (isDragVertical) return;
    if (auto* outer = parentScroll.get()) outer->OnEndDrag(e);
    if (auto* pager = parentMySnapScroll.get()) pager->StopDrag(e);
}

void NestedScrollView::Describe(nlohmann::json& out) const {
    ScrollRect::Describe(out);
    out["parentScroll"] = inspect::Of(parentScroll);
    out["parentMySnapScroll"] = inspect::Of(parentMySnapScroll);
    out["isDragVertical"] = isDragVertical;
    out["isSetDirection"] = isSetDirection;
}

}  // namespace tessaro
