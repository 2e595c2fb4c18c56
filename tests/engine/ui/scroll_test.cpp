// The scroll view stepped on the virtual clock: clamped, elastic, inertia, normalized position.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// A 400 x 400 viewport at the screen centre over a tall content pinned to its top.
struct ScrollFixture : UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;

    explicit ScrollFixture(MovementType type, float contentHeight = 1200) {
        auto* view = Box("View", nullptr, {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = type;
        auto* c = Box("Content", view, {0, 0}, {400, contentHeight}, false);
        content = RectTransform::Of(c);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->onValueChanged.AddListener([this](Vector2 n) { changes.push_back(n); });
        eng.RunFrames(1);
    }

    // Presses at the centre, moves the pointer up by dy pixels in steps, one step per frame.
    void DragUp(float dy, int steps, bool release = true) {
        ui.events().QueuePointerDown(Px(0, 0));
        eng.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            ui.events().QueuePointerMove(Px(0, dy * float(i) / float(steps)));
            eng.RunFrames(1);
        }
        if (release) {
            ui.events().QueuePointerUp(Px(0, dy));
            eng.RunFrames(1);
        }
    }
    float y() const { return content->anchoredPosition().y; }
};

TEST(ScrollRect, ClampedStopsAtTheEdges) {
    ScrollFixture f(MovementType::Clamped);
    f.scroll->inertia = false;
    f.DragUp(-200, 4);  // pulling down at the top: nothing above to show
    EXPECT_FLOAT_EQ(f.y(), 0);
    // The content follows the pointer from where the drag began (the first 10-pixel step).
    f.DragUp(300, 30);
    EXPECT_NEAR(f.y(), 290, 1e-3);
    f.DragUp(900, 3);   // past the bottom
    EXPECT_NEAR(f.y(), 800, 1e-3);
    f.eng.Advance(2);
    EXPECT_NEAR(f.y(), 800, 1e-3);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0, 1e-4);
    ASSERT_FALSE(f.changes.empty());
    EXPECT_NEAR(f.changes.back().y, 0, 1e-4);
}

TEST(ScrollRect, ElasticOverstretchesAndSpringsBack) {
    ScrollFixture f(MovementType::Elastic);
    f.DragUp(-210, 21, /*release=*/false);
    // Pulled 200 past the top edge of a 400 view: shown about 86 units, never the full pull.
    EXPECT_NEAR(f.y(), -400 * (1 - 1 / (200 * 0.55f / 400 + 1)), 1e-2);
    f.ui.events().QueuePointerUp(Px(0, -210));
    f.eng.RunFrames(1);
    float previous = f.y();
    f.eng.Advance(0.1);
    EXPECT_GT(f.y(), previous);  // on its way back
    EXPECT_LT(f.y(), 0);
    f.eng.Advance(1);
    EXPECT_NEAR(f.y(), 0, 0.05f);
    EXPECT_EQ(f.scroll->velocity(), (Vector2{}));
}

TEST(ScrollRect, InertiaDeceleratesAtTheGivenRate) {
    ScrollFixture f(MovementType::Elastic, 20000);
    f.DragUp(300, 10);  // 30 pixels a frame: about 1800 units a second
    float v0 = f.scroll->velocity().y;
    EXPECT_GT(v0, 1000);
    float y0 = f.y();
    f.eng.RunFrames(1);
    float v1 = f.scroll->velocity().y;
    EXPECT_NEAR(v1 / v0, std::pow(0.135f, 1 / 60.f), 1e-4);
    EXPECT_NEAR(f.y() - y0, v1 / 60, 1e-2);
    // After a second of real time the speed is down to 13.5 %; it comes to rest by itself.
    f.eng.Advance(1 - 1 / 60.0);
    EXPECT_NEAR(f.scroll->velocity().y / v0, 0.135f, 2e-3);
    f.eng.Advance(10);
    EXPECT_EQ(f.scroll->velocity().y, 0);
    float rest = f.y();
    f.eng.Advance(1);
    EXPECT_EQ(f.y(), rest);
    EXPECT_LT(rest, 19600);

    // A new press stops the glide at once.
    f.DragUp(300, 10);
    f.ui.events().QueuePointerDown(Px(0, 0));
    f.eng.RunFrames(1);
    EXPECT_EQ(f.scroll->velocity().y, 0);
}

TEST(ScrollRect, TimeScaleDoesNotSlowTheScroll) {
    ScrollFixture f(MovementType::Elastic, 20000);
    Time::SetTimeScale(0);
    f.DragUp(300, 10);
    float y0 = f.y();
    f.eng.Advance(0.5);
    EXPECT_GT(f.y(), y0 + 100);
}

TEST(ScrollRect, WheelScrollsByStepsAndClamps) {
    ScrollFixture f(MovementType::Clamped);
    f.ui.events().QueueScroll(Px(0, 0), {0, -2});  // two notches towards the user: further down the list
    f.eng.RunFrames(1);
    EXPECT_NEAR(f.y(), 80, 1e-3);
    f.ui.events().QueueScroll(Px(0, 0), {0, 5});
    f.eng.RunFrames(1);
    EXPECT_NEAR(f.y(), 0, 1e-3);
    f.ui.events().QueueScroll(Px(0, 300), {0, -2});  // outside the view
    f.eng.RunFrames(1);
    EXPECT_NEAR(f.y(), 0, 1e-3);
}

TEST(ScrollRect, NormalizedPositionMapsTheHiddenLength) {
    ScrollFixture f(MovementType::Elastic);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
    f.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(f.y(), 800, 1e-3);
    f.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(f.y(), 600, 1e-3);
    // Horizontal is switched off: the content never moves sideways.
    f.scroll->SetNormalizedPosition({1, 0.25f});
    EXPECT_NEAR(f.content->anchoredPosition().x, 0, 1e-3);
}

}  // namespace
}  // namespace engine::testing
