#pragma once
// What the renderer draws, already in screen pixels (origin top-left, y down) of the game's
// screen. The scene walker turns widgets into these; the renderer knows nothing of widgets.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine {

// An axis-aligned clip rectangle in screen pixels (x, y = top-left corner).
struct ScreenClip {
    float x = 0, y = 0, width = 0, height = 0;
};

struct DrawVertex {
    Vector2 position;  // screen pixels
    Color color;       // modulates the picture (alpha included)
    Vector2 uv;        // picture pixels, origin bottom-left (ignored without a picture)
};

// A rectangle of the picture (picture pixels, origin bottom-left) mapped onto four screen
// corners: lower-left, upper-left, upper-right, lower-right. The corners of a widget form a
// rectangle, possibly rotated or mirrored; anything else is drawn as two triangles.
struct DrawQuad {
    Vector2 corners[4];
    Rect uv;
    Color color;
};

// Quads and triangles of one picture (or of plain colour when `picture` is empty).
struct DrawMesh {
    std::string picture;  // file on disk
    std::vector<DrawQuad> quads;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
    std::optional<ScreenClip> clip;
};

// A text laid out inside a rectangle that may be rotated and scaled: corners in screen pixels
// (lower-left, upper-left, upper-right, lower-right of the text's rect).
struct DrawText {
    Vector2 corners[4];
    Vector2 rectSize;  // layout units, so the glyphs get fontSize units tall at any screen size
    // Screen pixels per layout unit of the text's canvas: the glyphs are rendered at this scale and
    // the node's own scale (a dialog scaling in, a pressed button) stretches the texture, so a
    // text is rendered once, at the size it comes to rest at. 0: the scale its corners show.
    float layoutScale = 0;
    std::string text;
    std::string fontFile;  // on disk
    int fontSize = 48;     // layout units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = Color::white();  // alpha already multiplied by the groups above
    float outlineWidth = 0;        // layout units
    Color outlineColor = Color::black();
    std::optional<ScreenClip> clip;
};

}  // namespace engine
