/*
 * Fits each canvas's safe-area panel to the screen and announces changes of orientation and
 * resolution. Helpers register in a static list as they awake, and the first live one watches for
 * all: its Update compares the screen with the last known state, raises the signals and refits the
 * panels. That state and the signals are static too, so a change is announced once, however many
 * canvases there are.
 */
#include "game/effects/canvas_helper.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/describe_fields.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace tessaro {
namespace {

// A phone reports rotations and safe-area changes; a desktop window reports resizes.
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
constexpr bool kMobilePlatform = true;
#else
constexpr bool kMobilePlatform = false;
#endif

const engine::ScreenState& Screen() { return engine::Engine::Current().screen(); }

engine::Vector2 ScreenResolution() { return {float(Screen().width), float(Screen().height)}; }

bool IsLandscape(engine::ScreenOrientation o) {
    return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

}  // namespace

engine::Signal<> CanvasHelper::onOrientationChange;
engine::Signal<> CanvasHelper::onResolutionChange;
bool CanvasHelper::_isLandscape = false;
std::vector<engine::Ref<CanvasHelper>> CanvasHelper::helpers;
bool CanvasHelper::screenChangeVarsInitialized = false;
engine::ScreenOrientation CanvasHelper::lastOrientation = engine::ScreenOrientation::Portrait;
engine::Vector2 CanvasHelper::lastResolution{0, 0};
engine::Rect CanvasHelper::lastSafeArea{0, 0, 0, 0};

// Drops the entries of destroyed helpers, then returns a separate list, so helpers may change
// while a caller loops. The raw pointers are for immediate use, not for keeping.
std::vector<CanvasHelper*> CanvasHelper::LiveHelpers() {
    std::erase_if(helpers, [](const engine::Ref<CanvasHelper>& h) { return !h; });
    std::vector<CanvasHelper*> out;
    for (auto& h : helpers) out.push_back(h.get());
    return out;
}

void CanvasHelper::RememberScreen() {
    lastOrientation = Screen().orientation;
    lastResolution = ScreenResolution();
    lastSafeArea = Screen().safeArea;
}

void CanvasHelper::Awake() {
    auto live = LiveHelpers();
    // A second Awake must not add a second entry.
    if (std::find(live.begin(), live.end(), this) == live.end()) helpers.emplace_back(this);
    canvas = GetComponent<engine::Canvas>();
    canvasRect = engine::RectTransform::Of(object());
    if (!canvas) engine::Log::Error("CanvasHelper on '{}', which is not a canvas", object()->Path());
    // The first helper records the starting state; otherwise the first Update would compare
    // against a zero size and report a change that did not happen. Later helpers leave it alone,
    // or they could hide a change the watcher has yet to see.
    if (!screenChangeVarsInitialized) {
        RememberScreen();
        screenChangeVarsInitialized = true;
    }
    // Relatively wide screens (short phones, tablets) scale by height, so nothing tall is cut off.
    if (GameController::WidePhone())
        if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(1);
}

void CanvasHelper::Start() { ApplySafeArea(); }

void CanvasHelper::OnDestroy() {
    // If this was the watcher, the next helper in the list takes over.
    std::erase_if(helpers, [this](const engine::Ref<CanvasHelper>& h) { return !h || h.get() == this; });
}

void CanvasHelper::ApplySafeArea() {
    engine::RectTransform* panel = SafeAreaTransform.get();
    if (!panel) return;
    engine::Canvas* c = canvas.get();
    engine::RectTransform* rect = canvasRect.get();
    if (!c || !rect) return;
    c->Refit();  // measure against this frame's screen, not the last refit's
    // The safe area is in pixels and the rect in canvas units, so the scale factor brings both to
    // the same unit.
    const engine::Vector2 pixels = rect->size() * c->scaleFactor();
    // A canvas without a size yet would mean dividing by zero; the panel keeps its anchors.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const engine::Rect safe = Screen().safeArea;
    // Anchors are fractions of the canvas. On a 1080 x 2400 screen with a safe area starting at y
    // 100 and 2200 high, they run from 100 / 2400 = 0.042 to 2300 / 2400 = 0.958 vertically.
    panel->SetAnchors({safe.x / pixels.x, safe.y / pixels.y},
                      {(safe.x + safe.width) / pixels.x, (safe.y + safe.height) / pixels.y});
}

void CanvasHelper::Update() {
    auto live = LiveHelpers();
    if (live.empty() || live.front() != this) return;  // one watcher for every canvas
    const engine::ScreenState& screen = Screen();
    bool resized = false;
    // Mobile builds skip this, so there onResolutionChange is not raised and a new size is
    // recorded by OrientationChanged.
    if (!kMobilePlatform && ScreenResolution() != lastResolution) {
        ResolutionChanged();
        resized = true;
    }
    if (screen.orientation != lastOrientation) OrientationChanged();
    // SafeAreaChanged refits every panel itself, so the resize branch is needed only when the safe
    // area stayed the same.
    if (screen.safeArea != lastSafeArea) {
        SafeAreaChanged();
    } else if (resized) {
        // The panels' anchors are fractions of the screen: a resized window with a fixed safe
        // area needs them again.
        for (CanvasHelper* h : LiveHelpers()) h->ApplySafeArea();
    }
}

void CanvasHelper::OrientationChanged() {
    // The new state is stored before the signal goes out, so listeners that ask for it get the
    // current values.
    lastOrientation = Screen().orientation;
    lastResolution = ScreenResolution();
    _isLandscape = IsLandscape(lastOrientation);
    onOrientationChange.Invoke();
}

void CanvasHelper::SafeAreaChanged() {
    const engine::Rect safe = Screen().safeArea;
    if (safe == lastSafeArea) return;
    lastSafeArea = safe;
    for (CanvasHelper* h : LiveHelpers()) h->ApplySafeArea();
}

void CanvasHelper::ResolutionChanged() {
    const engine::Vector2 now = ScreenResolution();
    if (now == lastResolution) return;
    lastResolution = now;
    // A window is judged by its shape: 1280 x 720 is landscape, a square is not.
    _isLandscape = now.x > now.y;
    onResolutionChange.Invoke();
}

// Gives the size in canvas units, not pixels, taken from the first live helper that has a rect.
engine::Vector2 CanvasHelper::GetCanvasSize() {
    for (CanvasHelper* h : LiveHelpers())
        if (auto* rect = h->canvasRect.get()) return rect->size();
    engine::Log::Warn("CanvasHelper::GetCanvasSize: no canvas has a CanvasHelper");
    return {0, 0};
}

// Uses the first helper that has a safe-area panel; with none, the whole canvas counts as usable.
engine::Vector2 CanvasHelper::GetSafeAreaSize() {
    for (CanvasHelper* h : LiveHelpers())
        if (auto* panel = h->SafeAreaTransform.get()) return panel->size();
    return GetCanvasSize();
}

// Returns the static state to its initial values, listeners included. The next Awake records the
// screen afresh; a helper that is already awake is not watched again, since registration happens
// in Awake.
void CanvasHelper::ForgetScreenState() {
    helpers.clear();
    screenChangeVarsInitialized = false;
    lastOrientation = engine::ScreenOrientation::Portrait;
    lastResolution = {0, 0};
    lastSafeArea = {0, 0, 0, 0};
    _isLandscape = false;
    onOrientationChange.RemoveAllListeners();
    onResolutionChange.RemoveAllListeners();
}

void CanvasHelper::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["SafeAreaTransform"] = inspect::Of(SafeAreaTransform);
    if (auto* panel = SafeAreaTransform.get()) {
        out["safeAreaAnchorMin"] = {panel->anchorMin().x, panel->anchorMin().y};
        out["safeAreaAnchorMax"] = {panel->anchorMax().x, panel->anchorMax().y};
    }
    out["isLandscape"] = _isLandscape;
    // The list is read as it stands: if its first entry belongs to a destroyed helper, no helper
    // reports watching until LiveHelpers drops that entry.
    out["watching"] = !helpers.empty() && helpers.front().get() == this;
}

}  // namespace tessaro
