/*
 * Holds the non-trivial parts of the drawable widgets: fill geometry, native sizing and the JSON
 * dump of their state. Each Describe calls its base first, so one object gathers the component's
 * fields, then the colour and raycast flag, then the widget's own.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

nlohmann::json ColorJson(Color c) { return {c.r, c.g, c.b, c.a}; }

const char* ImageTypeName(ImageType t) {
    switch (t) {
        case ImageType::Simple: return "simple";
        case ImageType::Sliced: return "sliced";
        case ImageType::Filled: return "filled";
    }
    // Reached only by a value outside the enumerators, so a dump shows "?" instead of failing.
    return "?";
}

const char* MethodName(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal: return "horizontal";
        case FillMethod::Vertical: return "vertical";
        case FillMethod::Radial360: return "radial360";
    }
    return "?";
}

}  // namespace

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::AlphaAt(object()); }

void Graphic::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["color"] = ColorJson(color_);
    out["raycastTarget"] = raycastTarget_;
}

void Image::SetFillAmount(float f) {
    // NaN counts as empty rather than poisoning the renderer.
    fillAmount_ = f >= 0 ? std::min(f, 1.0f) : 0.0f;
}

// Needs the sprite to be set first: without one the node keeps its current size.
void Image::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rt = RectTransform::Ensure(object())) rt->SetSize({float(sprite_->width), float(sprite_->height)});
}

// From the far origin the rect shifts by what is hidden: Horizontal, origin 1, amount 0.25 gives
// {0.75, 0, 0.25, 1}, the right quarter. An origin other than 1 counts as 0.
Rect Image::FilledFraction() const {
    if (type_ != ImageType::Filled) return {0, 0, 1, 1};
    float f = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: return fillOrigin_ == 1 ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
        case FillMethod::Vertical: return fillOrigin_ == 1 ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f};
        case FillMethod::Radial360: return {0, 0, 1, 1};
    }
    return {0, 0, 1, 1};
}

void Image::Describe(nlohmann::json& out) const {
    Graphic::Describe(out);
    out["sprite"] = sprite_ ? sprite_->path : "";
    out["type"] = ImageTypeName(type_);
    if (type_ == ImageType::Filled) {
        out["fillMethod"] = MethodName(fillMethod_);
        out["fillOrigin"] = fillOrigin_;
        out["fillAmount"] = fillAmount_;
    }
}

void Text::Describe(nlohmann::json& out) const {
    Graphic::Describe(out);
    out["text"] = text_;
    out["font"] = font_;
    out["fontSize"] = fontSize_;
    out["alignment"] = int(alignment_);
}

}  // namespace engine
