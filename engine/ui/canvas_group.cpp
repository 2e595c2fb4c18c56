/*
 * Answers what the enabled groups on an object and its ancestors add up to, walking from the
 * object up to its root. Alphas multiply, while a single false among the flags decides for
 * everything below it.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Visits the enabled groups on o and its ancestors; stops when f returns false.
template <class F>
void ForEachGroupAbove(const SceneObject* o, F&& f) {
    for (; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !f(*g)) return;
}

}  // namespace

// NaN fails the comparison and becomes 0, as negative values do.
void CanvasGroup::SetAlpha(float a) { alpha_ = a >= 0 ? std::min(a, 1.0f) : 0.0f; }

float CanvasGroup::AlphaAt(const SceneObject* o) {
    float a = 1;
    ForEachGroupAbove(o, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject* o) {
    bool on = true;
    // The assignment is also the walk's stop signal: the first false is kept and ends it.
    ForEachGroupAbove(o, [&](const CanvasGroup& g) { return on = g.interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject* o) {
    bool on = true;
    ForEachGroupAbove(o, [&](const CanvasGroup& g) { return on = g.blocksRaycasts(); });
    return on;
}

void CanvasGroup::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["alpha"] = alpha_;
    out["interactable"] = interactable_;
    out["blocksRaycasts"] = blocksRaycasts_;
}

}  // namespace engine
