#pragma once
// A scroll view for a list inside a pager's tab. Each drag picks its direction on its first
// event whose horizontal and vertical movement differ: a vertical drag scrolls this view's own
// content; a horizontal one leaves the content alone and goes to the outer scroll view (which
// moves the pager's strip) and to the pager, which decides at the end whether the page turns.
// Wheel scrolling stays with this view. Everything else is the standard scroll view.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"

namespace tessaro {

class MySnapScroll;

class NestedScrollView : public engine::ScrollRect {
public:
    engine::Ref<engine::ScrollRect> parentScroll;        // the outer, horizontal view; may be empty
    engine::Ref<tessaro::MySnapScroll> parentMySnapScroll;  // the pager; may be empty

    // Puts the content back where it was when the view was created.
    void ResetPostion();
    // The direction of the current (or last) drag.
    bool dragVertical() const { return isDragVertical; }

    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    bool isDragVertical = false;
    bool isSetDirection = false;
    engine::Vector3 m_StartPos;
};

}  // namespace tessaro
