#include "engine/backend/scene_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/engine.h"
#include "engine/backend/render/image_mesh.h"
#include "engine/backend/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The outermost active canvases in tree order, then stably by sorting order.
std::vector<Canvas*> RootCanvases(World& world) {
    std::vector<Canvas*> canvases;
    auto visit = [&](auto& self, SceneObject* o) -> void {
        if (!o->activeSelf()) return;
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            canvases.push_back(c);
            return;
        }
        for (auto* child : o->children()) self(self, child);
    };
    for (auto* root : world.roots()) visit(visit, root);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

void LayoutTree(SceneObject* o) {
    if (auto* rt = RectTransform::Of(o)) rt->ApplyLayout();
    for (auto* child : o->children()) LayoutTree(child);
}

struct Corners {
    Vector2 p[4];  // lower-left, upper-left, upper-right, lower-right
};

Corners ScreenCorners(const RectTransform& rt, float scaleFactor) {
    Vector3 world[4];
    rt.GetWorldCorners(world);
    Corners c;
    for (int i = 0; i < 4; ++i) c.p[i] = WorldToScreen(world[i], scaleFactor);
    return c;
}

ScreenClip Bounds(const Corners& c) {
    float x0 = c.p[0].x, x1 = x0, y0 = c.p[0].y, y1 = y0;
    for (auto& p : c.p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace

void SceneView::Layout() {
    for (auto* canvas : RootCanvases(engine_.world())) {
        canvas->Refit();
        LayoutTree(canvas->object());
    }
}

const std::string& SceneView::FontFile(const std::string& font) {
    auto it = fontFiles_.find(font);
    if (it == fontFiles_.end()) {
        auto file = Resources::Find(font, {".ttf", ".otf"});
        it = fontFiles_.emplace(font, file ? file->string() : std::string()).first;
    }
    return it->second;
}

void SceneView::Draw(Renderer& renderer) {
    for (auto* canvas : RootCanvases(engine_.world())) {
        float scale = canvas->scaleFactor();
        auto visit = [&](auto& self, SceneObject* o, std::optional<ScreenClip> clip) -> void {
            if (!o->activeSelf()) return;
            const RectTransform* rt = RectTransform::Of(o);
            if (rt) {
                Vector2 size = rt->size();
                Corners corners = ScreenCorners(*rt, scale);
                for (auto* g : o->GetComponents<Graphic>()) {
                    if (!g->enabled()) continue;
                    float alpha = g->EffectiveAlpha();
                    if (alpha <= 0) continue;
                    if (auto* image = dynamic_cast<Image*>(g)) {
                        ImageShape shape;
                        std::copy(std::begin(corners.p), std::end(corners.p), shape.corners);
                        shape.rectSize = size;
                        shape.sprite = image->sprite().get();
                        shape.color = WithAlpha(image->color(), alpha);
                        shape.type = image->type();
                        shape.fillMethod = image->fillMethod();
                        shape.fillOrigin = image->fillOrigin();
                        shape.fillAmount = image->fillAmount();
                        shape.preserveAspect = image->preserveAspect();
                        DrawMesh mesh;
                        if (shape.sprite) mesh.picture = shape.sprite->file;
                        mesh.clip = clip;
                        BuildImageMesh(shape, mesh);
                        renderer.Draw(mesh);
                    } else if (auto* text = dynamic_cast<Text*>(g)) {
                        const std::string& file = FontFile(text->font());
                        if (file.empty()) continue;
                        DrawText t;
                        std::copy(std::begin(corners.p), std::end(corners.p), t.corners);
                        t.rectSize = size;
                        t.text = text->text();
                        t.fontFile = file;
                        t.fontSize = text->fontSize();
                        t.alignment = text->alignment();
                        t.color = WithAlpha(text->color(), alpha);
                        t.outlineWidth = text->outlineWidth();
                        t.outlineColor = text->outlineColor();
                        t.clip = clip;
                        renderer.Draw(t);
                    }
                }
            }
            for (auto* child : o->children()) self(self, child, clip);
        };
        visit(visit, canvas->object(), std::nullopt);
    }
}

std::optional<ScreenClip> SceneView::ScreenRect(const SceneObject* node) const {
    const Canvas* canvas = Canvas::RootOf(node);
    const RectTransform* rt = RectTransform::Of(node);
    if (!canvas || !rt) return std::nullopt;
    return Bounds(ScreenCorners(*rt, canvas->scaleFactor()));
}

std::optional<Vector2> SceneView::ScreenCentre(const SceneObject* node) const {
    if (auto r = ScreenRect(node)) return Vector2{r->x + r->width / 2, r->y + r->height / 2};
    const Canvas* canvas = Canvas::RootOf(node);
    if (!canvas) return std::nullopt;
    return WorldToScreen(node->position(), canvas->scaleFactor());
}

}  // namespace engine
