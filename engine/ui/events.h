#pragma once
// The pointer event system's contracts. Components receive pointer events by implementing these
// handler interfaces; an event goes to the nearest object at or above the hit object that has an
// active, enabled handler for it, and there to every such handler (so a press effect beside a
// Button hears the same presses the Button does).
#include "engine/core/math.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;        // screen pixels, origin top-left, y down
    Vector2 pressPosition;
    Vector2 delta;           // since the last event, screen pixels (y down)
    Vector2 scrollDelta;     // wheel movement in layout units (x right, y up: wheel up > 0)
    bool dragging = false;
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    SceneObject* pointerEnter = nullptr;  // what the raycast hit
    SceneObject* pointerPress = nullptr;  // what received the press
    SceneObject* pointerDrag = nullptr;   // what receives the drag
    bool used = false;
    void Use() { used = true; }
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
