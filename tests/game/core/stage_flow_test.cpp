/*
 * Checks how ScreenManager takes the game from one stage to another: the old stage's close hook,
 * the load, the callback, the new stage's open hook, and the overlay that covers it all. Tests
 * start on the Load stage, run a frame, mostly stop that stage's own request, then call OpenStage
 * and step frames. A request does its work from the end of the frame on, so results are read after
 * RunFrames, from the journal and build counts of the fixture and from the scene fields of the
 * switcher.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game_fixture.h"

namespace gamecore_test {
namespace {

using tessaro::GAME_SCENE;
using tessaro::GameController;
using tessaro::ScreenManager;

// Records, when the Play stage's controller starts, whether the overlay still covers it.
class OverlayProbe : public engine::Component {
public:
    // Both start as false, so a probe whose Start never ran fails the test.
    bool overlayShownAtStart = false;
    bool loadScreenAtStart = false;

protected:
    void Start() override {
        overlayShownAtStart = GameController::DialogManager->DialogLoad()->object()->activeSelf();
        loadScreenAtStart = ScreenManager::IsLoadScreen;
    }
};

class StageFlowTest : public GameFixture {
protected:
    // Building the Load stage also brings the root object, so the ScreenManager slot can be read
    // before any frame has run.
    void StartApp() {
        ASSERT_TRUE(eng.stages().LoadNow("Load"));
        switcher = GameController::ScreenManager;
        ASSERT_NE(switcher, nullptr);
    }
    ScreenManager* switcher = nullptr;
};

TEST_F(StageFlowTest, LoadShowsTheOverlayThenOpensPlayBehindIt) {
    OverlayProbe* probe = nullptr;
    // Stands in for the usual Play stage in order to add the probe, so it has to keep the build
    // count and the journal itself for the checks below to work.
    eng.stages().Register("Play", [&] {
        ++built["Play"];
        auto* stage = engine::SceneObject::Create("PlayStage");
        auto* controller = stage->AddComponent<JournalStage>();
        controller->journal = &journal;
        controller->name = "Play";
        probe = stage->AddComponent<OverlayProbe>();
    });
    StartApp();
    eng.RunFrames(1);
    EXPECT_TRUE(Overlay()->object()->activeSelf()) << "the Load stage shows the overlay when it starts";
    EXPECT_FALSE(ScreenManager::IsLoadScreen);

    // With the frame already run this makes about 0.47 s, just short of the half second.
    eng.Advance(0.45);
    EXPECT_EQ(built["Play"], 0) << "half a second of game time before Play is asked for";
    EXPECT_FALSE(ScreenManager::IsLoadScreen);

    // The limit of ten frames turns a load that never comes into a failed check instead of an
    // endless loop.
    int frames = 0;
    while (!built["Play"] && frames++ < 10) eng.RunFrames(1);
    ASSERT_EQ(built["Play"], 1);
    // The request, the end of the frame and the load each fall on whole frames, so the stage may
    // appear up to two and a half frames, about 0.04 s, away from 0.5.
    EXPECT_NEAR(eng.time().time, 0.5, 2.5 / 60);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->overlayShownAtStart) << "Play starts behind the overlay";
    EXPECT_TRUE(probe->loadScreenAtStart);

    eng.RunFrames(2);
    EXPECT_FALSE(Overlay()->object()->activeSelf()) << "hidden once the load is done";
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    EXPECT_EQ(switcher->GameScene, GAME_SCENE::PLAY);
    EXPECT_EQ(switcher->PreviouScene, GAME_SCENE::LOAD);
    ASSERT_TRUE(switcher->CurrentStage);
    EXPECT_EQ(switcher->CurrentStage->object()->name(), "PlayStage");
    EXPECT_EQ(switcher->PlayController.get(), switcher->CurrentStage.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"Play start", "Play open"}));
    EXPECT_EQ(eng.world().FindRoot("LoadStage"), nullptr);
    EXPECT_NE(eng.world().FindRoot("GameController"), nullptr);

    // The app stays on Play.
    eng.Advance(2);
    EXPECT_EQ(built["Play"], 1);
}

TEST_F(StageFlowTest, HooksAndCallbackRunInOrder) {
    StartApp();
    eng.RunFrames(1);
    loadController->StopAllCoroutines();  // keep the Load stage's own request out of the way
    eng.stages().LoadNow("Play");
    eng.RunFrames(1);
    // LoadNow goes past the switcher, so the current stage is set by hand; OpenStage needs it to
    // have a stage whose close hook it can run.
    switcher->CurrentStage = eng.world().FindRoot("PlayStage")->GetComponent<JournalStage>();
    // Drops what the load by hand wrote, leaving only the entries of the change under test.
    journal.clear();

    bool overlayHiddenInCallback = false;
    switcher->OpenStage(GAME_SCENE::PLAY, [&] {
        journal.push_back("callback");
        overlayHiddenInCallback = !Overlay()->object()->activeSelf();
    });
    // Shown after the request but before any frame, so the overlay is up when the change runs and
    // its hiding can be observed in the callback.
    Overlay()->Show(nullptr);
    EXPECT_TRUE(ScreenManager::IsLoadScreen);
    EXPECT_TRUE(journal.empty()) << "nothing happens before the end of the frame";
    eng.RunFrames(4);
    // The old Play closes before the new one is built. The callback comes after the new stage's
    // Start and before its open hook, so it can prepare the stage for opening.
    EXPECT_EQ(journal, (std::vector<std::string>{"Play close", "Play start", "callback", "Play open"}));
    EXPECT_TRUE(overlayHiddenInCallback);
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    EXPECT_EQ(switcher->PreviouScene, GAME_SCENE::LOAD);  // Play was loaded by hand
}

TEST_F(StageFlowTest, SecondRequestInOneFrameAbandonsTheFirst) {
    StartApp();
    eng.RunFrames(1);
    loadController->StopAllCoroutines();
    eng.stages().LoadNow("Play");
    eng.RunFrames(1);
    switcher->CurrentStage = eng.world().FindRoot("PlayStage")->GetComponent<JournalStage>();
    journal.clear();
    built.clear();

    int firstCallbacks = 0, secondCallbacks = 0;
    // Both requests are made with no frame between them, so the first is dropped before it has
    // closed or loaded anything.
    switcher->OpenStage(GAME_SCENE::MAIN, [&] { ++firstCallbacks; });
    switcher->OpenStage(GAME_SCENE::PLAY, [&] { ++secondCallbacks; });
    eng.RunFrames(5);
    EXPECT_EQ(built["Main"], 0);
    EXPECT_EQ(built["Play"], 1);
    EXPECT_EQ(firstCallbacks, 0);
    EXPECT_EQ(secondCallbacks, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Play close"), 1) << "closed once, by the second request";
    EXPECT_EQ(switcher->GameScene, GAME_SCENE::PLAY);
    EXPECT_EQ(switcher->PreviouScene, GAME_SCENE::LOAD);  // Play was loaded by hand
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
}

TEST_F(StageFlowTest, RequestAfterTheLoadStartedStillEndsOnTheLastStage) {
    StartApp();
    eng.RunFrames(1);
    loadController->StopAllCoroutines();
    built.clear();
    int firstCallbacks = 0;
    switcher->OpenStage(GAME_SCENE::MAIN, [&] { ++firstCallbacks; });
    eng.RunFrames(1);  // Main's load was asked for at the end of this frame
    // Unlike two requests in one frame, the change to Main has already passed the end of its frame
    // here. That is why PreviouScene ends as MAIN and not as LOAD.
    switcher->OpenStage(GAME_SCENE::PLAY);
    eng.RunFrames(4);
    // Whether Main was built on the way is left open; what must hold is that its callback never
    // runs and that Play is the last stage.
    EXPECT_EQ(firstCallbacks, 0);
    EXPECT_EQ(built["Play"], 1);
    EXPECT_EQ(eng.stages().current(), "Play");
    EXPECT_EQ(switcher->GameScene, GAME_SCENE::PLAY);
    EXPECT_EQ(switcher->PreviouScene, GAME_SCENE::MAIN);
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    ASSERT_TRUE(switcher->CurrentStage);
    EXPECT_EQ(switcher->CurrentStage->object()->name(), "PlayStage");
}

TEST_F(StageFlowTest, MainStageIsRecordedAsCurrent) {
    StartApp();
    eng.RunFrames(1);
    loadController->StopAllCoroutines();
    switcher->OpenStage(GAME_SCENE::MAIN);
    eng.RunFrames(3);
    ASSERT_TRUE(switcher->MainController);
    EXPECT_EQ(switcher->CurrentStage.get(), switcher->MainController.get());
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
}

TEST_F(StageFlowTest, TimeScaleIsBackToOneEvenWhenTheChangeIsAbandoned) {
    StartApp();
    eng.RunFrames(1);
    loadController->StopAllCoroutines();
    // Each request puts the scale back to one at once, with no frame run. The value 0.5 set after
    // the last request must then survive the whole load, so no later step may write it again.
    engine::Time::SetTimeScale(0);
    switcher->OpenStage(GAME_SCENE::MAIN);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    engine::Time::SetTimeScale(0.25f);
    switcher->OpenStage(GAME_SCENE::PLAY);  // abandons the change to Main
    EXPECT_EQ(engine::Time::timeScale(), 1);
    engine::Time::SetTimeScale(0.5f);
    eng.RunFrames(4);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "only the request sets it";
    EXPECT_EQ(built["Main"], 0);
}

TEST_F(StageFlowTest, OverlayIsHiddenAfterAChangeThatNobodyCovered) {
    StartApp();
    eng.RunFrames(1);
    loadController->StopAllCoroutines();
    // The overlay is already hidden when the change ends, so hiding it once more must be harmless
    // and leave just one entry in the dialog list.
    Overlay()->Hide();
    switcher->OpenStage(GAME_SCENE::PLAY);
    eng.RunFrames(3);
    EXPECT_FALSE(Overlay()->object()->activeSelf());
    EXPECT_EQ(GameController::DialogManager->ListDialogs.size(), 1u);
}

TEST_F(StageFlowTest, InactiveSwitcherRefusesWithoutHangingTheGame) {
    StartApp();
    eng.RunFrames(1);
    loadController->StopAllCoroutines();
    switcher->object()->SetActive(false);
    switcher->OpenStage(GAME_SCENE::PLAY);
    // A refused request must not leave this flag set, since no load follows that would clear it.
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    eng.RunFrames(3);
    EXPECT_EQ(built["Play"], 0);
    switcher->object()->SetActive(true);
    switcher->OpenStage(GAME_SCENE::PLAY);
    eng.RunFrames(3);
    EXPECT_EQ(built["Play"], 1);
}

class StageFlowWithoutMainTest : public StageFlowTest {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the value is in place for the
    // fixture's preparation.
    StageFlowWithoutMainTest() { registerMain = false; }
};

TEST_F(StageFlowWithoutMainTest, UnknownStageLeavesTheGameUsable) {
    StartApp();
    eng.RunFrames(1);
    loadController->StopAllCoroutines();
    switcher->OpenStage(GAME_SCENE::MAIN);
    // The failed load has to clean up after itself: the loading flag is cleared and the overlay
    // hidden although no new stage arrived. The request for Play that follows proves the switcher
    // still works.
    eng.RunFrames(3);
    EXPECT_FALSE(ScreenManager::IsLoadScreen);
    EXPECT_FALSE(Overlay()->object()->activeSelf());
    EXPECT_NE(eng.world().FindRoot("LoadStage"), nullptr) << "nothing replaced the current stage";
    switcher->OpenStage(GAME_SCENE::PLAY);
    eng.RunFrames(3);
    EXPECT_EQ(built["Play"], 1);
}

}  // namespace
}  // namespace gamecore_test
