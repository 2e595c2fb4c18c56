/*
 * Sets up an engine with a scaled canvas and gives UI tests short ways to place boxes, press on
 * them and note which events arrive. A test adds boxes under the canvas, queues pointer events at
 * pixels worked out by Px, and runs frames to have them handled. The recorders write to a log that
 * the test owns, so the order of events across several objects can be compared as one list.
 */
#pragma once
// A 1080 x 1920 screen with one canvas at scale 1: layout point (x, y) is screen pixel
// (540 + x, 960 - y).
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_runtime.h"

namespace engine::testing {

inline Vector2 Px(float x, float y) { return {540 + x, 960 - y}; }

// Write down the pointer events they hear, as "name:event": presses, or drags.
class PressRecorder final : public Component, public IPointerDownHandler, public IPointerUpHandler,
                            public IPointerClickHandler {
public:
    // The log is borrowed and must outlive the recorder.
    explicit PressRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { log_->push_back(object()->name() + ":" + what); }
    std::vector<std::string>* log_;
};

class DragRecorder final : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                           public IDragHandler, public IEndDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) { log_->push_back(object()->name() + ":" + what); }
    std::vector<std::string>* log_;
};

struct UiFixture {
    Engine eng;
    // Declared after eng because it is built from it; members are destroyed in reverse order, so
    // it also goes first.
    UiRuntime ui{eng};
    SceneObject* canvas = nullptr;

    UiFixture() {
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }

    // A null parent puts the box directly under the canvas. Without the image it is a bare
    // rectangle, as used for scroll content.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size, bool image = true) {
        auto* o = SceneObject::Create(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        if (image) o->AddComponent<Image>();
        return o;
    }

    // The listener keeps the pointer, so the counter must outlive the button.
    Button* ButtonBox(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size, int* clicks) {
        auto* b = Box(name, parent, pos, size)->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Press and release are queued together, so a single frame handles the whole tap.
    void Tap(Vector2 px) {
        ui.events().QueuePointerDown(px);
        ui.events().QueuePointerUp(px);
        eng.RunFrames(1);
    }
};

}  // namespace engine::testing
