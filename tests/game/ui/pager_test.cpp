// The tab pager: tab placement, the swipe measure and its threshold, snapping, drag clamps; and
// the nested list's choice of direction, through the UI's pointer events.
#include <gtest/gtest.h>

#include "pager_fixture.h"

using engine::PointerEventData;
using engine::Vector2;
using tessaro::testing::PagerFixture;

namespace {

PointerEventData At(float x, float y = 1000) {
    PointerEventData e;
    e.position = {x, y};
    return e;
}

TEST(MySnapScroll, TabsAreOneScreenWideAroundTheMiddleOne) {
    PagerFixture f;
    EXPECT_FLOAT_EQ(f.pager->tabSize(), 1080);  // the design width at this tall screen's aspect
    const std::vector<float> expected{-2160, -1080, 0, 1080, 2160};
    EXPECT_EQ(f.pager->tabsPos(), expected);
    for (int i = 0; i < 5; ++i) {
        auto* tab = engine::RectTransform::Of(f.pager->Tabs[std::size_t(i)].get());
        EXPECT_FLOAT_EQ(tab->anchoredPosition().x, expected[std::size_t(i)]);
        EXPECT_FLOAT_EQ(tab->size().y, 1600);  // only the width is set
    }
    EXPECT_EQ(f.pager->MinTabIndex, 2);
}

TEST(MySnapScroll, SwipesLongerThanFifteenOf159TurnOnePage) {
    // finger: pixels moved to the right (negative: to the left). 105 px is exactly 15/159 of 1113.
    struct Case {
        int from;
        float finger;
        int to;
    };
    const Case cases[] = {
        {2, -105, 2}, {2, 105, 2},    // exactly the threshold: the strip springs back
        {2, -106, 3}, {2, 106, 1},    // just past it
        {2, -1000, 3}, {2, 1000, 1},  // a long swipe still turns one page
        {4, -300, 4}, {0, 300, 0},    // nothing beyond the last or before the first tab
        {4, 300, 3}, {0, -300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.finger));
        PagerFixture f;
        f.pager->SetMixTabIndex(c.from);
        f.pager->StartDrag(At(500));
        EXPECT_TRUE(f.pager->IsDragging);
        f.pager->StopDrag(At(500 + c.finger, 1300));  // vertical movement does not count
        EXPECT_EQ(f.pager->MinTabIndex, c.to);
        EXPECT_FALSE(f.pager->IsDragging);
        EXPECT_EQ(f.callbacks, 1);
    }
}

TEST(MySnapScroll, EasesTowardsTheFocusedTabWhileNotDragged) {
    PagerFixture f;
    f.pager->SetMixTabIndex(3);
    f.eng.RunFrames(1);
    EXPECT_NEAR(f.stripX(), -1080 * 8.0f / 60, 0.01);  // 13 % of the gap in one 60 Hz frame
    f.pager->IsDragging = true;  // a swipe holds it where it is
    const float held = f.stripX();
    f.eng.RunFrames(10);
    EXPECT_FLOAT_EQ(f.stripX(), held);
    f.pager->IsDragging = false;
    f.eng.Advance(3);
    EXPECT_NEAR(f.stripX(), -1080, 0.01);
    f.pager->SetMixTabIndex(0);
    f.eng.Frame(0.2);  // a long frame closes the whole gap at once
    EXPECT_FLOAT_EQ(f.stripX(), 2160);
}

TEST(MySnapScroll, DragKeepsTheStripBetweenTheFirstAndTheLastTab) {
    PagerFixture f;
    f.pager->StartDrag(At(500));
    f.strip->SetAnchoredPosition({2500, 0});
    f.pager->OnDrag(At(0));
    EXPECT_FLOAT_EQ(f.stripX(), 2160);
    f.strip->SetAnchoredPosition({-3000, 0});
    f.pager->OnDrag(At(0));
    EXPECT_FLOAT_EQ(f.stripX(), -2160);
    f.strip->SetAnchoredPosition({700, 0});
    f.pager->OnDrag(At(0));
    EXPECT_FLOAT_EQ(f.stripX(), 700);
    EXPECT_TRUE(f.pager->IsDragging);
}

TEST(NestedScrollView, VerticalDragScrollsTheListAndLeavesThePage) {
    PagerFixture f;
    f.Gesture({{0, -10}, {0, -100}, {-300, -400}});  // up, then drifting left: still a vertical drag
    EXPECT_TRUE(f.list->dragVertical());
    EXPECT_GT(f.listY(), 300);
    EXPECT_FLOAT_EQ(f.stripX(), 0);
    EXPECT_EQ(f.pager->MinTabIndex, 2);
    EXPECT_FALSE(f.pager->IsDragging);  // cleared at the end of the vertical drag
    EXPECT_EQ(f.callbacks, 0);
}

TEST(NestedScrollView, HorizontalDragMovesTheStripAndTurnsThePage) {
    PagerFixture f;
    f.Gesture({{-10, 0}, {-100, -5}, {-300, -200}});  // left, then drifting up: still horizontal
    EXPECT_FALSE(f.list->dragVertical());
    EXPECT_FLOAT_EQ(f.listY(), 0);
    EXPECT_EQ(f.pager->MinTabIndex, 3);
    EXPECT_EQ(f.callbacks, 1);
    EXPECT_LT(f.stripX(), -250);  // the outer view carried the strip with the finger
    f.eng.Advance(3);
    EXPECT_NEAR(f.stripX(), -1080, 0.5);
}

// The drag begins at (10, 10) (pixels, y down) and goes on diagonally with equal components:
// the direction stays open, and the first step whose components differ decides it. (A fresh
// strip rests exactly at 0, which keeps the equal steps exactly equal in the list's space.)
TEST(NestedScrollView, EqualStepsLeaveTheDirectionOpen) {
    PagerFixture f;
    f.Gesture({{10, -10}, {30, -30}, {40, -90}, {300, -100}});
    EXPECT_TRUE(f.list->dragVertical());  // decided by (40, -90), kept through (300, -100)
    EXPECT_GT(f.listY(), 50);
    EXPECT_EQ(f.pager->MinTabIndex, 2);
    EXPECT_FALSE(f.pager->IsDragging);
}

TEST(NestedScrollView, UndecidedStepsFollowAFreshViewsDefaultAcross) {
    PagerFixture f;
    f.Gesture({{10, 10}, {30, 30}});
    EXPECT_FALSE(f.list->dragVertical());
    EXPECT_GT(f.stripX(), 15);  // the equal step went to the outer view
    EXPECT_FLOAT_EQ(f.listY(), 0);
}

TEST(NestedScrollView, UndecidedStepsFollowTheLastDragsDirection) {
    PagerFixture f;
    f.Gesture({{0, -10}, {0, -200}});
    ASSERT_TRUE(f.list->dragVertical());
    const float scrolled = f.listY();
    const Vector2 start{PagerFixture::SCREEN_W / 2.0f, PagerFixture::SCREEN_H / 2.0f};
    f.ui.events().QueuePointerDown(start);
    f.eng.RunFrames(1);
    for (Vector2 o : {Vector2{-10, -10}, Vector2{-60, -60}}) {
        f.ui.events().QueuePointerMove(start + o);
        f.eng.RunFrames(1);
    }
    EXPECT_GT(f.listY(), scrolled + 40);  // the equal step scrolled the list
    EXPECT_FLOAT_EQ(f.stripX(), 0);
    f.ui.events().QueuePointerMove(start + Vector2{-400, -70});
    f.eng.RunFrames(1);
    EXPECT_FALSE(f.list->dragVertical());
    const float atDecision = f.listY();
    f.ui.events().QueuePointerUp(start + Vector2{-450, -90});
    f.eng.RunFrames(1);
    EXPECT_FLOAT_EQ(f.listY(), atDecision);
    EXPECT_EQ(f.pager->MinTabIndex, 3);
}

}  // namespace
