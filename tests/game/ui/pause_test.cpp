// The pause dialog: the switches and their marks, replay with an interstitial asked for first,
// the dialogs it opens; opening it leaves the game's state and time alone.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/service_log.h"
#include "game/core/game_controller.h"
#include "platform/settings.h"
#include "game/board/game_layer.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_pause.h"
#include "game/ui/dialog_themes.h"

namespace dialogs_test {
namespace {

using tessaro::DataGame;
using tessaro::DialogPause;

// A switch of the pause dialog: its button, the record's flag it turns, the marks that show it.
struct Switch {
    const char* name;
    // Pointers to members name a field without an object, so one table serves whichever dialog and
    // record a test applies them to, as in Pause().*s.button.
    engine::Ref<engine::Button> DialogPause::*button;
    bool DataGame::*flag;
    engine::Ref<engine::SceneObject> DialogPause::*on;
    engine::Ref<engine::SceneObject> DialogPause::*off;
};
// Music is a switch of its own, apart from the sound effects.
constexpr Switch SWITCHES[] = {
    {"sound", &DialogPause::ButtonSound, &DataGame::IsSound, &DialogPause::GoSoundOn, &DialogPause::GoSoundOff},
    {"vibrate", &DialogPause::ButtonVibrate, &DataGame::IsVibrate, &DialogPause::GoVibOn, &DialogPause::GoVibOff},
    {"music", &DialogPause::ButtonMusic, &DataGame::IsMusic, &DialogPause::GoMusicOn, &DialogPause::GoMusicOff},
};

// Adds the check that ties the visible marks to the record. Tests change the record directly or by
// tapping, then call it.
class PauseTest : public DialogsTest {
protected:
    // Exactly one mark of each pair is visible, the one that matches the record.
    void ExpectMarksMatchRecord() {
        auto& pause = Pause();
        for (const Switch& s : SWITCHES) {
            const bool on = Data().*s.flag;
            // The parentheses are needed because .* binds more loosely than the member call after
            // it.
            EXPECT_EQ(Shown((pause.*s.on).get()), on) << s.name;
            EXPECT_EQ(Shown((pause.*s.off).get()), !on) << s.name;
        }
    }
};

TEST_F(PauseTest, ShowSetsTheMarksFromTheRecord) {
    // Counts through all eight combinations, with bit k holding switch k. For example, 5 is binary
    // 101: sound and music on, vibrate off.
    for (int flags = 0; flags < 8; ++flags) {
        SCOPED_TRACE(testing::Message() << "flags " << flags);
        for (std::size_t k = 0; k < std::size(SWITCHES); ++k) Data().*SWITCHES[k].flag = (flags >> k) & 1;
        Open(Pause());
        ExpectMarksMatchRecord();
        // Closed again so that the next round is a fresh opening, which has to read the changed
        // record.
        Pause().Hide();
    }
}

// Relies on the three flags being on at the start, since the first tap on each is expected to turn
// it off.
TEST_F(PauseTest, EachSwitchTappedTwiceRestoresRecordAndMarks) {
    Open(Pause());
    for (const Switch& s : SWITCHES) {
        SCOPED_TRACE(s.name);
        Tap(Pause().*s.button);
        EXPECT_FALSE(Data().*s.flag);
        // The other flags are on here because each earlier switch was turned back on by its second
        // tap.
        for (const Switch& other : SWITCHES) {
            if (&other != &s) {
                EXPECT_TRUE(Data().*other.flag) << other.name << " is left alone";
            }
        }
        ExpectMarksMatchRecord();
        Tap(Pause().*s.button);
        EXPECT_TRUE(Data().*s.flag);
        ExpectMarksMatchRecord();
    }
    EXPECT_TRUE(Shown(Pause())) << "the switches leave the dialog open";
}

TEST_F(PauseTest, OpeningChangesNeitherTheGameStateNorItsTime) {
    const auto state = play->MGameStatus;
    const float timeScale = eng.time().timeScale;
    Open(Pause());
    EXPECT_EQ(play->MGameStatus, state);
    EXPECT_EQ(eng.time().timeScale, timeScale);
    // In the open dialog this button closes it, again without touching the game's state.
    Tap(Pause().ButtonPause);
    EXPECT_FALSE(Shown(Pause()));
    EXPECT_EQ(play->MGameStatus, state);
}

TEST_F(PauseTest, ReplayAsksForAnInterstitialThenRestartsTheSameLevel) {
    StartLevel(4);
    // Puts two tiles in the tray, so that finding it empty at the end proves the restart cleared
    // it.
    FillTray(2);
    engine::Ref<engine::SceneObject> oldLayer = play->GameLayers.front()->object();
    bool boardWasOldAtTheAd = false;
    // Runs inside the ad network's show call and records whether the old board was still alive at
    // that moment. Checking after the tap would be too late, as the restart has happened by then.
    ads->onInterstitialShown = [&] { boardWasOldAtTheAd = oldLayer && !oldLayer->destroying(); };
    Open(Pause());
    Tap(Pause().ButtonReplay);
    EXPECT_FALSE(Shown(Pause()));
    EXPECT_EQ(ads->interstitialsShown, 1);
    EXPECT_TRUE(boardWasOldAtTheAd) << "the interstitial is asked for before the game restarts";
    // Accepts either outcome of the replacement: the reference no longer leads to an object, or
    // the object is already marked for destruction.
    EXPECT_FALSE(oldLayer && !oldLayer->destroying()) << "a new board replaced the old one";
    EXPECT_EQ(Data().CurrentLevel, 4);
    EXPECT_TRUE(play->ListPickTiles.empty());
    EXPECT_EQ(play->MGameStatus, tessaro::PlayController::GameStatus::PLAYING);
}

// What the address opener was asked to do since the last look.
std::vector<nlohmann::json> AddressRequests() {
    std::vector<nlohmann::json> requests;
    // Draining takes the entries out of the log, so those of other services are dropped here too
    // and a second call returns just what came later.
    for (auto& entry : engine::ServiceLog::Drain())
        if (entry["service"] == "open_address") requests.push_back(entry);
    return requests;
}

TEST_F(PauseTest, RateOpensTheStorePageAndStaysOpen) {
    Open(Pause());
    // The result is thrown away on purpose: it clears earlier entries, so the single request
    // counted below comes from the tap.
    AddressRequests();
    Tap(Pause().ButtonRate);
    auto requests = AddressRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["name"], "open");
    EXPECT_EQ(requests[0]["address"], STORE_PAGE);
    EXPECT_TRUE(Shown(Pause()));
}

TEST_F(PauseTest, RateRefusesAStorePageThatIsNotHttps) {
    auto settings = std::make_shared<platform::Settings>();
    settings->storePageUrl = "file:///etc/passwd";
    // Replaces the settings before the tap, so the button works with the file address.
    tessaro::GameController::Instance()->SetSettings(settings);
    Open(Pause());
    AddressRequests();
    Tap(Pause().ButtonRate);
    auto requests = AddressRequests();
    // A refusal is logged as well, so there is still one entry; its name tells it apart from an
    // opened page.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["name"], "refused");
    EXPECT_TRUE(Shown(Pause()));
}

TEST_F(PauseTest, LevelsAndThemesButtonsCloseThePauseAndOpenTheirDialog) {
    Open(Pause());
    // Despite its name, this button leads to the level list; ButtonPause is the one that simply
    // closes the dialog.
    Tap(Pause().ButtonResume);
    EXPECT_FALSE(Shown(Pause()));
    EXPECT_TRUE(Shown(Levels()));
    // Taps are pointer presses at screen positions, so the level list is put away before the pause
    // dialog is opened and tapped again.
    Levels().Hide();

    Open(Pause());
    Tap(Pause().ButtonTheme);
    EXPECT_FALSE(Shown(Pause()));
    EXPECT_TRUE(Shown(Themes()));
}

}  // namespace
}  // namespace dialogs_test
