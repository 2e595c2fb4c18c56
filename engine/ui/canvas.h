#pragma once
// A canvas is the root of a UI tree. Its scaler fits the 1080 x 1920 design canvas to the screen:
// scale factor = exp(lerp(ln(screenW / refW), ln(screenH / refH), matchWidthOrHeight)).
// The canvas node's rect is the screen in layout units; world space has its origin at the screen
// centre and one world unit is 100 layout units (the canvas node's scale is 0.01).
//
// Canvases draw in order of sorting order, ties in tree order; a Canvas nested inside another
// canvas's tree draws as part of the outer one. A canvas without a scaler has scale factor 1.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas final : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Screen pixels per layout unit (the scaler's, or 1 without one).
    float scaleFactor() const;
    // Places the canvas node at the world origin with scale 0.01 and sizes its rect to the
    // screen; the CanvasScaler's factor is used when there is one.
    void Refit();

    // The outermost canvas at or above o; null when o is not in a canvas.
    static Canvas* RootOf(const SceneObject* o);

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override { Refit(); }

private:
    int sortingOrder_ = 0;
};

class CanvasScaler final : public Component {
public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);  // clamped to [0, 1]
    // Screen pixels per layout unit for a screen of the given pixel size.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // For the current screen.
    float scaleFactor() const;
    // Sizes the canvas node's rect to the screen (in layout units) and sets its scale; called each
    // frame before layout.
    void Refit();

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override { Refit(); }

private:
    Vector2 referenceResolution_{1080, 1920};
    float match_ = 0;
};

// Screen mapping shared by the renderer and the pointer system: screen pixels (origin top-left,
// y down) to world units and back, for the current screen and the given scale factor.
Vector2 ScreenToWorld(Vector2 screenPixel, float scaleFactor);
Vector2 WorldToScreen(Vector3 world, float scaleFactor);
// A screen pixel in the local space (layout units) of a node inside a canvas; false when the
// node is in no canvas or its transform cannot be inverted.
bool ScreenPointToLocal(const SceneObject* node, Vector2 screenPixel, Vector2& local);
// The screen pixel at the centre of a node's rect (where a tap on it lands); false outside a canvas.
bool NodeScreenCenter(const SceneObject* node, Vector2& px);

}  // namespace engine
