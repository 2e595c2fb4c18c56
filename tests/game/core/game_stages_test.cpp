// The app's own stages, built from their layout files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/later_files.h"
#include "engine/runtime/engine.h"
#include "engine/stage/stages.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/board/play_controller.h"
#include "game/core/game_controller.h"
#include "game/core/load_controller.h"
#include "game/core/main_controller.h"
#include "game/core/material_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/services/ads_controller.h"
#include "game/services/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/remote_config_controller.h"
#include "game/services/social_helper.h"
#include "game/stages/game_stages.h"
#include "game/ui/dialog_load.h"
#include "game/ui/dialog_manager.h"
#include "support/temp_folder.h"

namespace {

using tessaro::GAME_SCENE;
using tessaro::GameController;

// Each test owns an engine with the app's stages registered but none loaded. The static
// GameController slots are filled when a test calls LoadNow("Load"), so a test reads them, and the
// nodes behind Node(), only after that call.
class GameStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The preference record and IsLoadScreen are static and outlive a single test's engine, so
        // both are put back before anything is built on them.
        tessaro::Preference::ResetForTests();
        tessaro::ScreenManager::IsLoadScreen = false;
        auto settings = std::make_shared<platform::Settings>();
        settings->storePageUrl = "https://example.com/tessaro";
        setup.settings = settings;
        tessaro::RegisterGameStages(eng, setup);
    }
    // Runs while eng still exists, because the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { tessaro::Preference::ResetForTests(); }

    // Takes a slash-separated path from a root node down. Tests also use it to show that a node is
    // gone, in which case it gives null.
    engine::SceneObject* Node(const char* path) { return eng.world().FindPath(path); }

    engine::Engine eng;
    tessaro::GameSetup setup;
};

TEST_F(GameStagesTest, LoadBuildsTheRootObjectWithItsServices) {
    ASSERT_TRUE(eng.stages().LoadNow("Load"));
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(GameController::Instance()->object()->name(), "GameController");
    EXPECT_EQ(GameController::Instance()->LinkGame(), "https://example.com/tessaro");
    ASSERT_NE(GameController::DialogManager, nullptr);
    ASSERT_NE(GameController::ScreenManager, nullptr);
    EXPECT_NE(GameController::MaterialController, nullptr);
    EXPECT_NE(GameController::RemoteConfigController, nullptr);
    EXPECT_EQ(GameController::DialogManager->ParentDialog.get(), Node("GameController/CanvasDialog/Dialogs"));
    EXPECT_TRUE(GameController::DialogManager->ScaleRule);
    EXPECT_TRUE(GameController::ScreenManager->LoadController);
}

// One load serves all eight checks, and the services go one after another. From the second check
// on, the frames therefore also run with the earlier services already missing.
TEST_F(GameStagesTest, EveryServiceEmptiesItsSlotWhenItGoes) {
    ASSERT_TRUE(eng.stages().LoadNow("Load"));
    eng.RunFrames(1);
    // The reader is a function, not a stored pointer, so the same slot can be read again after its
    // service has gone. Returning the base Component lets services of unrelated types share one
    // table.
    struct Slot {
        const char* name;
        std::function<engine::Component*()> read;
    };
    const Slot slots[] = {
        {"DialogManager", [] { return GameController::DialogManager; }},
        {"ScreenManager", [] { return GameController::ScreenManager; }},
        {"AudioController", [] { return GameController::AudioController; }},
        {"AnalyticsController", [] { return GameController::AnalyticsController; }},
        {"RemoteConfigController", [] { return GameController::RemoteConfigController; }},
        {"MaterialController", [] { return GameController::MaterialController; }},
        {"SocialHelper", [] { return GameController::SocialHelper; }},
        {"AdsController", [] { return GameController::AdsController; }},
    };
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot.name);
        engine::Component* service = slot.read();
        ASSERT_NE(service, nullptr);
        // The slot is checked after one more frame, which gives the destruction time to be carried
        // out.
        engine::Destroy(service);
        eng.RunFrames(1);
        EXPECT_EQ(slot.read(), nullptr);
    }
}

TEST_F(GameStagesTest, TheAppOpensPlayBehindTheLoadingOverlay) {
    ASSERT_TRUE(eng.stages().LoadNow("Load"));
    eng.RunFrames(1);
    // This raw pointer is used again after the stage change. That holds only because the overlay
    // hangs under the root object, which is not part of the Load stage's node.
    tessaro::DialogLoad* overlay = GameController::DialogManager->DialogLoad();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->object()->activeSelf());
    EXPECT_EQ(overlay->object()->parent(), Node("GameController/CanvasDialog/Dialogs"));
    ASSERT_TRUE(overlay->Group);
    EXPECT_NE(overlay->Group->Find("Logo"), nullptr);
    ASSERT_TRUE(overlay->BackgroundBlur);
    EXPECT_TRUE(overlay->BackgroundBlur->sprite()) << "the overlay's art is found";

    // The spinner turns while the overlay is up.
    auto* spinner = overlay->Group->Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    // Stops well before the switch to Play, so the overlay is still up when the angle is read. The
    // next advance brings the total to about 0.6 seconds, by which time Play must be current.
    eng.Advance(0.1);
    EXPECT_NE(spinner->localEulerAngles().z, 0);

    eng.Advance(0.5);
    EXPECT_EQ(eng.stages().current(), "Play");
    EXPECT_EQ(Node("Load"), nullptr);
    EXPECT_NE(Node("Play"), nullptr);
    // The root was built during Load yet must stay when Load's own node goes, since it carries the
    // services and dialogs that Play uses.
    EXPECT_NE(Node("GameController"), nullptr);
    EXPECT_FALSE(overlay->object()->activeSelf());
    EXPECT_FALSE(tessaro::ScreenManager::IsLoadScreen);
    EXPECT_EQ(GameController::ScreenManager->GameScene, GAME_SCENE::PLAY);
    ASSERT_TRUE(GameController::ScreenManager->PlayController) << "the board's controller is recorded";
    EXPECT_EQ(GameController::ScreenManager->CurrentStage.get(), GameController::ScreenManager->PlayController.get());
    // Asking again must give the same object, not a second overlay built from the template.
    EXPECT_EQ(GameController::DialogManager->DialogLoad(), overlay) << "dialogs outlive the stage";
}

// In a browser, a returning player's theme may not be in the first download: the Play stage waits
// for it behind the overlay (its tiles would show blank), and the rest comes once Play is up.
TEST_F(GameStagesTest, APlayerWhoseThemeIsStillOnItsWayWaitsForItBehindTheOverlay) {
    testing_support::TempFolder folder{"theme-later"};
    // Two parts are listed so the test can tell them apart: the one the player's theme needs, and
    // one that has to wait until Play is up.
    testing_support::WriteFile(folder / "index.json", R"({"parts": [
        {"name": "theme3", "files": [{"path": "Sprites/Backgrounds/Bg3.png", "width": 1080, "height": 1920}]},
        {"name": "music", "files": [{"path": "Audios/Music/bgm_calm.ogg"}]}]})");
    ASSERT_TRUE(engine::LaterFiles::ReadIndex(folder / "index.json"));
    std::vector<std::string> asked;
    bool rest = false;
    engine::LaterFiles::SetHost({[&](const std::string& part) { asked.push_back(part); }, [&] { rest = true; }});
    // Theme 3 is what ties the player to the part named "theme3". It is set before Load runs, so
    // the loader finds it when it decides what to wait for.
    tessaro::Preference::Instance().DataGame.CurrentTheme = 3;

    ASSERT_TRUE(eng.stages().LoadNow("Load"));
    // The test above reaches Play in about 0.6 seconds, so still being on Load after 2 seconds
    // means the loader is waiting, not merely slow.
    eng.Advance(2.0);
    EXPECT_EQ(eng.stages().current(), "Load");
    EXPECT_TRUE(GameController::DialogManager->DialogLoad()->object()->activeSelf());
    // Comparing the whole list also shows that the part was asked for just once during the wait.
    EXPECT_EQ(asked, std::vector<std::string>{"theme3"}) << "only the theme is asked for ahead";
    EXPECT_FALSE(rest) << "nothing else comes before the first Play frame";

    engine::LaterFiles::Arrived("theme3");
    eng.Advance(0.2);
    EXPECT_EQ(eng.stages().current(), "Play");
    EXPECT_TRUE(rest) << "the rest is asked for once Play is up";
    // The host's functions hold references to this test's locals, and LaterFiles keeps its state
    // outside the fixture, so both are emptied before the test ends.
    engine::LaterFiles::SetHost({});
    engine::LaterFiles::Clear();
}

TEST_F(GameStagesTest, LoadingArtCoversEveryScreenShapeAtItsOwnAspect) {
    // The art's aspect is 0.5625. The first screen matches it; the second, at 0.75, is wider, so
    // width decides and 1536 needs an art height of about 2731; the third, at about 0.46, is
    // narrower, so height decides and 2340 needs a width of about 1316.
    const std::pair<int, int> screens[] = {{1080, 1920}, {1536, 2048}, {1080, 2340}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        eng.screen().Resize(w, h);
        ASSERT_TRUE(eng.stages().LoadNow("Load"));
        eng.RunFrames(2);
        auto* overlay = GameController::DialogManager->DialogLoad();
        auto* art = engine::RectTransform::Of(overlay->BackgroundBlur->object());
        auto* canvas = engine::RectTransform::Of(Node("GameController/CanvasDialog"));
        ASSERT_TRUE(art && canvas);
        // Both sizes come from RectTransforms, so the art is compared with the canvas and not with
        // the screen's pixels.
        auto size = art->size();
        auto area = canvas->size();
        EXPECT_NEAR(size.x / size.y, 1080.f / 1920.f, 1e-3) << "not stretched";
        EXPECT_GE(size.x, area.x - 0.5f);
        EXPECT_GE(size.y, area.y - 0.5f);
        // Covering alone would also pass with oversized art; one axis has to meet the canvas
        // within half a unit.
        EXPECT_TRUE(std::abs(size.x - area.x) < 0.5f || std::abs(size.y - area.y) < 0.5f) << "no bigger than needed";
        // The root survives stage changes, so it is removed here and given a frame to go. The next
        // LoadNow then builds a new one at the next screen size.
        engine::Destroy(Node("GameController"));
        eng.RunFrames(1);
    }
}

TEST_F(GameStagesTest, MainStageCanBeOpened) {
    ASSERT_TRUE(eng.stages().LoadNow("Load"));
    eng.RunFrames(1);
    // Left running, the loader would go on to open Play by itself and compete with the stage
    // requested here.
    GameController::ScreenManager->LoadController->StopAllCoroutines();
    GameController::ScreenManager->OpenStage(GAME_SCENE::MAIN);
    eng.RunFrames(3);
    ASSERT_TRUE(GameController::ScreenManager->MainController);
    EXPECT_EQ(GameController::ScreenManager->CurrentStage.get(), GameController::ScreenManager->MainController.get());
}

TEST_F(GameStagesTest, EveryComponentDescribesItself) {
    ASSERT_TRUE(eng.stages().LoadNow("Load"));
    eng.RunFrames(1);
    nlohmann::json out;
    GameController::Instance()->Describe(out);
    // A reference to a component is written as its node's path, a colon and the component's name;
    // a reference to a node, like Group below, is the path alone.
    EXPECT_EQ(out["DialogManager"], "GameController/CanvasDialog:DialogManager");
    EXPECT_EQ(out["IsIpad"], false);
    nlohmann::json manager;
    GameController::DialogManager->Describe(manager);
    // The loading overlay is the one dialog fetched so far, and it is showing, so both counts are
    // 1.
    EXPECT_EQ(manager["ListDialogs"].size(), 1u);
    EXPECT_EQ(manager["activeDialogs"], 1);
    nlohmann::json switcher;
    GameController::ScreenManager->Describe(switcher);
    EXPECT_EQ(switcher["GameScene"], "Load");
    EXPECT_EQ(switcher["IsLoadScreen"], false);
    nlohmann::json overlay;
    GameController::DialogManager->DialogLoad()->Describe(overlay);
    EXPECT_EQ(overlay["Group"], "GameController/CanvasDialog/Dialogs/DialogLoad/Group");
    EXPECT_EQ(overlay["shown"], true);
}

}  // namespace
