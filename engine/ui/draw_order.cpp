/*
 * Walks each canvas's tree depth first and turns its enabled graphics into DrawItems with screen
 * geometry, colour and clip. CanvasesInDrawOrder picks and sorts the outermost canvases,
 * ForEachDrawable starts a walk on each, and Visit hands the accumulated alpha, raycast flag and
 * clip down to the children while Emit builds the items. Raw pointers are held throughout, so the
 * visit callback must not change the tree. A caller that needs to do so can take the list from
 * CollectDrawables, whose pointers last as long as the objects do.
 */
#include "engine/ui/draw_order.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

// Disjoint rectangles get zero width or height instead of a negative one, so empty() holds. {0, 0,
// 100, 100} with {60, 80, 100, 100} gives {60, 80, 40, 20}.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

// What a node inherits from above. Visit takes it by value, so changes made for one subtree never
// reach its siblings.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    PixelRect clip;
    std::vector<const SceneObject*> viewports;  // clip nodes announced by ScrollRects above
};

struct Walker {
    Canvas* canvas;
    float scaleFactor;
    const std::function<void(const DrawItem&)>& visit;

    // Axis-aligned box around the projected corners: a rotated viewport clips to its enclosing
    // box, not to its own outline.
    PixelRect ScreenBounds(const RectTransform& rt) const {
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (auto& c : corners) {
            Vector2 p = WorldToScreen(c, scaleFactor);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    Rect DrawRect(const Graphic& g, const RectTransform& rt) const {
        Rect r = rt.rect();
        auto* image = dynamic_cast<const Image*>(&g);
        if (!image || !image->preserveAspect() || !image->sprite() || image->sprite()->height <= 0 || r.height <= 0)
            return r;
        float aspect = float(image->sprite()->width) / float(image->sprite()->height);
        float w = r.width, h = r.height;
        // Only the side that is too long shrinks: 200 x 100 with a square sprite becomes 100 x
        // 100, and a pivot.x of 0.5 then moves it right by 50.
        if (w / h > aspect) w = h * aspect; else h = w / aspect;
        Vector2 pivot = rt.pivot();
        return {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
    }

    void Emit(SceneObject* node, Graphic* g, const RectTransform& rt, const WalkState& s) const {
        DrawItem item;
        item.node = node;
        item.graphic = g;
        item.image = dynamic_cast<const Image*>(g);
        item.text = dynamic_cast<const Text*>(g);
        item.canvas = canvas;
        item.scaleFactor = scaleFactor;
        Rect r = DrawRect(*g, rt);
        item.localRect = r;
        const Vector3 local[4] = {
            {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
        for (int i = 0; i < 4; ++i) {
            item.worldCorners[i] = node->TransformPoint(local[i]);
            item.screenCorners[i] = WorldToScreen(item.worldCorners[i], scaleFactor);
        }
        item.screenCenter = WorldToScreen(node->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}), scaleFactor);
        Vector2 across = item.screenCorners[3] - item.screenCorners[0];  // along local +x
        Vector2 up = item.screenCorners[1] - item.screenCorners[0];      // along local +y
        item.pixelSize = {across.Length(), up.Length()};
        item.pixelsPerUnit = r.height != 0 ? item.pixelSize.y / std::abs(r.height) : 0;
        // On screen (y down) local +y normally points up; a positive cross product means mirrored.
        float cross = across.x * up.y - across.y * up.x;
        item.flipX = cross > 0;
        Vector2 dir = item.flipX ? Vector2{-across.x, -across.y} : across;
        item.angle = (dir.x == 0 && dir.y == 0) ? 0 : std::atan2(dir.y, dir.x) * 180.0f / std::numbers::pi_v<float>;
        item.color = g->color();
        item.color.a *= s.alpha;
        item.clipped = s.clipped;
        item.clip = s.clip;
        item.blocksRaycasts = s.blocksRaycasts;
        visit(item);
    }

    void Visit(SceneObject* node, WalkState s) const {
        if (!node->activeSelf()) return;
        for (auto* group : node->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            s.alpha *= group->alpha();
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts();
        }
        // Viewports are noted before the lookup below, so a ScrollRect whose viewport is its own
        // node clips too. A viewport outside the ScrollRect's subtree is never met with this state
        // and clips nothing.
        for (auto* scroll : node->GetComponents<ScrollRect>())
            if (scroll->enabled())
                if (auto* vp = scroll->viewport()) s.viewports.push_back(vp->object());
        RectTransform* rt = RectTransform::Of(node);
        bool clips = std::find(s.viewports.begin(), s.viewports.end(), node) != s.viewports.end();
        if (auto* mask = node->GetComponent<RectMask>(); mask && mask->enabled()) clips = true;
        if (clips && rt) {
            PixelRect bounds = ScreenBounds(*rt);
            // Nested clips can only shrink. This runs before Emit, so the clipping node's own
            // graphics are clipped as well.
            s.clip = s.clipped ? s.clip.Intersect(bounds) : bounds;
            s.clipped = true;
        }
        if (rt)
            for (auto* g : node->GetComponents<Graphic>())
                if (g->enabled()) Emit(node, g, *rt, s);
        for (std::size_t i = 0; i < node->childCount(); ++i) Visit(node->GetChild(i), s);
    }
};

// A disabled canvas does not end the search, so an enabled one nested below it then counts as
// outermost.
void FindCanvases(SceneObject* node, std::vector<Canvas*>& out) {
    if (!node->activeSelf()) return;
    for (auto* c : node->GetComponents<Canvas>())
        if (c->enabled()) {
            out.push_back(c);
            return;  // nested canvases draw with the outer one
        }
    for (std::size_t i = 0; i < node->childCount(); ++i) FindCanvases(node->GetChild(i), out);
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> canvases;
    for (auto* root : world.roots()) FindCanvases(root, canvases);
    // Must be stable to keep tree order on ties: orders 5, 0, 5 become 0, then the first 5, then
    // the second.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

void ForEachDrawable(World& world, const std::function<void(const DrawItem&)>& visit) {
    for (Canvas* canvas : CanvasesInDrawOrder(world)) {
        Walker walker{canvas, canvas->scaleFactor(), visit};
        // Starts at the parent because Visit applies the canvas node's own groups; including them
        // here would multiply their alpha twice.
        WalkState state;
        // Groups above the canvas node count too.
        for (SceneObject* p = canvas->object()->parent(); p; p = p->parent())
            for (auto* group : p->GetComponents<CanvasGroup>())
                if (group->enabled()) {
                    state.alpha *= group->alpha();
                    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
                }
        walker.Visit(canvas->object(), state);
    }
}

std::vector<DrawItem> CollectDrawables(World& world) {
    std::vector<DrawItem> items;
    ForEachDrawable(world, [&](const DrawItem& item) { items.push_back(item); });
    return items;
}

}  // namespace engine
