/*
 * Measures the root canvas's corners in the parent's space and turns their bounding box into the
 * offsets of a rect stretched over the parent. It is all recomputed on each call, so a moved or
 * resized parent is followed without stored state.
 */
#include "game/effects/cover_canvas.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tessaro {

void CoverCanvas::Cover() {
    auto* rect = engine::RectTransform::Of(object());
    engine::SceneObject* parent = object()->parent();
    auto* parentRect = parent ? engine::RectTransform::Of(parent) : nullptr;
    engine::Canvas* canvas = engine::Canvas::RootOf(object());
    auto* canvasRect = canvas ? engine::RectTransform::Of(canvas->object()) : nullptr;
    if (!rect || !parentRect || !canvasRect) return;
    // The canvas's corners in the parent's space, against the parent's own rect.
    engine::Vector3 corners[4];
    canvasRect->GetWorldCorners(corners);
    engine::Vector2 lo{corners[0].x, corners[0].y}, hi = lo;
    bool first = true;
    for (auto& w : corners) {
        const engine::Vector2 p = parent->InverseTransformPoint(w).xy();
        lo = first ? p : engine::Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = first ? p : engine::Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
        first = false;
    }
    const engine::Rect own = parentRect->rect();
    rect->SetAnchors({0, 0}, {1, 1});
    // A parent from -400 to 400 under a canvas from -500 to 500 gets -100 here and +100 below.
    rect->SetOffsetMin({lo.x - own.x, lo.y - own.y});
    rect->SetOffsetMax({hi.x - (own.x + own.width), hi.y - (own.y + own.height)});
}

}  // namespace tessaro
