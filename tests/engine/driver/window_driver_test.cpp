// The automation driver on a real window (SDL's dummy video driver): frames pass in real time,
// are drawn, and taps reach the widgets under them as in a headless session.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/test_assets.h"
#include "engine/backend/sdl/driven_window.h"
#include "engine/backend/sdl/window_backend.h"
#include "engine/driver/driver.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;
using nlohmann::json;

// Members are destroyed in reverse order, so the driver goes before the driven window it was built
// on, that before the real window, and the engine and its assets last. Moving a member can leave
// one of them outliving what it was built from.
struct DrivenFixture {
    backend_test::TestAssets assets;
    Engine engine;
    std::unique_ptr<WindowBackend> window;
    std::unique_ptr<DrivenWindow> driven;
    std::unique_ptr<Driver> driver;
    int clicks = 0;
    std::string error;

    // When no window opens, the constructor stops early: driver stays null and error holds the
    // reason. A test must therefore check window before its first Ask, which goes straight through
    // driver.
    DrivenFixture() {
        WindowOptions options;
        options.width = 540;
        options.height = 960;
        window = WindowBackend::Open(engine, options, &error);
        if (!window) return;
        driven = std::make_unique<DrivenWindow>(*window);
        driver = std::make_unique<Driver>(*driven);
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        auto* node = SceneObject::Create("Button", canvas);
        node->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
        node->AddComponent<Image>();
        // The listener captures this, so the fixture has to stay at one address; the tests build
        // it in place and never copy it.
        node->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
    json Ask(const std::string& line) { return json::parse(driver->Execute(line)); }
};

TEST(WindowDriver, AdvancePassesRealTimeAndFramesRunEvenAtRest) {
    DrivenFixture f;
    if (!f.window) GTEST_SKIP() << "no window on this machine: " << f.error;
    json a = f.Ask("advance 0.3");
    ASSERT_EQ(a["ok"], true) << a.dump();
    // The bound sits below the 0.3 asked for, leaving 0.05 of slack for real timing.
    EXPECT_GE(a["time"].get<double>(), 0.25) << "the window's clock is real time";
    EXPECT_GE(a["frames"].get<int>(), 1);
    // A still scene rests between frames under advance, but `frames` runs every one asked for.
    const auto before = f.engine.time().frameCount;
    ASSERT_EQ(f.Ask("frames 5")["ok"], true);
    EXPECT_EQ(f.engine.time().frameCount - before, 5);
    EXPECT_GE(f.window->framesDrawn(), 1) << "the window shows its picture";
}

// The window rests through a still second and a half and then catches its clocks up in one
// frame: it once replayed the rest in quarter-second frames (a day of them froze it for 6 s).
TEST(WindowDriver, ARestIsCaughtUpInOneFrame) {
    DrivenFixture f;
    if (!f.window) GTEST_SKIP() << "no window on this machine: " << f.error;
    ASSERT_EQ(f.Ask("advance 0.2")["ok"], true);  // the first picture is drawn and the loop rests
    const double before = f.engine.time().unscaledTime;
    json a = f.Ask("advance 1.5");
    ASSERT_EQ(a["ok"], true) << a.dump();
    EXPECT_LE(a["frames"].get<int>(), 3) << a.dump();  // a wake-up or two, not a frame per quarter second
    EXPECT_GE(f.engine.time().unscaledTime - before, 1.45) << "the clocks have passed the rest";
}

TEST(WindowDriver, TapsReachTheWidgetUnderThem) {
    DrivenFixture f;
    if (!f.window) GTEST_SKIP() << "no window on this machine: " << f.error;
    json a = f.Ask("tap Canvas/Button");
    ASSERT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["pressed"], "Canvas/Button");
    EXPECT_EQ(f.clicks, 1);
    // The point lies in a corner of the 540 x 960 window; the answer carries a JSON null and
    // clicks stays at 1.
    EXPECT_EQ(f.Ask("tap_at 5 5")["pressed"], nullptr) << "beside the button nothing is pressed";
    EXPECT_EQ(f.clicks, 1);
}

}  // namespace
