// Raycast order and covering, button click rules, the drag threshold and the click a drag cancels.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// The tests place boxes on a canvas, ask which one a screen point hits, and feed pointer input
// through the event system. Queued downs, moves and ups are handled in order when the engine runs
// a frame, so checks on buttons and logs come after RunFrames. Recorder components append to a
// shared list, which makes the order of calls across objects visible. The last test covers how the
// UI runtime hooks into the engine's input step and lets go of it.
TEST(Raycast, TopmostTargetInDrawOrder) {
    UiFixture f;
    auto* back = f.Box("Back", nullptr, {0, 0}, {400, 400});
    auto* front = f.Box("Front", nullptr, {100, 0}, {200, 200});
    // Spans x from -175 to -125, clear of Front, which starts at 0. It is drawn after its parent
    // Back, so it wins there.
    auto* child = f.Box("Child", back, {-150, 0}, {50, 50});  // a child of the earlier sibling
    EXPECT_EQ(f.ui.events().Raycast(Px(100, 0)), front);
    EXPECT_EQ(f.ui.events().Raycast(Px(-100, 0)), back);
    EXPECT_EQ(f.ui.events().Raycast(Px(-150, 0)), child);
    EXPECT_EQ(f.ui.events().Raycast(Px(300, 300)), nullptr);
    // The point lies in both Front and Back, and the full list keeps the covered one too.
    EXPECT_EQ(f.ui.events().RaycastAll(Px(100, 0)).size(), 2u);

    // Front is taken out of the raycast in three ways, one at a time: by its target flag, by being
    // inactive, and by its group. The first two are restored before the next, so each result has a
    // single cause.
    front->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(f.ui.events().Raycast(Px(100, 0)), back);
    front->GetComponent<Image>()->SetRaycastTarget(true);
    front->SetActive(false);
    EXPECT_EQ(f.ui.events().Raycast(Px(100, 0)), back);
    front->SetActive(true);
    front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(f.ui.events().Raycast(Px(100, 0)), back);

    // A canvas with a higher sorting order covers everything, wherever it sits in the tree.
    auto* overlayNode = SceneObject::Create("Overlay");
    overlayNode->AddComponent<Canvas>()->SetSortingOrder(5);
    overlayNode->SetAsFirstSibling();
    auto* veil = f.Box("Veil", overlayNode, {0, 0}, {1080, 1920});
    veil->GetComponent<Image>()->SetAlpha(0);  // invisible still blocks
    EXPECT_EQ(f.ui.events().Raycast(Px(-100, 0)), veil);
    // Below the main canvas the veil no longer covers anything, and the same point reaches Back
    // again.
    overlayNode->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(f.ui.events().Raycast(Px(-100, 0)), back);
}

TEST(Raycast, RotatedNodesAndScrollViewportClipping) {
    UiFixture f;
    auto* bar = f.Box("Bar", nullptr, {0, 0}, {600, 40});
    bar->SetLocalEulerAngles({0, 0, 90});
    // After the quarter turn the bar is 40 wide and 600 high, so 250 up is inside its half length
    // of 300 and 250 sideways is outside.
    EXPECT_EQ(f.ui.events().Raycast(Px(0, 250)), bar);
    EXPECT_EQ(f.ui.events().Raycast(Px(250, 0)), nullptr);

    auto* view = f.Box("View", nullptr, {0, -600}, {400, 200}, false);
    view->AddComponent<ScrollRect>();
    // The view spans y from -700 to -500 and the item, centred at -600 + 80 = -520, spans -570 to
    // -470. The strip above -500 is clipped.
    auto* item = f.Box("Item", view, {0, 80}, {100, 100});  // pokes out above the viewport
    EXPECT_EQ(f.ui.events().Raycast(Px(0, -510)), item);
    // Still inside the item's own rectangle, but 10 units above the viewport's edge.
    EXPECT_EQ(f.ui.events().Raycast(Px(0, -490)), nullptr);

    // The renderer sees the same clip.
    bool seen = false;
    f.ui.ForEachDrawable([&](const DrawItem& d) {
        // The bar is drawn as well, so other nodes are passed over; the flag then proves that the
        // item was visited at all.
        if (d.node != item) return;
        seen = true;
        EXPECT_TRUE(d.clipped);
        // Pixel rows count from the top: the view's upper edge at layout y -500 is row 960 + 500 =
        // 1460, and its left edge is 540 - 200 = 340.
        EXPECT_EQ(d.clip, (PixelRect{540 - 200, 960 + 600 - 100, 400, 200}));
        EXPECT_NEAR(d.screenCenter.y, 960 + 520, 1e-3);
        EXPECT_NEAR(d.pixelSize.x, 100, 1e-3);
    });
    EXPECT_TRUE(seen);
}

struct ClickCase {
    const char* name;
    bool interactable;
    bool groupInteractable;
    bool covered;
    // The press is at (0, 0) in every case; only the release point differs.
    Vector2 release;  // layout point of the release
    int clicks;
};

TEST(Button, ClickRules) {
    const ClickCase cases[] = {
        {"plain tap", true, true, false, {0, 0}, 1},
        {"released elsewhere on it", true, true, false, {90, 40}, 1},
        {"moved off before release", true, true, false, {300, 0}, 0},
        {"disabled", false, true, false, {0, 0}, 0},
        {"group not interactable", true, false, false, {0, 0}, 0},
        {"covered by a later sibling", true, true, true, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        auto* panel = f.Box("Panel", nullptr, {0, 0}, {1000, 1000}, false);
        auto* group = panel->AddComponent<CanvasGroup>();
        int clicks = 0, behind = 0;
        // Made before the button, so it lies beneath it. Its own counter would show a press or
        // click that fell through.
        f.ButtonBox("Behind", panel, {0, 0}, {600, 600}, &behind);
        Button* button = f.ButtonBox("Button", panel, {0, 0}, {200, 100}, &clicks);
        button->SetInteractable(c.interactable);
        group->SetInteractable(c.groupInteractable);
        // Added last, so it is drawn over the button and takes the press at the centre.
        if (c.covered) f.Box("Cover", panel, {0, 0}, {300, 300});
        f.ui.events().QueuePointerDown(Px(0, 0));
        // Press and release go through separate frames, so the pressed state can be read in
        // between.
        f.eng.RunFrames(1);
        EXPECT_EQ(button->pressed(), c.interactable && c.groupInteractable && !c.covered);
        f.ui.events().QueuePointerUp(Px(c.release.x, c.release.y));
        f.eng.RunFrames(1);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(behind, 0);  // a disabled or covered button still shields what is behind
        // The pressed state must clear on release even when the pointer left the button and no
        // click follows.
        EXPECT_FALSE(button->pressed());
    }
}

TEST(Button, PressAndReleaseReachEveryHandlerOnTheButton) {
    UiFixture f;
    std::vector<std::string> log;
    int clicks = 0;
    Button* b = f.ButtonBox("B", nullptr, {0, 0}, {200, 100}, &clicks);
    b->object()->AddComponent<PressRecorder>(&log);
    auto* label = f.Box("Label", b->object(), {0, 0}, {100, 50});  // the hit bubbles up to B
    (void)label;
    f.Tap(Px(0, 0));
    EXPECT_EQ(clicks, 1);
    // The recorder sits next to the Button on the same object and gets each event once, with the
    // click after the release.
    EXPECT_EQ(log, (std::vector<std::string>{"B:down", "B:up", "B:click"}));
}

TEST(Drag, ThresholdAndTheClickItCancels) {
    // One distance just below the threshold and one exactly on it: 10 already counts as a drag.
    for (float distance : {9.0f, 10.0f}) {
        SCOPED_TRACE(distance);
        UiFixture f;
        // Both recorders write to this one list, so the order between the item and the list behind
        // it can be checked.
        std::vector<std::string> log;
        auto* list = f.Box("List", nullptr, {0, 0}, {600, 600});
        list->AddComponent<DragRecorder>(&log);  // a drag handler above the button
        int clicks = 0;
        Button* button = f.ButtonBox("Item", list, {0, 0}, {200, 100}, &clicks);
        button->object()->AddComponent<PressRecorder>(&log);
        f.ui.events().QueuePointerDown(Px(0, 0));
        // Half the distance is under the threshold in both runs. The next step is just as short,
        // so a drag at 10 shows that the distance is measured from the press and not from the last
        // move.
        f.ui.events().QueuePointerMove(Px(0, distance * 0.5f));
        f.ui.events().QueuePointerMove(Px(0, distance));
        f.eng.RunFrames(1);
        bool dragged = distance >= 10;
        // Starting the drag takes the press away from the button while the pointer is still down.
        EXPECT_EQ(button->pressed(), !dragged);
        f.ui.events().QueuePointerUp(Px(0, distance));
        f.eng.RunFrames(1);
        EXPECT_EQ(clicks, dragged ? 0 : 1);
        // The list gets its init with the press, whether or not a drag follows. When the drag
        // begins, the item gets its up before the first drag call, and the real release then
        // brings only the end, with no click.
        std::vector<std::string> expected =
            dragged ? std::vector<std::string>{"Item:down", "List:init", "List:begin", "Item:up", "List:drag",
                                               "List:end"}
                    : std::vector<std::string>{"Item:down", "List:init", "Item:up", "Item:click"};
        EXPECT_EQ(log, expected);
    }
}

TEST(Drag, ObjectsGoneMidGestureAreSkipped) {
    UiFixture f;
    std::vector<std::string> log;
    auto* list = f.Box("List", nullptr, {0, 0}, {600, 600});
    list->AddComponent<DragRecorder>(&log);
    f.ui.events().QueuePointerDown(Px(0, 0));
    f.ui.events().QueuePointerMove(Px(0, 50));
    f.eng.RunFrames(1);
    Destroy(list);
    // The destroy is deferred, so a frame has to pass before the list is really gone.
    f.eng.RunFrames(1);
    f.ui.events().QueuePointerMove(Px(0, 80));
    f.ui.events().QueuePointerUp(Px(0, 80));
    f.eng.RunFrames(1);
    // The later move and release find no receiver, so neither another drag nor an end is logged.
    EXPECT_EQ(log, (std::vector<std::string>{"List:init", "List:begin", "List:drag"}));
    // The release must still reset the pointer, although the object that was being dragged no
    // longer exists.
    EXPECT_FALSE(f.ui.events().pointerDown());
}

TEST(Pointer, SecondPointerIgnoredAndALostReleaseDoesNotWedgeThePointer) {
    UiFixture f;
    std::vector<std::string> log;
    int clicks = 0;
    Button* b = f.ButtonBox("B", nullptr, {0, 0}, {200, 100}, &clicks);
    b->object()->AddComponent<PressRecorder>(&log);
    // The second argument is the pointer's id. While id 0 is down, the press and release of id 1
    // leave no trace in the log.
    f.ui.events().QueuePointerDown(Px(0, 0), 0);
    f.ui.events().QueuePointerDown(Px(0, 0), 1);  // a second finger
    f.ui.events().QueuePointerUp(Px(0, 0), 1);
    f.ui.events().QueuePointerDown(Px(0, 0), 0);  // the first finger's release never came
    f.ui.events().QueuePointerUp(Px(0, 0), 0);
    f.eng.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // The repeated down for id 0 first closes the old press with an up but no click, then opens a
    // new one, which ends in the only click.
    EXPECT_EQ(log, (std::vector<std::string>{"B:down", "B:up", "B:down", "B:up", "B:click"}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST(UiRuntime, ChainsTheEarlierInputHookAndUnhooksSafely) {
    Engine eng;
    std::vector<std::string> order;
    // Set before the runtime is made, so the runtime finds a hook in place and must call it ahead
    // of its own input handling.
    eng.onInput = [&] { order.push_back("backend"); };
    // Held by pointer so that it can be destroyed while the engine goes on running.
    auto ui = std::make_unique<UiRuntime>(eng);
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* node = SceneObject::Create("B", canvas);
    node->AddComponent<RectTransform>();
    node->AddComponent<Image>();
    node->AddComponent<PressRecorder>(&order);
    ui->events().QueuePointerDown(Px(0, 0));
    eng.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"backend", "B:down"}));
    ui.reset();
    eng.RunFrames(1);  // the hook outlives the runtime harmlessly
    // The third entry is the earlier hook being called again; the UI adds nothing after its
    // runtime is gone.
    EXPECT_EQ(order.size(), 3u);
}

}  // namespace
}  // namespace engine::testing
