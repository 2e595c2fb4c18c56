// The pager demonstration stage as a player uses it, on a notched phone screen: page buttons,
// swipes across the lists, scrolling a list, tapping a row.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/stage/stages.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_runtime.h"
#include "game/effects/addition_button.h"
#include "game/effects/canvas_helper.h"
#include "game/demo/demo_pager.h"
#include "game/ui/my_snap_scroll.h"
#include "game/ui/nested_scroll_view.h"

using engine::SceneObject;
using engine::Vector2;

namespace {

// Runs the real demo stage with its UI. The engine is declared before the UI runtime because the
// latter is built from it and has to be destroyed first.
struct DemoPagerTest : ::testing::Test {
    engine::Engine eng;
    engine::UiRuntime ui{eng};
    SceneObject* root = nullptr;
    tessaro::MySnapScroll* pager = nullptr;

    void SetUp() override {
        // This state is static and outlives a test, so it is dropped both here and in TearDown;
        // otherwise one test's screen would leak into the next.
        tessaro::CanvasHelper::ForgetScreenState();
        engine::Resources::SetRoot(TESSARO_TEST_ASSETS);
        eng.screen().Resize(1080, 2340);
        // The rectangle is measured from the bottom: it starts at 100 and is 2100 high, so it ends
        // at 2200 and leaves 2340 - 2200 = 140 pixels for the notch.
        eng.screen().safeArea = {0, 100, 1080, 2100};  // a notch on top, a gesture bar below
        eng.screen().safeAreaOverridden = true;
        tessaro::RegisterDemoStages(eng);
        ASSERT_TRUE(eng.stages().LoadNow(tessaro::DEMO_PAGER_STAGE));
        eng.RunFrames(2);
        root = eng.world().FindRoot("DemoPager");
        ASSERT_NE(root, nullptr);
        pager = root->Find("SafeArea/Pager")->GetComponent<tessaro::MySnapScroll>();
        ASSERT_NE(pager, nullptr);
    }
    void TearDown() override { tessaro::CanvasHelper::ForgetScreenState(); }

    // Gives screen pixels with y growing downwards, the form the pointer queue takes. A path
    // without a usable node is reported by name.
    Vector2 Centre(const std::string& path) {
        Vector2 px;
        EXPECT_TRUE(engine::NodeScreenCenter(root->Find(path), px)) << path;
        return px;
    }
    // Press and release are queued for the same frame at one point, so there is no movement that
    // could pass for a drag.
    void Tap(Vector2 px) {
        ui.events().QueuePointerDown(px);
        ui.events().QueuePointerUp(px);
        eng.RunFrames(1);
    }
    // Moves in equal steps, one per frame, so the scroll views see a gradual gesture: 400 pixels
    // in 12 steps is about 33 a frame. The last step lands exactly on the end point, where the
    // release follows.
    void Drag(Vector2 from, Vector2 to, int steps = 12) {
        ui.events().QueuePointerDown(from);
        eng.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            ui.events().QueuePointerMove(from + (to - from) * (float(i) / float(steps)));
            eng.RunFrames(1);
        }
        ui.events().QueuePointerUp(to);
        eng.RunFrames(1);
    }
    // Pages are 1080 apart and page 2 sits at zero, so the strip rests at (2 - page) * 1080: -1080
    // for page 3 and 2160 for page 0.
    float stripX() { return engine::RectTransform::Of(root->Find("SafeArea/Pager/Strip"))->anchoredPosition().x; }
    float listY(int page) {
        return engine::RectTransform::Of(root->Find("SafeArea/Pager/Strip/Tab" + std::to_string(page) + "/List/Content"))
            ->anchoredPosition()
            .y;
    }
};

TEST_F(DemoPagerTest, TheBarStaysClearOfTheNotchAndEveryButtonPresses) {
    // The top 140 pixels are the notch: the page buttons sit below it.
    auto* bar = engine::RectTransform::Of(root->Find("SafeArea/TabBar"));
    engine::Vector3 corners[4];
    bar->GetWorldCorners(corners);
    const Vector2 top = engine::WorldToScreen(corners[1], 1);
    // Screen y counts from the top here, so a larger value is lower down. One pixel is allowed for
    // rounding.
    EXPECT_GE(top.y, 140 + 150 - 1);  // 150 units below the safe area's top
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(root->Find("SafeArea/TabBar/ButtonTab" + std::to_string(i))->GetComponent<tessaro::AdditionButton>(),
                  nullptr);
    EXPECT_NE(root->Find("SafeArea/Pager/Strip/Tab2/List/Content/Row0")->GetComponent<tessaro::AdditionButton>(),
              nullptr);
}

TEST_F(DemoPagerTest, SwipesAndPageButtonsTurnThePages) {
    EXPECT_EQ(pager->MinTabIndex, 2);
    EXPECT_NEAR(stripX(), 0, 0.01);
    // A point on the screen, not on the page: it stays valid for the later drag although page 2
    // has moved away by then.
    const Vector2 middle = Centre("SafeArea/Pager/Strip/Tab2/List");
    Drag(middle, middle + Vector2{-400, 20});  // finger to the left: the next page
    // The index changes as soon as the finger lifts, while the strip is still gliding; its
    // position is checked only after two more seconds.
    EXPECT_EQ(pager->MinTabIndex, 3);
    eng.Advance(2);
    EXPECT_NEAR(stripX(), -1080, 0.5);
    // The 20 pixels of vertical slip in the swipe must not have scrolled the list.
    EXPECT_FLOAT_EQ(listY(2), 0);

    Drag(middle, middle + Vector2{60, 0});  // too short: the page springs back
    eng.Advance(2);
    EXPECT_EQ(pager->MinTabIndex, 3);
    EXPECT_NEAR(stripX(), -1080, 0.5);

    Tap(Centre("SafeArea/TabBar/ButtonTab0"));
    eng.Advance(2);
    EXPECT_EQ(pager->MinTabIndex, 0);
    EXPECT_NEAR(stripX(), 2160, 0.5);
}

TEST_F(DemoPagerTest, SwipingUpScrollsThePagesListAndTappingARowAnswers) {
    const Vector2 middle = Centre("SafeArea/Pager/Strip/Tab2/List");
    // Mostly vertical, so the list takes the gesture and the 30 pixels sideways must not turn the
    // page.
    Drag(middle, middle + Vector2{30, -600});
    EXPECT_EQ(pager->MinTabIndex, 2);
    EXPECT_GT(listY(2), 400);
    // Lets the movement die down, so the rows stand still while one is located and tapped.
    eng.Advance(2);
    EXPECT_NEAR(stripX(), 0, 0.5);

    // The first row wholly in view after the scroll answers a tap.
    const Vector2 listTop = Centre("SafeArea/Pager/Strip/Tab2/List") -
                            Vector2{0, engine::RectTransform::Of(root->Find("SafeArea/Pager/Strip/Tab2/List"))->size().y / 2};
    // Looks for the first row whose centre lies at least 100 pixels below the top edge of the
    // list; rows above that are scrolled away or cut off. The row count bounds the search.
    int row = 0;
    while (row < tessaro::DEMO_PAGER_ROWS &&
           Centre("SafeArea/Pager/Strip/Tab2/List/Content/Row" + std::to_string(row)).y < listTop.y + 100)
        ++row;
    ASSERT_GT(row, 2);  // the first rows have scrolled out of view
    ASSERT_LT(row, tessaro::DEMO_PAGER_ROWS);
    auto* title = root->Find("SafeArea/TextTitle")->GetComponent<engine::Text>();
    Tap(Centre("SafeArea/Pager/Strip/Tab2/List/Content/Row" + std::to_string(row)));
    // Pages and rows are shown counting from one, so Tab2 reads as page 3. The two escaped bytes
    // are the UTF-8 form of the middle dot.
    EXPECT_EQ(title->text(), "Page 3 \xC2\xB7 row " + std::to_string(row + 1) + " tapped");
}

}  // namespace
