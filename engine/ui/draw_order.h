#pragma once
// The UI's drawing order, shared by the renderers and the pointer system: canvases in order of
// sorting order (ties in tree order), and in each canvas its nodes depth first in sibling order,
// so a later sibling draws over an earlier one and a child over its parent. Only active objects
// and enabled graphics are visited. Each item carries everything needed to draw it:
//
//   - geometry: the drawing rectangle in the node's local layout units (an Image with
//     preserveAspect is shrunk to its picture's aspect, placed by the pivot), its four corners in
//     world space and in screen pixels, and the same as centre + unrotated pixel size + clockwise
//     angle + mirror flags, ready for SDL_RenderCopyExF;
//   - colour: the graphic's colour with its alpha multiplied by every CanvasGroup above;
//   - clipping: the screen-pixel rectangle of the ScrollRect viewports (and RectMasks) above it;
//   - the canvas's scale factor (screen pixels per layout unit), e.g. for font sizes.
//
// A renderer draws items as they come: Image → its sprite (simple, nine-sliced by the sprite's
// border in layout units = picture pixels, or filled: FilledFraction() for horizontal/vertical,
// a 360 * fillAmount wedge from the top, clockwise, for radial), or a plain quad of the colour
// when the sprite is null; Text → UTF-8 text of fontSize layout units laid out inside the
// rectangle by its alignment (wrapping at the rectangle's width), with its outline.
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;
class World;
class Graphic;
class Image;
class Text;
class Canvas;

// A rectangle in screen pixels: x, y = the top-left corner, y down.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    PixelRect Intersect(const PixelRect& o) const;
    bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const PixelRect&) const = default;
};

struct DrawItem {
    SceneObject* node = nullptr;
    Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when the graphic is an Image
    const Text* text = nullptr;    // set when the graphic is a Text
    Canvas* canvas = nullptr;
    float scaleFactor = 1;         // screen pixels per layout unit

    Rect localRect{};              // layout units, node-local, x/y = lower-left
    Vector3 worldCorners[4];       // lower-left, upper-left, upper-right, lower-right
    Vector2 screenCorners[4];      // the same corners in screen pixels
    Vector2 screenCenter;          // pixels
    Vector2 pixelSize;             // unrotated width and height in pixels
    float angle = 0;               // degrees, clockwise on screen
    bool flipX = false;            // mirrored by a negative scale
    float pixelsPerUnit = 1;       // pixels per node-local layout unit along the node's height

    Color color;                   // effective colour (alpha includes the CanvasGroups above)
    bool clipped = false;          // when true, draw only inside clip
    PixelRect clip;
    bool blocksRaycasts = true;    // false under a CanvasGroup that lets pointers through
};

// Visits every drawable in drawing order (bottom first).
void ForEachDrawable(World& world, const std::function<void(const DrawItem&)>& visit);
std::vector<DrawItem> CollectDrawables(World& world);
// The canvases in drawing order (active, enabled, outermost only).
std::vector<Canvas*> CanvasesInDrawOrder(World& world);

}  // namespace engine
