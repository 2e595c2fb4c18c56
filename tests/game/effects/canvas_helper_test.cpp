// Safe-area fitting, the wide-screen scaler rule and the screen watch, on the virtual clock.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_runtime.h"
#include "game/effects/canvas_helper.h"
#include "game/effects/cover_canvas.h"
#include "game/effects/decorate.h"

using engine::SceneObject;
using engine::Vector2;
using tessaro::CanvasHelper;

namespace {

struct CanvasHelperTest : ::testing::Test {
    engine::Engine eng;
    engine::UiRuntime ui{eng};

    CanvasHelperTest() { CanvasHelper::ForgetScreenState(); }
    ~CanvasHelperTest() override { CanvasHelper::ForgetScreenState(); }

    void Screen(int w, int h, engine::Rect safe) {
        eng.screen().Resize(w, h);
        eng.screen().safeArea = safe;
        eng.screen().safeAreaOverridden = true;
    }

    // A canvas with a full-screen background and a stretched "SafeArea" panel holding the HUD.
    SceneObject* Canvas(const std::string& name, float match = 0) {
        auto* canvas = SceneObject::Create(name);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
        for (const char* child : {"Background", "SafeArea"}) {
            auto* rt = SceneObject::Create(child, canvas)->AddComponent<engine::RectTransform>();
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
        }
        return canvas;
    }
    static engine::RectTransform* Panel(SceneObject* canvas, const char* path = "SafeArea") {
        return engine::RectTransform::Of(canvas->Find(path));
    }
};

void ExpectAnchors(engine::RectTransform* rt, Vector2 min, Vector2 max) {
    EXPECT_NEAR(rt->anchorMin().x, min.x, 1e-5);
    EXPECT_NEAR(rt->anchorMin().y, min.y, 1e-5);
    EXPECT_NEAR(rt->anchorMax().x, max.x, 1e-5);
    EXPECT_NEAR(rt->anchorMax().y, max.y, 1e-5);
}

TEST_F(CanvasHelperTest, NotchedPhoneKeepsThePanelInsideTheSafeArea) {
    Screen(1080, 2340, {0, 100, 1080, 2100});
    auto* canvas = Canvas("Play");
    ASSERT_NE(tessaro::FitCanvas(canvas, "SafeArea"), nullptr);
    eng.RunFrames(1);
    ExpectAnchors(Panel(canvas), {0, 100.f / 2340}, {1, 2200.f / 2340});
    EXPECT_NEAR(Panel(canvas)->anchorMin().y, 0.043f, 1e-3);
    EXPECT_NEAR(Panel(canvas)->anchorMax().y, 0.940f, 1e-3);
    // Only the panel moves: the background still covers the whole screen, offsets untouched.
    ExpectAnchors(Panel(canvas, "Background"), {0, 0}, {1, 1});
    EXPECT_EQ(Panel(canvas)->offsetMin(), (Vector2{0, 0}));
    // The panel's rect is the safe area in layout units (the canvas scales by 1080 / 1080).
    EXPECT_NEAR(CanvasHelper::GetSafeAreaSize().y, 2100, 0.5f);
    EXPECT_NEAR(CanvasHelper::GetCanvasSize().y, 2340, 0.5f);
}

TEST_F(CanvasHelperTest, ABackdropInsideThePanelStillCoversTheWholeScreen) {
    Screen(1080, 2340, {0, 100, 1080, 2100});
    auto* canvas = Canvas("Play");
    auto* backdrop = SceneObject::Create("BackgroundBlur", canvas->Find("SafeArea"));
    backdrop->AddComponent<engine::RectTransform>();
    backdrop->AddComponent<tessaro::CoverCanvas>();
    tessaro::FitCanvas(canvas, "SafeArea");
    eng.RunFrames(2);
    ui.PrepareForDraw();
    engine::Vector3 got[4], want[4];
    engine::RectTransform::Of(backdrop)->GetWorldCorners(got);
    engine::RectTransform::Of(canvas)->GetWorldCorners(want);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3);
    }
    // The notch goes away: the backdrop still covers exactly the screen.
    eng.screen().safeArea = {0, 0, 1080, 2340};
    eng.RunFrames(2);
    ui.PrepareForDraw();
    EXPECT_NEAR(engine::RectTransform::Of(backdrop)->size().y, 2340, 0.01);
    EXPECT_NEAR(engine::RectTransform::Of(backdrop)->offsetMin().y, 0, 0.01);
}

TEST_F(CanvasHelperTest, WithoutAPanelNothingIsReanchored) {
    Screen(1080, 2340, {0, 100, 1080, 2100});
    auto* canvas = Canvas("Dialogs");
    tessaro::FitCanvas(canvas);
    eng.RunFrames(1);
    ExpectAnchors(Panel(canvas), {0, 0}, {1, 1});
    EXPECT_NEAR(CanvasHelper::GetSafeAreaSize().y, 2340, 0.5f);  // falls back to the canvas
    // A path that names nothing is reported and fitted without a panel, never a crash.
    auto* other = Canvas("Other");
    ASSERT_NE(tessaro::FitCanvas(other, "NoSuchPanel"), nullptr);
    eng.RunFrames(1);
    ExpectAnchors(Panel(other), {0, 0}, {1, 1});
}

TEST_F(CanvasHelperTest, ASafeAreaChangeRefitsEveryCanvasOnce) {
    Screen(1080, 2340, {0, 0, 1080, 2340});
    auto* play = Canvas("Play");
    auto* dialogs = Canvas("Dialogs");
    tessaro::FitCanvas(play, "SafeArea");
    tessaro::FitCanvas(dialogs, "SafeArea");
    eng.RunFrames(1);
    ExpectAnchors(Panel(play), {0, 0}, {1, 1});

    eng.screen().safeArea = {0, 100, 1080, 2100};  // the phone rotates back, a notch appears
    eng.RunFrames(1);
    for (auto* c : {play, dialogs}) ExpectAnchors(Panel(c), {0, 100.f / 2340}, {1, 2200.f / 2340});

    // Nothing changed since: no canvas is refitted again, however many frames run.
    for (auto* c : {play, dialogs}) Panel(c)->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    eng.RunFrames(5);
    for (auto* c : {play, dialogs}) ExpectAnchors(Panel(c), {0.25f, 0.25f}, {0.75f, 0.75f});

    // The watching canvas goes; the next one takes over the watch.
    engine::Destroy(play);
    eng.RunFrames(1);
    eng.screen().safeArea = {0, 0, 1080, 2340};
    eng.RunFrames(1);
    ExpectAnchors(Panel(dialogs), {0, 0}, {1, 1});
}

TEST_F(CanvasHelperTest, WideScreensScaleByHeight) {
    struct Case {
        int w, h;
        float expectedMatch;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f},  // 9:16 is wider than 0.56: match height
        {1536, 2048, 1.0f},  // a tablet
        {1080, 2340, 0.3f},  // a tall phone keeps the layout's value
        {1080, 1929, 0.3f},  // 0.5599: just under the rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen(c.w, c.h, {0, 0, float(c.w), float(c.h)});
        auto* canvas = Canvas("Play", 0.3f);
        tessaro::FitCanvas(canvas);
        EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), c.expectedMatch);
        engine::Destroy(canvas);
        eng.RunFrames(1);
    }
}

TEST_F(CanvasHelperTest, ResolutionAndOrientationChangesRaiseTheirEvents) {
    Screen(1080, 1920, {0, 0, 1080, 1920});
    int resolution = 0, orientation = 0;
    CanvasHelper::onResolutionChange.AddListener([&] { ++resolution; });
    CanvasHelper::onOrientationChange.AddListener([&] { ++orientation; });
    auto* canvas = Canvas("Play");
    tessaro::FitCanvas(canvas, "SafeArea");
    eng.RunFrames(3);
    EXPECT_EQ(resolution, 0);
    EXPECT_EQ(orientation, 0);
    EXPECT_FALSE(CanvasHelper::isLandscape());

    eng.screen().Resize(1920, 1080);
    eng.screen().orientation = engine::ScreenOrientation::LandscapeLeft;
    eng.RunFrames(3);
    EXPECT_EQ(resolution, 1);
    EXPECT_EQ(orientation, 1);
    EXPECT_TRUE(CanvasHelper::isLandscape());

    // A resized window with a fixed safe area: the panel is fitted to the new screen.
    eng.screen().safeArea = {0, 0, 1000, 1000};
    eng.RunFrames(1);
    ExpectAnchors(Panel(canvas), {0, 0}, {1000.f / 1920, 1000.f / 1080});
    eng.screen().width = 2000;
    eng.screen().height = 1000;
    eng.RunFrames(1);
    EXPECT_EQ(resolution, 2);
    ExpectAnchors(Panel(canvas), {0, 0}, {0.5f, 1});
}

}  // namespace
