#pragma once
// Sits on every UI canvas: keeps a chosen panel (SafeAreaTransform) inside the screen's safe
// area (the part not covered by notches, rounded corners or system bars), makes the canvas scale
// by height on relatively wide screens, and watches the screen for changes of orientation,
// resolution and safe area. Only one instance (the oldest live one) watches, however many
// canvases there are; a change of the safe area refits every canvas's panel once.
//
// Stage builders attach it through FitCanvas (game/effects/decorate.h).
#include <vector>

#include "engine/runtime/screen.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace tessaro {

class CanvasHelper : public engine::Component {
public:
    // Raised after the screen's orientation or resolution changed; nothing in the game listens.
    static engine::Signal<> onOrientationChange;
    static engine::Signal<> onResolutionChange;
    // Whether the screen was landscape at the last orientation or resolution change.
    static bool isLandscape() { return _isLandscape; }

    // The panel to keep inside the safe area; empty: the canvas only scales and watches.
    engine::Ref<engine::RectTransform> SafeAreaTransform;

    // The size of the first canvas, in layout units; (0, 0) while no canvas has a helper.
    static engine::Vector2 GetCanvasSize();
    // The size of the first safe-area panel, in layout units; the canvas size when no canvas has
    // a panel.
    static engine::Vector2 GetSafeAreaSize();

    // Forgets the last-seen screen state and the live instances (between tests; the game keeps
    // them for the whole run).
    static void ForgetScreenState();

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplySafeArea();
    static void OrientationChanged();
    static void SafeAreaChanged();
    static void ResolutionChanged();
    static void RememberScreen();
    static std::vector<CanvasHelper*> LiveHelpers();

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;

    static bool _isLandscape;
    static std::vector<engine::Ref<CanvasHelper>> helpers;
    static bool screenChangeVarsInitialized;
    static engine::ScreenOrientation lastOrientation;
    static engine::Vector2 lastResolution;
    static engine::Rect lastSafeArea;
};

}  // namespace tessaro
