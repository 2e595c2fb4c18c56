// The free gift: a watched rewarded video closes the dialog and adds two of each booster.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "game/ui/dialog_free_gift.h"
#include "game/ui/ui_play.h"

namespace dialogs_test {
namespace {

// Adds stock helpers to the shared fixture; they work on the same player data the dialog changes.
class FreeGiftTest : public DialogsTest {
protected:
    void SetStocks(int undo, int help, int refresh) {
        Data().NumUndo = undo;
        Data().NumHelp = help;
        Data().NumRefresh = refresh;
    }
    void ExpectStocks(int undo, int help, int refresh) {
        EXPECT_EQ(Data().NumUndo, undo);
        EXPECT_EQ(Data().NumHelp, help);
        EXPECT_EQ(Data().NumRefresh, refresh);
    }
    // Watch, the video pays out, and the reward arrives a frame later.
    void WatchToTheEnd() {
        // The dialog must be open, as Tap needs the button's place on screen. The tap comes before
        // PayOut because PayOut fires the reward event whether or not a video was asked for.
        Tap(FreeGift().ButtonWatch);
        ads->PayOut();
        eng.RunFrames(2);
    }
};

TEST_F(FreeGiftTest, AWatchedVideoAddsTwoOfEachAndCloses) {
    struct Case {
        int undo, help, refresh;
    };
    // Unequal stocks show that the gift is added and not simply set: 5, 3 and 0 become 7, 5 and 2.
    for (const Case c : {Case{0, 0, 0}, Case{5, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.undo << "," << c.help << "," << c.refresh);
        SetStocks(c.undo, c.help, c.refresh);
        Open(FreeGift());
        WatchToTheEnd();
        ExpectStocks(c.undo + 2, c.help + 2, c.refresh + 2);
        EXPECT_FALSE(Shown(FreeGift()));
    }
}

TEST_F(FreeGiftTest, TheGiftCanBeTakenAgainAndAgain) {
    SetStocks(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        Open(FreeGift());
        WatchToTheEnd();
    }
    // Three gifts of two each give 3 * 2 = 6, so no round is lost or paid twice.
    ExpectStocks(6, 6, 6);
    EXPECT_EQ(ads->rewardedShown, 3);
}

TEST_F(FreeGiftTest, NoVideoAvailableLeavesEverythingAsItWas) {
    SetStocks(1, 1, 1);
    // Only the rewarded video is withheld; the button is still pressed, and the dialog has to stay
    // open.
    ads->rewardedAvailable = false;
    Open(FreeGift());
    Tap(FreeGift().ButtonWatch);
    eng.RunFrames(3);
    EXPECT_EQ(ads->rewardedShown, 0);
    ExpectStocks(1, 1, 1);
    EXPECT_TRUE(Shown(FreeGift()));
}

TEST_F(FreeGiftTest, AVideoClosedBeforeItsRewardGivesNothing) {
    SetStocks(1, 1, 1);
    Open(FreeGift());
    Tap(FreeGift().ButtonWatch);
    eng.RunFrames(3);  // never pays out
    ExpectStocks(1, 1, 1);
    // The dialog closes on the reward, not on the tap, so it is still open here.
    EXPECT_TRUE(Shown(FreeGift()));
}

TEST_F(FreeGiftTest, CloseHidesWithoutAGift) {
    SetStocks(1, 1, 1);
    Open(FreeGift());
    Tap(FreeGift().ButtonClose);
    // The frame that Tap runs is enough to hide the dialog.
    EXPECT_FALSE(Shown(FreeGift()));
    ExpectStocks(1, 1, 1);
}

TEST_F(FreeGiftTest, TheHudCountersShowTheGiftOnTheNextFrame) {
    SetStocks(0, 0, 0);
    Open(FreeGift());
    WatchToTheEnd();
    ASSERT_TRUE(play->UiPlay);
    // TextRedo is the counter for NumUndo, despite the different word. With stocks starting at
    // zero, each text must read exactly the gift of two.
    EXPECT_EQ(play->UiPlay->TextRedo->text(), "2");
    EXPECT_EQ(play->UiPlay->TextHelp->text(), "2");
    EXPECT_EQ(play->UiPlay->TextRefresh->text(), "2");
}

}  // namespace
}  // namespace dialogs_test
