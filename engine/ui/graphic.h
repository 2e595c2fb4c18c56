#pragma once
// Drawable widgets. A Graphic has a colour (with alpha) and may be a raycast target (receives
// pointer events). Images draw a picture, simple, nine-sliced or filled; Texts draw UTF-8 text.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Alpha multiplied by every CanvasGroup above, times own alpha.
    float EffectiveAlpha() const;

    void Describe(nlohmann::json& out) const override;

protected:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // Horizontal: 0 = from the left, 1 = from the right. Vertical: 0 = bottom, 1 = top.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);  // clamped to [0, 1]
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sizes the node to the picture's pixel size (one pixel = one layout unit).
    void SetNativeSize();
    // The part of the node's rect a Filled image shows, as fractions of the rect (x, y = lower
    // left, y up): the whole rect unless the type is Filled with a Horizontal or Vertical method.
    // A Radial360 fill shows the whole rect here; its angle is 360 * fillAmount from the top,
    // clockwise (the renderer cuts the wedge).
    Rect FilledFraction() const;

    void Describe(nlohmann::json& out) const override;

private:
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
public:
    Text() { raycastTarget_ = false; }
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    // Resource path of a TrueType font without extension ("Fonts/Comfortaa-Bold").
    const std::string& font() const { return font_; }
    void SetFont(std::string f) { font_ = std::move(f); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // An outline around the glyphs keeps light text readable on bright art (0: none).
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    void SetOutline(float width, Color c) { outlineWidth_ = width; outlineColor_ = c; }

    void Describe(nlohmann::json& out) const override;

private:
    std::string text_;
    std::string font_ = "Fonts/Comfortaa-Bold";
    int fontSize_ = 48;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::black();
};

}  // namespace engine
