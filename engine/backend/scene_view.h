#pragma once
// The scene as the backends see it: lays the UI out before drawing, turns every visible widget
// into draw lists for the renderer, and maps nodes to screen rectangles (for the driver).
#include <map>
#include <optional>
#include <string>

#include "engine/backend/render/draw_list.h"
#include "engine/core/math.h"

namespace engine {

class Engine;
class Renderer;
class SceneObject;

class SceneView {
public:
    explicit SceneView(Engine& engine) : engine_(engine) {}

    // Refits the canvases to the screen and lays out every rect (the frame's render step).
    void Layout();
    // Draws every active canvas: by sorting order, tree order within.
    void Draw(Renderer& renderer);

    // The node's rect on screen (pixels, origin top-left): the bounding box of its corners;
    // nothing when it has no rect and is in no canvas.
    std::optional<ScreenClip> ScreenRect(const SceneObject* node) const;
    // The point a player would tap for the node: the centre of its rect, or its position.
    std::optional<Vector2> ScreenCentre(const SceneObject* node) const;

private:
    const std::string& FontFile(const std::string& font);
    Engine& engine_;
    std::map<std::string, std::string> fontFiles_;
};

}  // namespace engine
