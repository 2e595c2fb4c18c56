#pragma once
// The UI's per-frame driver, installed by a backend (SDL window or headless):
//
//   engine::UiRuntime ui(engine);       // hooks into engine.onInput (keeping any earlier hook)
//   ui.events().QueuePointerDown(px);   // from SDL mouse/touch events, screen pixels
//   engine.onRender = [&] { ui.PrepareForDraw(); ui.ForEachDrawable(draw); };
//
// In the frame's input pass it refits every canvas to the screen (CanvasScaler), applies the
// rect layout, and delivers the queued pointer input. PrepareForDraw repeats the refit and
// layout so that what is drawn matches this frame's screen size and tweens. ForEachDrawable
// walks the canvases in drawing order; see draw_order.h for what an item holds and how to draw it.
#include <functional>
#include <memory>

#include "engine/ui/draw_order.h"
#include "engine/ui/event_system.h"

namespace engine {

class Engine;

class UiRuntime {
public:
    explicit UiRuntime(Engine& engine);
    ~UiRuntime();
    UiRuntime(const UiRuntime&) = delete;
    UiRuntime& operator=(const UiRuntime&) = delete;

    EventSystem& events() { return events_; }

    // Refit + layout + queued pointer input (what the input hook runs).
    void ProcessInput();
    // Refit + layout, for the renderer right before drawing.
    void PrepareForDraw();
    void ForEachDrawable(const std::function<void(const DrawItem&)>& visit);

    // The two steps on their own.
    static void RefitCanvases(World& world);
    static void ApplyLayout(World& world);

private:
    Engine& engine_;
    EventSystem events_;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
