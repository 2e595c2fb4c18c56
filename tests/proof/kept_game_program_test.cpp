// A level in progress through the real program and its driver, as a player leaves it: after the
// tutorial level, picks on the second with a triple cleared, an Undo and a Refresh; then the
// program quits (or is killed a second after the last tap) and starts again on the same data
// folder. The board, the tray and the stocks must be as they were, and the game must play on to
// a win; the won game comes back with its panel, whose Next starts the third level afresh, and
// a lost one with its panel, whose revive still plays.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "driver_player.h"
#include "engine/prefs/prefs_xml.h"
#include "game/core/data_game_xml.h"
#include "support/program_session.h"
#include "support/temp_folder.h"

namespace tessaro::proof {

using testing_support::ProgramSession;
using testing_support::TempFolder;
using testing_support::TessaroProgram;
namespace {

constexpr std::uint64_t SEED = 2407;

// What the player sees: every tile where it rests, its picture and whether it answers a tap;
// the tray in slot order; the stocks and the panels.
struct Seen {
    std::vector<std::tuple<std::string, int, bool, float, float>> board;
    std::vector<std::pair<std::string, int>> tray;
    std::string level;
    int undo = 0, help = 0, refresh = 0;
    bool boosters = false, win = false, lose = false;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << s.level << ", " << s.board.size() << " on the board, tray";
    for (const auto& [path, icon] : s.tray) out << " " << icon;
    return out << ", stocks " << s.undo << "/" << s.help << "/" << s.refresh << (s.win ? ", won" : "")
               << (s.lose ? ", lost" : "");
}

class KeptGameProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(TessaroProgram())) GTEST_SKIP() << "the program is not built";
    }
    std::unique_ptr<ProgramSession> Launch(const std::string& log) {
        auto s = std::make_unique<ProgramSession>(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED),
                                                  data.path() / log);
        EXPECT_TRUE(s->running());
        return s;
    }
    static Seen See(ProgramSession& s, DriverPlayer& player) {
        const PlayView view = player.Look();
        Seen seen;
        for (const auto& t : view.board) seen.board.emplace_back(t.path, t.icon, t.pickable, t.restX, t.restY);
        std::sort(seen.board.begin(), seen.board.end());
        for (const auto& t : view.tray) seen.tray.emplace_back(t.path, t.icon);
        seen.level = view.levelText;
        const auto record = s.Expect("record")["record"];
        seen.undo = record.value("NumUndo", -1);
        seen.help = record.value("NumHelp", -1);
        seen.refresh = record.value("NumRefresh", -1);
        seen.boosters = view.boostersShown;
        seen.win = view.winShown;
        seen.lose = view.loseShown;
        return seen;
    }
    // The tutorial level won and the second begun.
    static void WinTheTutorialLevel(DriverPlayer& player) {
        player.Settle(2.0);
        for (int step = 0; step < 200; ++step) {
            const PlayView view = player.Look();
            if (view.winShown) {
                ASSERT_TRUE(player.TapNode(view.Path("ButtonNext")));
                break;
            }
            ASSERT_TRUE(player.TapBestTile(view));
            player.Settle(0.5);
        }
        player.Settle(1.0);
        player.DismissAds();
        ASSERT_EQ(player.Look().levelText, "Level 2");
    }
    // Then picks on the second until a triple has gone and two tiles wait in the tray; one is
    // undone and the board reshuffled.
    static void PlayIntoTheSecondLevel(DriverPlayer& player) {
        WinTheTutorialLevel(player);
        PlayView view = player.Look();
        const std::size_t tiles = view.board.size();
        for (int step = 0; step < 60 && (view.board.size() + view.tray.size() > tiles - 3 || view.tray.size() < 2);
             ++step) {
            ASSERT_FALSE(view.loseShown);
            ASSERT_TRUE(player.TapBestTile(view));
            player.Settle(0.5);
            view = player.Look();
        }
        ASSERT_GE(view.tray.size(), 2u);
        ASSERT_TRUE(player.TapNode(view.Path("ButtonRedo")));
        player.Settle(0.5);
        ASSERT_TRUE(player.TapNode(view.Path("ButtonRefresh")));
    }
    static void PlayToAWin(DriverPlayer& player) {
        for (int step = 0; step < 200; ++step) {
            const PlayView view = player.Look();
            if (view.winShown) return;
            ASSERT_FALSE(view.loseShown) << "lost after " << step << " taps";
            ASSERT_TRUE(player.TapBestTile(view));
            player.Settle(0.5);
        }
        FAIL() << "no win";
    }

    // A restarted program: its Play stage is up, at rest.
    Seen SeeAfterRestart(std::unique_ptr<ProgramSession>& s, std::unique_ptr<DriverPlayer>& player) {
        s = Launch("stderr-again.log");
        player = std::make_unique<DriverPlayer>(*s);
        player->Settle(1.0);
        return See(*s, *player);
    }

    // Started again, the program shows what the player left, which then plays on to a win.
    void ComesBackAndPlaysOnToAWin(const Seen& before, std::unique_ptr<ProgramSession>& s,
                                   std::unique_ptr<DriverPlayer>& player) {
        const Seen after = SeeAfterRestart(s, player);
        EXPECT_EQ(after, before) << "before: " << before << "\nafter: " << after;
        PlayToAWin(*player);
        s->Expect("quit");
        ASSERT_EQ(s->Finish(), 0) << s->StandardError();
    }

    TempFolder data{"kept_game_program"};
};

TEST_F(KeptGameProgram, AGameLeftByQuittingComesBackAsItWasAndPlaysOnToAWin) {
    auto s = Launch("stderr.log");
    auto player = std::make_unique<DriverPlayer>(*s);
    PlayIntoTheSecondLevel(*player);
    player->Settle(1.0);
    const Seen before = See(*s, *player);
    ASSERT_EQ(before.tray.size(), 1u) << before;
    ASSERT_EQ(std::tuple(before.undo, before.help, before.refresh), std::tuple(4, 5, 4)) << before;
    s->Expect("quit");
    ASSERT_EQ(s->Finish(), 0) << s->StandardError();

    ComesBackAndPlaysOnToAWin(before, s, player);

    // The win comes back with its panel; Next starts the third level afresh.
    const Seen won = SeeAfterRestart(s, player);
    EXPECT_TRUE(won.win) << won;
    EXPECT_TRUE(won.board.empty() && won.tray.empty()) << won;
    const PlayView view = player->Look();
    ASSERT_TRUE(player->TapNode(view.Path("ButtonNext")));
    player->Settle(1.0);
    player->DismissAds();
    const Seen next = See(*s, *player);
    EXPECT_EQ(next.level, "Level 3");
    EXPECT_TRUE(next.tray.empty());
    EXPECT_FALSE(next.win);
    EXPECT_GT(next.board.size(), 0u);
    s->Expect("quit");
    EXPECT_EQ(s->Finish(), 0) << s->StandardError();
    EXPECT_EQ(s->StandardError().find("kept game"), std::string::npos) << s->StandardError();
}

TEST_F(KeptGameProgram, AGameKilledASecondAfterItsLastTapComesBackAsItWas) {
    auto s = Launch("stderr.log");
    auto player = std::make_unique<DriverPlayer>(*s);
    PlayIntoTheSecondLevel(*player);
    player->Settle(0.5);
    const Seen before = See(*s, *player);
    // Killed 1.05 s after the Refresh: a change waits at most a second to be written.
    player->Settle(0.55);
    s->Kill();

    ComesBackAndPlaysOnToAWin(before, s, player);
}

TEST_F(KeptGameProgram, ALostGameComesBackWithItsPanelAndItsReviveStillPlays) {
    // A player at the sixth level, whose four pictures a careless player loses with.
    DataGame record;
    record.CurrentLevel = record.UnlockLevel = 5;
    record.TutDone = true;
    engine::PrefsXmlContent prefs;
    prefs.strings["Tessaro"] = DataGameXml::Write(record);
    testing_support::WriteFile(data.path() / "prefs.xml", engine::WritePrefsXml(prefs));
    auto s = Launch("stderr.log");
    auto player = std::make_unique<DriverPlayer>(*s);
    player->Settle(2.0);
    for (int step = 0; step < 60 && !player->Look().loseShown; ++step) {
        ASSERT_TRUE(player->TapWorstTile(player->Look()));
        player->Settle(0.5);
    }
    const Seen before = See(*s, *player);
    ASSERT_TRUE(before.lose) << before;
    s->Expect("quit");
    ASSERT_EQ(s->Finish(), 0) << s->StandardError();

    const Seen after = SeeAfterRestart(s, player);
    EXPECT_EQ(after, before) << "before: " << before << "\nafter: " << after;
    PlayView view = player->Look();
    ASSERT_TRUE(view.reviveOffered);
    // The rewarded video (loaded a second after the start) pays out, and three tiles go back.
    player->Settle(1.5);
    ASSERT_TRUE(player->TapNode(view.Path("ButtonRevive")));
    player->Settle(0.3);
    s->Expect("ads finish");
    player->Settle(0.5);
    player->DismissAds();
    player->Settle(0.5);
    view = player->Look();
    EXPECT_FALSE(view.loseShown);
    EXPECT_EQ(view.gameRevives, 1);
    EXPECT_EQ(view.tray.size(), 4u);
    s->Expect("quit");
    EXPECT_EQ(s->Finish(), 0) << s->StandardError();
}

}  // namespace
}  // namespace tessaro::proof
