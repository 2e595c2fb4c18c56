/*
 * Works out, from the sprite's pixel size and the parent's rectangle, the one scale at which a
 * picture fills its parent with no gap.
 */
#include "game/ui/dialog_load_cover.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace tessaro {

void DialogLoadCover::Fit() {
    auto* image = GetComponent<engine::Image>();
    auto* rect = engine::RectTransform::Of(object());
    auto* parent = engine::RectTransform::Of(object()->parent());
    if (!image || !rect || !parent || !image->sprite()) return;
    const float w = float(image->sprite()->width), h = float(image->sprite()->height);
    const engine::Rect area = parent->rect();
    if (w <= 0 || h <= 0 || area.width <= 0 || area.height <= 0) return;
    // The larger ratio wins, so neither axis falls short: a 1000x500 sprite in an 800x800 area
    // gives max(0.8, 1.6) = 1.6, so 1600x800.
    const float scale = std::max(area.width / w, area.height / h);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    // The size delta is the excess over the parent: 800 and 0 in that example.
    rect->SetSizeDelta({w * scale - area.width, h * scale - area.height});
}

void DialogLoadCover::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    if (auto* rect = engine::RectTransform::Of(object())) out["size"] = {rect->size().x, rect->size().y};
}

}  // namespace tessaro
