// A fresh player from the first start through ten levels, played through the real program's
// automation driver as a player would: taps at the screen positions of free tiles, chosen by the
// strong player over what the screen shows; boosters when a tap would lose; one loss on purpose
// to take a revive; every dialog opened once and a theme switched. The stored record must hold
// the progress at the end. Screenshots of each milestone stay in the build tree
// (proof-artifacts/autoplay/) for CI to keep.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "driver_player.h"
#include "game/sim/strong_player.h"
#include "support/program_session.h"
#include "support/temp_folder.h"
#include "stored_record.h"

namespace tessaro::proof {

using testing_support::ProgramSession;
using testing_support::TessaroProgram;
using testing_support::TempFolder;
namespace {

const std::string DIALOGS = "GameController/CanvasDialog/Dialogs/";
constexpr int LEVELS = 10;
constexpr int LOSE_ON_PURPOSE_IN = 6;  // the level (1-based, four pictures) where the player takes a revive
constexpr int DIALOGS_IN = 3;          // the level where every dialog is opened
constexpr int THEME = 1;               // an owned theme to switch to

class Autoplay : public ::testing::Test {
protected:
    void SetUp() override {
        shots = std::filesystem::path(TESSARO_BINARY_DIR) / "proof-artifacts" / "autoplay";
        std::filesystem::create_directories(shots);
        for (const auto& old : std::filesystem::directory_iterator(shots)) std::filesystem::remove(old.path());
        session = std::make_unique<ProgramSession>(TessaroProgram(), ProgramSession::DriverArgs(data.path(), 20251),
                                                   data.path() / "stderr.log");
        ASSERT_TRUE(session->running());
        player = std::make_unique<DriverPlayer>(*session);
    }

    void Shot(const std::string& name) {
        session->Expect("screenshot " + (shots / (std::to_string(++shotCount) + "-" + name + ".png")).string());
    }

    nlohmann::json Dialogs() { return session->Expect("tree " + DIALOGS.substr(0, DIALOGS.size() - 1))["tree"]; }
    bool DialogOpen(const std::string& name) { return ActiveAt(Dialogs(), DIALOGS + name); }

    // Opens a dialog with a tap and checks that it shows.
    void Open(const std::string& button, const std::string& dialog) {
        ASSERT_TRUE(player->TapNode(button));
        player->Settle(0.6);
        ASSERT_TRUE(DialogOpen(dialog)) << button << " did not open " << dialog;
        Shot(dialog);
    }
    void Close(const std::string& dialog, const std::string& button = "Group/ButtonClose") {
        ASSERT_TRUE(player->TapNode(DIALOGS + dialog + "/" + button));
        player->Settle(0.6);
        EXPECT_FALSE(DialogOpen(dialog)) << dialog << " did not close";
    }

    // Every dialog once, and a theme switched on the way.
    void VisitDialogs(const PlayView& screen) {
        Open(screen.Path("ButtonPause"), "DialogPause");
        Open(DIALOGS + "DialogPause/Group/ButtonTheme", "DialogThemes");
        ASSERT_TRUE(player->TapNode(DIALOGS + "DialogThemes/Group/Theme" + std::to_string(THEME) + "/Button"));
        player->Settle(0.6);
        Shot("theme-switched");
        if (DialogOpen("DialogThemes")) Close("DialogThemes");
        if (!DialogOpen("DialogPause")) Open(screen.Path("ButtonPause"), "DialogPause");
        Open(DIALOGS + "DialogPause/Group/ButtonResume", "DialogLevels");
        Close("DialogLevels");
        if (DialogOpen("DialogPause")) Close("DialogPause", "Group/ButtonPause");
        Open(screen.Path("ButtonGift"), "DialogFreeGift");
        Close("DialogFreeGift");
        dialogsVisited = true;
    }

    // Spends a booster instead of a tap that would lose; false when none is left to try.
    bool UseBooster(const PlayView& view) {
        if (!view.boostersShown) return false;
        BoardModel model = view.Model();
        if (!model.HelpTiles().empty() && TryBooster(view.Path("ButtonHelp"))) return true;
        return TryBooster(view.Path("ButtonRedo")) || TryBooster(view.Path("ButtonRefresh"));
    }
    bool TryBooster(const std::string& path) {
        if (!player->TapNode(path)) return false;
        player->Settle(0.6);
        if (DialogOpen("DialogFreeGift")) {  // an empty stock opens the gift dialog instead
            Close("DialogFreeGift");
            return false;
        }
        ++boostersUsed;
        return true;
    }

    // Plays the current level to its win; takes the revive in the level that loses on purpose.
    void PlayLevel(int level) {
        bool loseOnPurpose = level == LOSE_ON_PURPOSE_IN;
        for (int step = 0; step < 2000; ++step) {
            PlayView view = player->Look();
            if (view.winShown) return;
            if (view.loseShown) {
                Shot("lost-level-" + std::to_string(level));
                ASSERT_TRUE(view.reviveOffered) << "the lose panel offers no revive in level " << level;
                ASSERT_TRUE(player->TapNode(view.Path("ButtonRevive")));
                player->Settle(0.3);
                // The rewarded video plays; it pays out when it ends.
                session->Expect("ads finish");
                player->Settle(0.5);
                player->DismissAds();
                player->Settle(0.5);
                PlayView after = player->Look();
                ASSERT_FALSE(after.loseShown) << "the revive did not resume the game";
                ASSERT_EQ(after.gameRevives, 1);
                ASSERT_EQ(after.tray.size(), 4u) << "a revive sends three tiles back";
                Shot("revived-level-" + std::to_string(level));
                ++revives;
                loseOnPurpose = false;
                continue;
            }
            ASSERT_EQ(view.status, 0) << "level " << level << " is neither won, lost nor in play";
            if (level == DIALOGS_IN && !dialogsVisited && view.tray.empty() && step > 3) {
                VisitDialogs(view);
                continue;
            }
            if (loseOnPurpose) {
                ASSERT_TRUE(player->TapWorstTile(view));
            } else {
                BoardModel model = view.Model();
                bool safe = true;
                sim::StrongPlayer().ChooseTile(model, &safe);
                if (!safe && UseBooster(view)) continue;
                ASSERT_TRUE(player->TapBestTile(view)) << "no free tile to tap in level " << level;
            }
            player->Settle(0.5);
        }
        FAIL() << "level " << level << " did not end";
    }

    TempFolder data{"autoplay"};
    std::filesystem::path shots;
    std::unique_ptr<ProgramSession> session;
    std::unique_ptr<DriverPlayer> player;
    int shotCount = 0;
    bool dialogsVisited = false;
    int revives = 0;
    int boostersUsed = 0;
};

TEST_F(Autoplay, FreshPlayerWinsTenLevelsThroughTheDriver) {
    player->Settle(2.0);
    Shot("start");

    // The tutorial: only the tiles the hand points at can be taken.
    PlayView view = player->Look();
    ASSERT_TRUE(view.handShown) << "a fresh player gets the tutorial";
    ASSERT_FALSE(view.boostersShown) << "no boosters during the tutorial";
    for (int step = 0; view.handShown && step < 30; ++step) {
        int pickable = 0;
        for (const auto& t : view.board) pickable += t.pickable;
        ASSERT_GT(pickable, 0);
        ASSERT_TRUE(player->TapBestTile(view));
        player->Settle(0.5);
        view = player->Look();
    }
    ASSERT_FALSE(view.handShown) << "the tutorial did not end";
    Shot("tutorial-done");

    for (int level = 1; level <= LEVELS; ++level) {
        const PlayView start = player->Look();
        ASSERT_EQ(start.levelText, "Level " + std::to_string(level));
        ASSERT_NO_FATAL_FAILURE(PlayLevel(level));
        Shot("won-level-" + std::to_string(level));
        ASSERT_TRUE(player->TapNode(start.Path("ButtonNext")));
        player->Settle(1.0);
        player->DismissAds();
        player->Settle(1.0);
    }
    PlayView last = player->Look();
    EXPECT_EQ(last.levelText, "Level " + std::to_string(LEVELS + 1));
    EXPECT_TRUE(last.boostersShown);
    Shot("level-" + std::to_string(LEVELS + 1));
    EXPECT_TRUE(dialogsVisited);
    EXPECT_EQ(revives, 1);

    session->Expect("quit");
    EXPECT_EQ(session->Finish(), 0) << session->StandardError();

    StoredRecord stored = ReadStoredRecord(data.path());
    ASSERT_TRUE(stored.Whole()) << stored.problem;
    EXPECT_TRUE(stored.record.TutDone);
    EXPECT_EQ(stored.record.CurrentLevel, LEVELS);
    EXPECT_GE(stored.record.UnlockLevel, LEVELS);
    EXPECT_EQ(stored.record.NumRevive, 1);
    EXPECT_EQ(stored.record.CurrentTheme, THEME);
    // The revive reshuffles with a Refresh of the stock.
    EXPECT_EQ(stored.record.NumUndo + stored.record.NumHelp + stored.record.NumRefresh, 15 - boostersUsed - revives)
        << "boosters spent are gone from the stocks: undo " << stored.record.NumUndo << ", help "
        << stored.record.NumHelp << ", refresh " << stored.record.NumRefresh;
    std::printf("autoplay: %d taps, %d boosters, %d revive, %d screenshots in %s\n", player->taps(), boostersUsed,
                revives, shotCount, shots.string().c_str());
}

}  // namespace
}  // namespace tessaro::proof
