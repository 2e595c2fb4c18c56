#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/core/base_controller.h"
#include "game_fixture.h"
#include "support/field_table_checks.h"
#include "support/full_disk_store.h"

namespace gamecore_test {
namespace {

using tessaro::GameController;

// Notes, when it starts, which slots the root controller had filled by then.
class SlotProbe : public engine::Component {
public:
    bool started = false;
    bool sawDialogManager = false, sawScreenManager = false, sawMaterials = false;
    bool sawInstance = false;

protected:
    void Awake() override { Check(); }
    void Start() override {
        started = true;
        Check();
    }

private:
    // Runs from both Awake and Start and overwrites the flags each time, so after the first frame
    // they describe the moment of Start, which is the one the test asserts.
    void Check() {
        sawDialogManager = GameController::DialogManager != nullptr;
        sawScreenManager = GameController::ScreenManager != nullptr;
        sawMaterials = GameController::MaterialController != nullptr;
        sawInstance = GameController::Instance() != nullptr;
    }
};

class RootControllerTest : public GameFixture {};

TEST_F(RootControllerTest, SlotsAreFilledBeforeAnyComponentOfTheFirstStageStarts) {
    // Switched on first, so that finding it off after the load shows the load turned it off and
    // not merely that off was the starting value.
    engine::Log::SetDebugEnabled(true);
    SlotProbe* probe = nullptr;
    // The probe is built before the root object, so its Awake runs first; only Start is promised.
    eng.stages().Register("First", [&] {
        probe = engine::SceneObject::Create("Probe")->AddComponent<SlotProbe>();
        BuildRoot();
    });
    ASSERT_TRUE(eng.stages().LoadNow("First"));
    EXPECT_EQ(eng.screen().targetFrameRate, 60);
    EXPECT_FALSE(engine::Log::DebugEnabled());
    EXPECT_NE(GameController::DialogManager, nullptr);
    EXPECT_NE(GameController::ScreenManager, nullptr);
    EXPECT_NE(GameController::MaterialController, nullptr) << "inactive descendants are searched too";
    // No frame has run since the load, so Start is still owed; the slots checked above were
    // therefore filled before it.
    EXPECT_FALSE(probe->started);

    eng.RunFrames(1);
    // Has to hold before the flags are read: without Start they would still carry the answers from
    // Awake.
    ASSERT_TRUE(probe->started);
    EXPECT_TRUE(probe->sawDialogManager);
    EXPECT_TRUE(probe->sawScreenManager);
    EXPECT_TRUE(probe->sawMaterials);
    EXPECT_TRUE(probe->sawInstance);
    EXPECT_EQ(GameController::Instance(), rootController);
    EXPECT_EQ(tessaro::BaseController::GameController(), rootController);
}

TEST_F(RootControllerTest, StartKeepsTheScreenOnAndTheRootObjectThroughStageChanges) {
    eng.stages().LoadNow("Load");
    // Read before the first frame to show that the change to -1 comes with Start and not with the
    // load itself.
    EXPECT_NE(eng.screen().sleepTimeout, -1);
    eng.RunFrames(1);
    EXPECT_EQ(eng.screen().sleepTimeout, -1);

    // Kept across the stage change so that the comparison below proves the same dialog manager
    // survived, not that an equal one was built again.
    auto* manager = GameController::DialogManager;
    eng.stages().LoadNow("Main");
    EXPECT_NE(eng.world().FindRoot("GameController"), nullptr);
    EXPECT_EQ(eng.world().FindRoot("LoadStage"), nullptr);
    EXPECT_EQ(GameController::DialogManager, manager);
    EXPECT_EQ(GameController::Instance(), rootController);
}

TEST_F(RootControllerTest, TheDialogManagersTableFieldsAreBoundFromTheRootLayout) {
    ASSERT_TRUE(eng.stages().LoadNow("Load"));
    ASSERT_NE(GameController::DialogManager, nullptr);
    testing_support::ExpectEveryFieldBound(*GameController::DialogManager);
}

TEST_F(RootControllerTest, SlotsEmptyWhenTheirComponentsGo) {
    eng.stages().LoadNow("Load");
    eng.RunFrames(1);
    // Two children go while the root stays. Their slots must empty and DialogManager must keep its
    // value, so a slot follows its own component and not any removal under the root.
    engine::Destroy(eng.world().FindPath("GameController/ScreenManager"));
    engine::Destroy(eng.world().FindPath("GameController/MaterialController"));
    eng.RunFrames(1);
    EXPECT_EQ(GameController::ScreenManager, nullptr);
    EXPECT_EQ(GameController::MaterialController, nullptr);
    EXPECT_NE(GameController::DialogManager, nullptr);

    // Destroying the root takes the remaining children with it, so the last slot and both ways of
    // reaching the root controller must then give null.
    engine::Destroy(eng.world().FindRoot("GameController"));
    eng.RunFrames(1);
    EXPECT_EQ(GameController::DialogManager, nullptr);
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_EQ(tessaro::BaseController::GameController(), nullptr);
}

TEST_F(RootControllerTest, RecordIsSavedOnPauseResumeAndQuit) {
    eng.stages().LoadNow("Load");
    eng.RunFrames(1);
    tessaro::Preference::Instance();  // the first run writes the defaults once
    // Later counts are relative to this value, so the writes made by loading and by the first use
    // of the record do not disturb them.
    const int afterFirstRun = writes;
    tessaro::Preference::Instance().DataGame.CurrentLevel = 4;

    eng.SendPause(true);
    EXPECT_EQ(writes, afterFirstRun + 1);
    EXPECT_NE(engine::PlayerPrefs::GetString("Tessaro").find("<CurrentLevel>4</CurrentLevel>"), std::string::npos);
    eng.SendPause(false);
    EXPECT_EQ(writes, afterFirstRun + 2) << "resuming saves too, even with nothing changed";
    eng.SendQuit();
    EXPECT_EQ(writes, afterFirstRun + 3);
}

// A change reaches the store within a second of real time, never more often than once a second
// (a change within the second goes out when it ends), at once at a win, and an unchanged record
// is never written again.
TEST_F(RootControllerTest, ChangedRecordIsSavedWithinASecondAndAtMostOnceASecond) {
    auto stored = [] { return engine::PlayerPrefs::GetString("Tessaro"); };
    // A reference to the live record: the test edits fields in place and calls nothing to announce
    // it, so the saving has to notice a change by itself.
    auto& data = tessaro::Preference::Instance().DataGame;
    eng.stages().LoadNow("Load");
    eng.RunFrames(1);
    const int first = writes;
    // At 60 frames a second this is two seconds, long enough for a save that ignores whether
    // anything changed to show up.
    eng.RunFrames(120);
    EXPECT_EQ(writes, first) << "nothing changed: nothing written";

    data.CurrentLevel = 3;  // a level chosen after a quiet while: written on the next frame
    eng.RunFrames(1);
    EXPECT_EQ(writes, first + 1);
    EXPECT_NE(stored().find("<CurrentLevel>3</CurrentLevel>"), std::string::npos);

    data.NumUndo = 2;  // a booster spent within the second: waits for the second to end
    // 50 frames are about 0.83 s, still inside the second that began with the last write; the 12
    // that follow bring the total to 62, just past it.
    eng.RunFrames(50);
    EXPECT_EQ(writes, first + 1);
    eng.RunFrames(12);  // a second and a frame after the last write
    EXPECT_EQ(writes, first + 2);
    EXPECT_NE(stored().find("<NumUndo>2</NumUndo>"), std::string::npos);

    for (int frame = 0; frame < 180; ++frame) {  // a change every frame for three seconds
        data.NumRevive = frame;
        eng.RunFrames(1);
    }
    // The loop begins shortly after a write, so further writes fall near frames 60, 120 and 180.
    // The third may land just beyond the end, hence two or three.
    EXPECT_LE(writes, first + 2 + 3);
    EXPECT_GE(writes, first + 2 + 2);
    // One more second lets the value of the last pass, 179, go out even if it was set just after a
    // write.
    eng.RunFrames(60);
    EXPECT_NE(stored().find("<NumRevive>179</NumRevive>"), std::string::npos);

    const int beforeWin = writes;
    data.NumRevive = 0;
    data.UnlockLevel = 4;  // a win does not wait
    // No frame runs between the edits and the count, so the write can only come from this call.
    tessaro::Preference::Instance().SaveChangesNow();
    EXPECT_EQ(writes, beforeWin + 1);
    tessaro::Preference::Instance().SaveChangesNow();
    EXPECT_EQ(writes, beforeWin + 1) << "the same text is not written twice";
    // Two quiet seconds show that the save made on each frame knows about the text stored at the
    // win and does not send it again.
    eng.RunFrames(120);
    EXPECT_EQ(writes, beforeWin + 1);
}

// A device that refuses writes while it is full: what it refused stays in memory only.
using testing_support::FullDiskStore;

// A save the device refused is not counted as saved: once the disk frees it goes out within a
// second with nothing else happening, and the player is told once for each spell of failures.
TEST_F(RootControllerTest, RefusedSaveIsTriedAgainUntilItReachesTheDisk) {
    auto store = std::make_unique<FullDiskStore>();
    FullDiskStore& device = *store;
    eng.SetPrefs(std::move(store));
    auto& preference = tessaro::Preference::Instance();
    auto onDisk = [&] { return device.disk["Tessaro"]; };
    eng.stages().LoadNow("Load");
    eng.RunFrames(1);
    EXPECT_FALSE(preference.saveFailing());

    device.full = true;
    preference.DataGame.UnlockLevel = 2;  // a win
    preference.SaveChangesNow();
    EXPECT_TRUE(preference.saveFailing());
    EXPECT_TRUE(preference.TakeSaveFailureNotice());
    eng.SendPause(true);  // the pause's save fails too
    eng.SendPause(false);
    eng.RunFrames(90);
    EXPECT_EQ(onDisk().find("<UnlockLevel>2</UnlockLevel>"), std::string::npos);
    EXPECT_FALSE(preference.TakeSaveFailureNotice()) << "told once while it keeps failing";

    device.full = false;
    eng.RunFrames(61);  // a second and a frame: no change, no input
    EXPECT_NE(onDisk().find("<UnlockLevel>2</UnlockLevel>"), std::string::npos);
    EXPECT_FALSE(preference.saveFailing());

    device.full = true;
    preference.DataGame.NumUndo = 1;
    eng.RunFrames(61);
    EXPECT_TRUE(preference.TakeSaveFailureNotice()) << "a new spell of failures is told again";
    device.full = false;
    eng.RunFrames(61);
    EXPECT_NE(onDisk().find("<NumUndo>1</NumUndo>"), std::string::npos);
}

// One screen size in pixels with the answers expected for it: the two shape flags and the layout
// size that TrulySizeScreen returns.
struct ScreenCase {
    int width, height;
    bool widePhone, iPad;
    float trulyX, trulyY;
};

TEST_F(RootControllerTest, ScreenShapes) {
    // The ratio is width / height. Up to and including 0.56 the layout is 1080 wide and the height
    // follows: 560x1000 gives 1080 x 1928.57. Above 0.56 it is 1920 high and the width follows:
    // 1536x2048 gives 1440 x 1920. The iPad flag needs more than 0.7, so 700 and 701 by 1000 sit
    // on either side of that limit.
    const ScreenCase cases[] = {
        {1080, 1920, true, false, 1080, 1920},            // 0.5625: height kept
        {1080, 2340, false, false, 1080, 2340},           // tall phone: width kept
        {560, 1000, false, false, 1080, 1080.f * 1000 / 560},  // exactly 0.56 is not wide
        {1536, 2048, true, true, 1920.f * 1536 / 2048, 1920},  // 3:4 tablet
        {700, 1000, true, false, 1920.f * 700 / 1000, 1920},   // exactly 0.7 is not iPad-shaped
        {701, 1000, true, true, 1920.f * 701 / 1000, 1920},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // All rows share one engine, so an answer remembered from the previous size would fail
        // here.
        eng.screen().Resize(c.width, c.height);
        EXPECT_EQ(GameController::WidePhone(), c.widePhone);
        EXPECT_EQ(GameController::IsIpad(), c.iPad);
        auto size = GameController::TrulySizeScreen();
        EXPECT_FLOAT_EQ(size.x, c.trulyX);
        EXPECT_FLOAT_EQ(size.y, c.trulyY);
    }
}

TEST_F(RootControllerTest, TrulySizeScreenMultipliesBeforeDividing) {
    // 1920 * 1001 / 1003 rounds differently from 1920 * (1001 / 1003) in 32-bit floats.
    eng.screen().Resize(1001, 1003);
    const float w = 1001, h = 1003;
    // Compared exactly, since EXPECT_FLOAT_EQ would accept the small rounding difference this test
    // is about. The product is formed first because the expression runs from left to right.
    EXPECT_EQ(GameController::TrulySizeScreen().x, 1920.f * w / h);
}

// Empty on purpose: it only gives the typed form of InstantiateTemplate something to find.
class Marker : public engine::Component {};

TEST_F(RootControllerTest, TemplatesAreCopiedAtTheTopLevel) {
    engine::Resources::RegisterTemplate("Tests/Marked", [](engine::SceneObject* parent) {
        auto* o = engine::SceneObject::Create("Marked", parent);
        o->SetLocalPosition({3, 4, 0});
        o->AddComponent<Marker>();
        return o;
    });
    eng.stages().LoadNow("Load");
    auto* copy = tessaro::BaseController::InstantiateTemplate("Tests/Marked");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->localPosition(), engine::Vector3(3, 4, 0));
    Marker* marker = rootController->InstantiateTemplate<Marker>("Tests/Marked");
    ASSERT_NE(marker, nullptr);
    // The second call must build a new object and not hand back the first copy.
    EXPECT_NE(marker->object(), copy);
    // The template exists but carries no DialogLoad, so the typed form gives null, as an unknown
    // template name does in the untyped form.
    EXPECT_EQ(rootController->InstantiateTemplate<tessaro::DialogLoad>("Tests/Marked"), nullptr);
    EXPECT_EQ(tessaro::BaseController::InstantiateTemplate("Tests/NoSuchTemplate"), nullptr);
}

TEST_F(RootControllerTest, CreateImageShowsThePictureAtNativeSizeUnderItsParent) {
    eng.stages().LoadNow("Load");
    auto* parent = engine::SceneObject::Create("Parent");
    // The parent is moved and doubled so that an image keeping its world placement would be
    // caught: it would get local position (-100, -50) and local scale 0.5 instead of zero and one.
    parent->SetLocalPosition({200, 100, 0});
    parent->SetLocalScale({2, 2, 1});
    engine::Image* image = rootController->CreateImage("Sprites/Tiles/Face0", parent);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->object()->parent(), parent);
    EXPECT_EQ(image->object()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(image->object()->localScale(), engine::Vector3(1, 1, 1));
    ASSERT_TRUE(image->sprite());
    auto size = engine::RectTransform::Of(image->object())->size();
    EXPECT_EQ(size.x, float(image->sprite()->width));
    EXPECT_EQ(size.y, float(image->sprite()->height));
    // Without this, a picture of size zero would satisfy both comparisons above.
    EXPECT_GT(size.x, 0);

    // A missing picture still gives an (empty) image, not a crash.
    EXPECT_NE(rootController->CreateImage("Sprites/NoSuchPicture", parent), nullptr);
}

TEST_F(RootControllerTest, NumberTweensCountOnRealTime) {
    auto* node = engine::SceneObject::Create("Counter");
    auto* number = node->AddComponent<engine::Text>();
    auto* clock = node->AddComponent<engine::Text>();
    // Game time stands still from here, so any progress in the texts must come from real time.
    engine::Time::SetTimeScale(0);
    tessaro::BaseController::TweenNumber(0, 120, number, 1.0f, " pts", 0.5f);
    tessaro::BaseController::TweenTime(0, 65, clock, 1.0f, 0);
    eng.Advance(0.25);
    EXPECT_EQ(number->text(), "") << "nothing is written during the delay";
    // 0.25 + 1.5 = 1.75 s, past the 1.5 s that the two times given to TweenNumber add up to, so
    // both counts have reached their end. The 65 is taken as seconds and shown as one minute and
    // five.
    eng.Advance(1.5);
    EXPECT_EQ(number->text(), "120 pts");
    EXPECT_EQ(clock->text(), "01:05");
}

}  // namespace
}  // namespace gamecore_test
