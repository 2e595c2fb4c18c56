/*
 * Drives dialogs through a running engine, frame by frame, and checks how they are created,
 * opened, stacked, counted and hidden. The fixture loads the Load stage, takes the dialog manager
 * from it and stops the stage's own flow, so the tests control what is shown. Show puts a popup
 * into its starting look at once, but the opening effect begins at the end of the frame, so tests
 * call Show, step the engine and then read the backdrop and the group. The manager's dialog list
 * and active count are the state shared by fetching, showing and hiding. Dialogs open on real
 * time, whereas the loading overlay's delay and the DialogWin slide follow game time.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"
#include "game/ui/dialog_win.h"
#include "game_fixture.h"

namespace gamecore_test {
namespace {

using tessaro::GameController;

// Runs an action once, from its next Update (inside a frame).
class RunOnUpdate : public engine::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // The exchange empties the member before the call, so the action runs once and may itself
        // store a new action without having it wiped afterwards.
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

class DialogTest : public GameFixture {
protected:
    // The order matters: the manager is looked up after the stage has loaded, and one frame runs
    // before the stage's coroutines are stopped. Hiding the overlay last makes the active count
    // start at zero, since a shown overlay is counted as a dialog.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(eng.stages().LoadNow("Load"));
        // The cast gives null if the stage installed another kind of manager. The assertion below
        // then fails, and the test body is not run.
        manager = dynamic_cast<TestDialogManager*>(GameController::DialogManager);
        ASSERT_NE(manager, nullptr);
        eng.RunFrames(1);
        loadController->StopAllCoroutines();  // stay on the Load stage
        Overlay()->Hide();
    }

    // Each call goes through the manager, and the first one creates the dialog. Calling this is
    // therefore a step of the test and not a plain lookup.
    CountingPopup* A() { return manager->DialogA(); }
    CountingPopup* B() { return manager->DialogB(); }
    static engine::Image* Backdrop(tessaro::Popup* p) { return p->BackgroundBlur.get(); }
    // Reads x alone, which stands for the whole scale as long as the group is scaled evenly.
    static float GroupScale(tessaro::Popup* p) { return p->Group->localScale().x; }

    TestDialogManager* manager = nullptr;
};

TEST_F(DialogTest, FetchingCreatesOnceAndDoesNotShow) {
    // Must be taken before the first A(), because that call adds the dialog to the list.
    const auto before = manager->ListDialogs.size();
    CountingPopup* dialog = A();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(A(), dialog);
    EXPECT_EQ(manager->ListDialogs.size(), before + 1);
    EXPECT_FALSE(dialog->object()->activeSelf());
    EXPECT_EQ(dialog->object()->parent(), manager->ParentDialog.get());
    EXPECT_EQ(manager->GetNumberActiveDialog(), 0);
    EXPECT_EQ(dialog->loadCompletes, 0);

    // The creation step ran on the active template copy: the laid-out colour is remembered.
    EXPECT_EQ(dialog->blurColor(), kBackdrop);
}

TEST_F(DialogTest, ShowFadesTheBackdropAndScalesTheGroupOnRealTime) {
    CountingPopup* dialog = A();
    // With game time stopped, any progress below can come from real time alone.
    engine::Time::SetTimeScale(0);
    dialog->Show();
    EXPECT_TRUE(dialog->object()->activeSelf());
    EXPECT_EQ(Backdrop(dialog)->alpha(), 0);
    EXPECT_FLOAT_EQ(GroupScale(dialog), 0.7f);
    // The fade changes alpha only, so the laid-out colour must already be in place while the
    // backdrop is still invisible.
    EXPECT_EQ(Backdrop(dialog)->color().r, kBackdrop.r);
    EXPECT_EQ(dialog->loadCompletes, 0) << "the effect starts at the end of the frame";
    eng.RunFrames(1);
    EXPECT_EQ(dialog->loadCompletes, 1);
    EXPECT_EQ(dialog->showCompletes, 0);
    // Part of the way through, the alpha must lie strictly between 0 and its laid-out value, which
    // rules out a jump to the end.
    eng.Advance(0.1);
    EXPECT_GT(Backdrop(dialog)->alpha(), 0);
    EXPECT_LT(Backdrop(dialog)->alpha(), kBackdrop.a);
    // Together with the first frame this makes about 0.27 s, by which time both the fade and the
    // scaling must have finished.
    eng.Advance(0.15);
    EXPECT_FLOAT_EQ(Backdrop(dialog)->alpha(), kBackdrop.a);
    EXPECT_FLOAT_EQ(GroupScale(dialog), 1);
    EXPECT_EQ(dialog->showCompletes, 1);
    EXPECT_EQ(manager->GetNumberActiveDialog(), 1);
}

TEST_F(DialogTest, GroupOvershootsOnTheWayUp) {
    CountingPopup* dialog = A();
    dialog->Show();
    float peak = 0;
    for (int i = 0; i < 20; ++i) {
        eng.RunFrames(1);
        // Sampling after each of 20 frames, about 0.33 s, catches the brief overshoot above 1 that
        // a check at the end would miss.
        peak = std::max(peak, GroupScale(dialog));
    }
    EXPECT_GT(peak, 1.01f);
    EXPECT_FLOAT_EQ(GroupScale(dialog), 1);
}

TEST_F(DialogTest, InactiveGroupAppearsWhenItsAnimationBegins) {
    CountingPopup* inactiveGroup = B();
    ASSERT_NE(inactiveGroup, nullptr);
    EXPECT_FALSE(inactiveGroup->Group->activeSelf());
    inactiveGroup->Show();
    // Show leaves the group inactive, because the effect that turns it on has not begun yet.
    EXPECT_FALSE(inactiveGroup->Group->activeSelf());
    eng.RunFrames(2);
    EXPECT_TRUE(inactiveGroup->Group->activeSelf());

    // With a delay, the group stays hidden until the delay ends.
    inactiveGroup->Group->SetActive(false);
    inactiveGroup->TweenGroup(0.1f);
    eng.Advance(0.05);
    EXPECT_FALSE(inactiveGroup->Group->activeSelf());
    // The starting scale is applied before the delay, so the group does not flash at full size
    // when it appears.
    EXPECT_FLOAT_EQ(GroupScale(inactiveGroup), 0.7f);
    // The total is now 0.15 s, past the 0.1 s delay.
    eng.Advance(0.1);
    EXPECT_TRUE(inactiveGroup->Group->activeSelf());
}

TEST_F(DialogTest, LaterDialogDrawsAboveAndHidingItLeavesTheFirst) {
    CountingPopup* a = A();
    CountingPopup* b = B();
    a->Show();
    eng.Advance(0.3);
    b->Show();
    // Siblings are drawn in index order, so the higher index ends up in front.
    EXPECT_GT(b->object()->GetSiblingIndex(), a->object()->GetSiblingIndex());
    eng.Advance(0.3);
    EXPECT_EQ(manager->GetNumberActiveDialog(), 2);
    b->Hide();
    EXPECT_TRUE(a->object()->activeSelf());
    EXPECT_FLOAT_EQ(Backdrop(a)->alpha(), kBackdrop.a);
    EXPECT_FLOAT_EQ(GroupScale(a), 1);
    EXPECT_EQ(manager->GetNumberActiveDialog(), 1);

    // Showing A again brings it back in front.
    a->Show();
    // B is hidden but keeps its place among the siblings, so A has to be moved past it and not
    // merely be the last visible one.
    EXPECT_GT(a->object()->GetSiblingIndex(), b->object()->GetSiblingIndex());
}

// Hide comes before the end of the frame, so the waiting effect is dropped. The dialog keeps the
// starting look that Show gave it, alpha 0 and scale 0.7, and neither completion count moves.
TEST_F(DialogTest, ShowThenHideInOneFrameStartsNothing) {
    CountingPopup* dialog = A();
    dialog->Show();
    dialog->Hide();
    eng.Advance(0.5);
    EXPECT_FALSE(dialog->object()->activeSelf());
    EXPECT_EQ(Backdrop(dialog)->alpha(), 0);
    EXPECT_FLOAT_EQ(GroupScale(dialog), 0.7f);
    EXPECT_EQ(dialog->loadCompletes, 0);
    EXPECT_EQ(dialog->showCompletes, 0);
    EXPECT_FALSE(engine::tween::IsTweening(Backdrop(dialog)));
    EXPECT_FALSE(engine::tween::IsTweening(dialog->Group.get()));
}

// Here the effect has already begun when Hide is called. The tweens run to their end on the hidden
// dialog, so it finishes at full alpha and scale and still reports one completed opening.
TEST_F(DialogTest, HideDuringTheAnimationStopsNothing) {
    CountingPopup* dialog = A();
    dialog->Show();
    eng.Advance(0.1);
    dialog->Hide();
    eng.Advance(0.3);
    EXPECT_FALSE(dialog->object()->activeSelf());
    EXPECT_FLOAT_EQ(Backdrop(dialog)->alpha(), kBackdrop.a);
    EXPECT_FLOAT_EQ(GroupScale(dialog), 1);
    EXPECT_EQ(dialog->showCompletes, 1);
}

TEST_F(DialogTest, ShowingAShownDialogRestartsItsOpening) {
    CountingPopup* dialog = A();
    dialog->Show();
    eng.Advance(0.3);
    // The second Show puts the look back to its start at once, and each completion is counted
    // again, giving 2 and 2.
    dialog->Show();
    EXPECT_EQ(Backdrop(dialog)->alpha(), 0);
    EXPECT_FLOAT_EQ(GroupScale(dialog), 0.7f);
    eng.Advance(0.3);
    EXPECT_EQ(dialog->loadCompletes, 2);
    EXPECT_EQ(dialog->showCompletes, 2);
    EXPECT_FLOAT_EQ(Backdrop(dialog)->alpha(), kBackdrop.a);
}

TEST_F(DialogTest, HideAllDialogHidesOnlyTheShownOnes) {
    manager->HideAllDialog();  // none shown: nothing happens
    EXPECT_EQ(manager->GetNumberActiveDialog(), 0);
    CountingPopup* a = A();
    CountingPopup* b = B();
    a->Show();
    Overlay()->Show(nullptr);
    EXPECT_EQ(manager->GetNumberActiveDialog(), 2) << "the loading overlay counts too";
    manager->HideAllDialog();
    EXPECT_EQ(manager->GetNumberActiveDialog(), 0);
    // B was fetched but not shown, so it must be just as hidden after HideAllDialog as before.
    EXPECT_FALSE(b->object()->activeSelf());
}

TEST_F(DialogTest, MissingTemplatesGiveNoDialog) {
    EXPECT_EQ(manager->DialogLevels(), nullptr);  // its template is not registered
    EXPECT_EQ(manager->DialogThemes(), nullptr);  // no template named at all
    // Asking again must give null again, so a failed fetch leaves nothing behind that a later call
    // could return.
    EXPECT_EQ(manager->DialogLevels(), nullptr);

    // A template of another kind of dialog is refused, and its copy removed.
    manager->ThemesTemplate = COUNTING_A_TEMPLATE;
    const auto listed = manager->ListDialogs.size();
    EXPECT_EQ(manager->DialogThemes(), nullptr);
    // The frame gives the removal of the refused copy time to take effect before the list and the
    // object tree are checked.
    eng.RunFrames(1);
    EXPECT_EQ(manager->ListDialogs.size(), listed);
    // This test does not call A(), so an object with this name could only be the refused copy.
    EXPECT_EQ(eng.world().FindPath("GameController/CanvasDialog/Dialogs/DialogA"), nullptr);

    // A template without a dialog on its top object is refused, and its copy removed.
    engine::Resources::RegisterTemplate("Tests/Dialogs/Plain",
                                        [](engine::SceneObject* parent) { return engine::SceneObject::Create("Plain", parent); });
    manager->ThemesTemplate = "Tests/Dialogs/Plain";
    const auto before = manager->ListDialogs.size();
    EXPECT_EQ(manager->DialogThemes(), nullptr);
    eng.RunFrames(1);
    EXPECT_EQ(manager->ListDialogs.size(), before);
    EXPECT_EQ(eng.world().FindPath("GameController/CanvasDialog/Dialogs/Plain"), nullptr);
}

TEST_F(DialogTest, DestroyedDialogIsCreatedAnew) {
    CountingPopup* dialog = A();
    engine::Destroy(dialog->object());
    eng.RunFrames(1);
    // The manager has to notice that its earlier dialog is gone and build another. The two
    // pointers are not compared, because a new object may get the address of the old one.
    CountingPopup* again = A();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->object()->activeSelf());
}

TEST_F(DialogTest, LoadingOverlayCallbackRunsAfterTwentyMillisecondsNeverInTheSameFrame) {
    tessaro::DialogLoad* overlay = Overlay();
    int calls = 0;
    double calledAt = -1;
    const double shownAt = eng.time().time;
    const auto shownInFrame = eng.time().frameCount;
    // The callback captures locals by reference, which works because every frame that can run it
    // is stepped inside this test.
    overlay->Show([&] {
        ++calls;
        calledAt = eng.time().time;
        EXPECT_GT(eng.time().frameCount, shownInFrame);
    });
    EXPECT_TRUE(overlay->object()->activeSelf());
    EXPECT_EQ(calls, 0);
    eng.RunFrames(1);
    EXPECT_EQ(calls, 0) << "one 1/60 s frame is less than 0.02 s";
    // Two frames make about 0.033 s, past the 0.02 s delay, so the callback is due here.
    eng.RunFrames(1);
    EXPECT_EQ(calls, 1);
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(calledAt - shownAt, 0.02 - 1e-6);
    eng.RunFrames(3);
    EXPECT_EQ(calls, 1);

    // No opening animation: the backdrop stays exactly as laid out.
    EXPECT_EQ(Backdrop(overlay)->color(), kBackdrop);
    EXPECT_FLOAT_EQ(GroupScale(overlay), 1);

    // Shown during a long frame: the callback still waits for a later frame.
    overlay->Hide();
    calls = 0;
    auto* actor = engine::SceneObject::Create("Actor")->AddComponent<RunOnUpdate>();
    eng.RunFrames(1);
    // Show is called from inside an Update of a 0.1 s frame. That step alone is longer than the
    // delay, so counting it towards the wait would run the callback in the same frame.
    actor->action = [&] { overlay->Show([&] { ++calls; }); };
    eng.Frame(0.1);
    EXPECT_TRUE(overlay->object()->activeSelf());
    EXPECT_EQ(calls, 0);
    eng.Frame(0.1);
    EXPECT_EQ(calls, 1);

    // Hidden before the delay: the callback never runs.
    calls = 0;
    overlay->Show([&] { ++calls; });
    overlay->Hide();
    eng.Advance(0.1);
    EXPECT_EQ(calls, 0);

    // Reached as a plain dialog (HideAllDialog and friends see a Popup), it opens the same way.
    overlay->Hide();
    // The cast picks the Show without a callback, the one that code holding a plain Popup calls.
    // The backdrop must again keep its laid-out colour and not fade in from zero.
    static_cast<tessaro::Popup*>(overlay)->Show();
    eng.Advance(0.1);
    EXPECT_TRUE(overlay->object()->activeSelf());
    EXPECT_EQ(Backdrop(overlay)->color(), kBackdrop);

    // Follows game time.
    engine::Time::SetTimeScale(0);
    // With the time scale at 0 the delay does not elapse, however many frames pass.
    overlay->Show([&] { ++calls; });
    eng.Advance(0.1);
    EXPECT_EQ(calls, 0);
}

struct ScaleCase {
    int width, height;
    float expectedMatch;
};

TEST_F(DialogTest, TabletShapedScreensScaleDialogsByHeight) {
    // The width to height ratios are 0.75, about 0.46, 0.5625 and 0.7. The last sits exactly on
    // the limit, so the comparison has to include it.
    const ScaleCase cases[] = {
        {1536, 2048, 1.0f},  // 3:4
        {1080, 2340, 0.0f},  // a tall phone keeps the root layout's rule (by width)
        {1080, 1920, 1.0f},  // 9:16 is a wide phone: its canvas scales by height already
        {700, 1000, 1.0f},   // exactly 0.7 too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        tessaro::GameController::DialogManager = nullptr;
        // The resize comes before the load, so the new root is built for this screen size.
        eng.screen().Resize(c.width, c.height);
        ASSERT_TRUE(eng.stages().LoadNow("Load"));  // a fresh root and manager
        eng.RunFrames(1);
        ASSERT_NE(scaler, nullptr);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.expectedMatch);
        // Removes this root, and the frame after it lets that take effect, so the next size does
        // not find it under the same name.
        engine::Destroy(eng.world().FindRoot("GameController"));
        eng.RunFrames(1);
    }
}

// Adds nothing to the fixture. It gives the sliding dialog a suite name of its own.
class SlidingDialogTest : public DialogTest {};

TEST_F(SlidingDialogTest, DialogWinSlidesDownOnGameTime) {
    engine::Resources::RegisterTemplate("Tests/Dialogs/Win", [](engine::SceneObject* parent) {
        return BuildDialog<tessaro::DialogWin>("DialogWin", parent);
    });
    // The copy is made directly under the dialog parent and not fetched through the manager, so
    // just the opening of DialogWin is tested.
    auto* copy = engine::Resources::Instantiate("Tests/Dialogs/Win", manager->ParentDialog.get());
    auto* win = copy->GetComponent<tessaro::DialogWin>();
    // Fixes the resting place at y 0. Show then lifts the group to 1440, and the slide brings it
    // back down to 0.
    win->Group->SetLocalPosition({0, 0, 0});
    win->Show();
    EXPECT_EQ(win->Group->localPosition().y, 1440);
    EXPECT_FLOAT_EQ(GroupScale(win), 1);
    eng.RunFrames(1);
    eng.Advance(0.15);
    EXPECT_GT(win->Group->localPosition().y, 0);
    EXPECT_LT(win->Group->localPosition().y, 1440);
    EXPECT_FLOAT_EQ(GroupScale(win), 1) << "no scale animation";
    // About 0.37 s have passed since Show, enough for both the slide and the backdrop fade to end.
    eng.Advance(0.2);
    EXPECT_FLOAT_EQ(win->Group->localPosition().y, 0);
    EXPECT_FLOAT_EQ(Backdrop(win)->alpha(), kBackdrop.a);

    // The slide follows the game's time scale.
    engine::Time::SetTimeScale(0);
    // Show still lifts the group to 1440 at once, but with game time stopped it stays there for
    // the whole half second.
    win->Show();
    eng.Advance(0.5);
    EXPECT_EQ(win->Group->localPosition().y, 1440);
}

}  // namespace
}  // namespace gamecore_test
