#pragma once
// The scene as the backends see it: the UI runtime (canvas refit, layout, pointer events) plus
// the step that turns each drawable into the renderer's draw lists, and the mapping of nodes to
// screen rectangles the automation driver uses.
#include <map>
#include <optional>
#include <string>

#include "engine/backend/render/draw_list.h"
#include "engine/core/math.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_runtime.h"

namespace engine {

class Engine;
class Renderer;
class SceneObject;

class SceneView {
public:
    // Installs the UI runtime's input pass into the engine's frame.
    explicit SceneView(Engine& engine) : ui_(engine) {}

    // Pointer input in screen pixels, delivered in the next frame's input pass.
    EventSystem& events() { return ui_.events(); }

    // Refits the canvases to the screen and lays out every rect (before drawing or inspecting).
    void Layout() { ui_.PrepareForDraw(); }
    // Draws every active canvas: by sorting order, tree order within.
    void Draw(Renderer& renderer);
    // The picture that the last Draw began with when it covered the whole screen (a stage's
    // background): what a window shows around the screen. Null when there was none.
    const Sprite& backdrop() const { return backdrop_; }

    // The node's rect on screen (pixels, origin top-left): the bounding box of its corners;
    // nothing when it has no rect or is in no canvas.
    std::optional<ScreenClip> ScreenRect(const SceneObject* node) const;
    // The point a player would tap for the node: the centre of its rect; nothing outside a canvas.
    std::optional<Vector2> ScreenCentre(const SceneObject* node) const;

private:
    const std::string& FontFile(const std::string& font);
    UiRuntime ui_;
    Sprite backdrop_;
    std::map<std::string, std::string> fontFiles_;
};

}  // namespace engine
