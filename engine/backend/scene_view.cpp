/*
 * Turns laid-out UI items into the renderer's meshes and texts, and maps scene nodes to screen
 * pixels. Draw walks the drawables the UI runtime hands it, in order, and passes the visible ones
 * on, finding font files through a cache kept as long as the view. The walk's first item also
 * decides the backdrop, which the window backend reads when it begins its next frame, so Layout
 * has to come before Draw.
 */
#include "engine/backend/scene_view.h"

#include <algorithm>

#include "engine/backend/render/image_mesh.h"
#include "engine/backend/render/renderer.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

std::optional<ScreenClip> ClipOf(const DrawItem& item) {
    if (!item.clipped) return std::nullopt;
    return ScreenClip{item.clip.x, item.clip.y, item.clip.w, item.clip.h};
}

void DrawImage(Renderer& renderer, const DrawItem& item) {
    ImageShape shape;
    std::copy(std::begin(item.screenCorners), std::end(item.screenCorners), shape.corners);
    shape.rectSize = {item.localRect.width, item.localRect.height};
    shape.sprite = item.image->sprite().get();
    shape.color = item.color;
    shape.type = item.image->type();
    shape.fillMethod = item.image->fillMethod();
    shape.fillOrigin = item.image->fillOrigin();
    shape.fillAmount = item.image->fillAmount();
    shape.preserveAspect = false;  // the drawing rect already has the picture's aspect
    DrawMesh mesh;
    // Without a sprite the mesh names no picture, but it is still built and drawn.
    if (shape.sprite) mesh.picture = shape.sprite->file;
    mesh.clip = ClipOf(item);
    BuildImageMesh(shape, mesh);
    renderer.Draw(mesh);
}

}  // namespace

// A failed search is cached too, as an empty path, so a missing font is looked up and warned of
// once, not in each frame. The returned reference survives later insertions, since a std::map does
// not move its entries.
const std::string& SceneView::FontFile(const std::string& font) {
    auto it = fontFiles_.find(font);
    if (it == fontFiles_.end()) {
        auto file = Resources::Find(font, {".ttf", ".otf"});
        if (!file) Log::Warn("missing font resource '{}': its texts will not show", font);
        it = fontFiles_.emplace(font, file ? file->string() : std::string()).first;
    }
    return it->second;
}

namespace {

// Whether the item is a picture laid over the whole screen, upright (a stage's background).
bool CoversTheScreen(const DrawItem& item, const Renderer& renderer) {
    // A see-through, turned or clipped picture can leave part of the screen uncovered even when
    // its corners reach the edges.
    if (!item.image || !item.image->sprite() || item.color.a < 1 || item.angle != 0 || item.clipped) return false;
    float x0 = item.screenCorners[0].x, x1 = x0, y0 = item.screenCorners[0].y, y1 = y0;
    for (const Vector2& c : item.screenCorners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const Vector2 size = renderer.screenSize();
    // Half a pixel of slack absorbs rounding: at a width of 1080, corners running from 0.4 to
    // 1079.6 still cover it.
    return x0 <= 0.5f && y0 <= 0.5f && x1 >= size.x - 0.5f && y1 >= size.y - 0.5f;
}

}  // namespace

void SceneView::Draw(Renderer& renderer) {
    bool first = true;
    ui_.ForEachDrawable([&](const DrawItem& item) {
        // Judged before the transparency test below, so an invisible first item clears the
        // backdrop instead of passing the choice to the next one.
        if (first) {
            first = false;
            backdrop_ = CoversTheScreen(item, renderer) ? item.image->sprite() : nullptr;
        }
        if (item.color.a <= 0) return;
        if (item.image) {
            DrawImage(renderer, item);
        } else if (item.text) {
            const std::string& file = FontFile(item.text->font());
            if (file.empty()) return;
            DrawText t;
            std::copy(std::begin(item.screenCorners), std::end(item.screenCorners), t.corners);
            t.rectSize = {item.localRect.width, item.localRect.height};
            t.layoutScale = item.scaleFactor;
            t.text = item.text->text();
            t.fontFile = file;
            t.fontSize = item.text->fontSize();
            t.alignment = item.text->alignment();
            t.color = item.color;
            t.outlineWidth = item.text->outlineWidth();
            t.outlineColor = item.text->outlineColor();
            t.clip = ClipOf(item);
            renderer.Draw(t);
        }
    });
}

std::optional<ScreenClip> SceneView::ScreenRect(const SceneObject* node) const {
    const Canvas* canvas = Canvas::RootOf(node);
    const RectTransform* rt = RectTransform::Of(node);
    if (!canvas || !rt) return std::nullopt;
    Vector3 world[4];
    rt->GetWorldCorners(world);
    // The box grows from a real corner; starting at zero would stretch it to the screen's origin.
    // Corners at x 200 and 300 give x 200, width 100.
    Vector2 first = WorldToScreen(world[0], canvas->scaleFactor());
    float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
    for (auto& w : world) {
        Vector2 p = WorldToScreen(w, canvas->scaleFactor());
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return ScreenClip{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vector2> SceneView::ScreenCentre(const SceneObject* node) const {
    Vector2 px;
    if (!NodeScreenCenter(node, px)) return std::nullopt;
    return px;
}

}  // namespace engine
