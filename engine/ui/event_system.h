#pragma once
// The pointer event system: turns pointer presses, moves and releases (screen pixels) into UI
// events. The topmost raycast target under the pointer (draw order: later canvases by sorting
// order, later siblings above earlier ones) receives press, release and click; a click is a
// press and a release over the same click handler. Drag handlers get initialize-potential-drag
// on press, begin-drag once the pointer has moved dragThreshold pixels, drag, and end-drag on
// release; a drag that starts cancels the pressed object's click (and releases its press).
// Events bubble up to the nearest handler. Raycasts skip graphics under a CanvasGroup that does
// not block raycasts, and clip to ScrollRect viewports. One pointer at a time: presses of other
// pointers while one is down are ignored; a second press of the same pointer (its release was
// lost) cancels the first press without a click.
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/events.h"

namespace engine {

class World;
class Graphic;

class EventSystem {
public:
    explicit EventSystem(World& world);

    // Queued by the backend or the driver; processed in the frame's input pass by Process().
    void QueuePointerDown(Vector2 screenPixel, int pointerId = 0);
    void QueuePointerMove(Vector2 screenPixel, int pointerId = 0);
    void QueuePointerUp(Vector2 screenPixel, int pointerId = 0);
    // wheelDelta in wheel notches (SDL's wheel x/y, y > 0 away from the user).
    void QueueScroll(Vector2 screenPixel, Vector2 wheelDelta);
    void Process();
    bool HasQueuedInput() const { return !queue_.empty(); }

    // The topmost raycast target under a screen pixel, or null.
    SceneObject* Raycast(Vector2 screenPixel) const;
    // Every raycast target under the pixel, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPixel) const;

    // The object that received the last press (for the automation driver's answers).
    SceneObject* lastPressed() const { return lastPressed_.get(); }
    bool pointerDown() const { return pressed_.has_value(); }
    // Ends the current press without a click (e.g. when the window loses focus).
    void CancelPointer();

    float dragThreshold = 10;      // pixels
    float wheelStep = 40;          // layout units per wheel notch

private:
    enum class Kind { Down, Move, Up, Scroll };
    struct Input {
        Kind kind;
        Vector2 position;
        int pointerId;
        Vector2 wheel;
    };
    void Down(const Input& in);
    void Move(const Input& in);
    void Up(const Input& in);
    void Scroll(const Input& in);
    void Refresh(PointerEventData& e) const;

    World& world_;
    std::deque<Input> queue_;
    std::optional<PointerEventData> pressed_;
    Ref<SceneObject> pressTarget_, clickTarget_, dragTarget_, enterTarget_, lastPressed_;
};

}  // namespace engine
