// The real program: the tap that clears the last triple wins the level, though the win panel
// (which raises the unlocked level) shows only 0.3 s later. A player who quits or sends the app
// to the background in between keeps the win; a panel that shows after all raises nothing twice.
#include <string>

#include <gtest/gtest.h>

#include "driver_player.h"
#include "stored_record.h"
#include "support/program_session.h"
#include "support/temp_folder.h"

namespace tessaro::proof {
namespace {

using testing_support::ProgramSession;
using testing_support::TempFolder;
using testing_support::TessaroProgram;

constexpr std::uint64_t SEED = 31;

// Plays the first level up to and including its winning tap; false if it was not won.
bool PlayToTheWinningTap(DriverPlayer& player) {
    player.Settle(1.0);
    for (int step = 0; step < 200; ++step) {
        PlayView view = player.Look();
        if (view.board.empty() || view.loseShown) return false;
        const bool last = view.board.size() == 1;
        if (!player.TapBestTile(view)) return false;
        if (last) return true;
        player.Settle(0.3);
    }
    return false;
}

TEST(WinAtTheTap, QuitOrPauseBeforeThePanelShowsKeepsTheWin) {
    for (const std::string leave : {"quit", "pause"}) {
        SCOPED_TRACE(leave);
        TempFolder data("win_at_the_tap");
        ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED), data.path() / "stderr.log");
        DriverPlayer player(s);
        ASSERT_TRUE(PlayToTheWinningTap(player));
        player.Settle(0.1);
        ASSERT_FALSE(player.Look().winShown) << "the panel must not have shown yet";
        s.Expect(leave);
        if (leave == "quit") {
            ASSERT_EQ(s.Finish(), 0) << s.StandardError();
            EXPECT_EQ(ReadStoredRecord(data.path()).record.UnlockLevel, 1);
            continue;
        }
        EXPECT_EQ(ReadStoredRecord(data.path()).record.UnlockLevel, 1) << "a kill in the background keeps it";
        s.Expect("resume");
        player.Settle(1.0);
        PlayView view = player.Look();
        ASSERT_TRUE(view.winShown);
        player.TapNode(view.Path("ButtonNext"));
        player.Settle(1.0);
        s.Expect("quit");
        ASSERT_EQ(s.Finish(), 0) << s.StandardError();
        const StoredRecord stored = ReadStoredRecord(data.path());
        EXPECT_EQ(stored.record.UnlockLevel, 1) << "the panel raised it again";
        EXPECT_EQ(stored.record.CurrentLevel, 1);
    }
}

}  // namespace
}  // namespace tessaro::proof
