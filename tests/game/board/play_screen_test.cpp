// The play screen: level caption, progress and stars, booster counts, and the result panels'
// rules (unlocking, Next and its interstitial, the panels' opening).
#include "board_fixture.h"
#include "engine/runtime/time.h"
#include "service_fakes.h"

namespace tessaro::testing {
namespace {

using engine::Vector3;

// Levels are stored from zero and shown from one, so 10049 reads "Level 10050". The bar and stars
// are first set to a used state, otherwise a reset that did nothing could pass.
TEST_F(BoardTest, NewGameShowsTheLevelOneBasedAndDrainsTheBar) {
    struct Case {
        int level;
        const char* caption;
    } cases[] = {{0, "Level 1"}, {1, "Level 2"}, {10049, "Level 10050"}};
    for (const auto& c : cases) {
        Data().CurrentLevel = c.level;
        ui->ImageProgress->SetFillAmount(0.7f);
        for (auto& star : ui->ImageStars) star->SetSprite(ui->SpStarY);
        ui->ResetGame();
        EXPECT_EQ(ui->TextLevel->text(), c.caption);
        for (auto& star : ui->ImageStars) EXPECT_EQ(star->sprite(), ui->SpStarW);
        // The stars change at once but the bar drains over time, so it is read only after 0.3 s.
        Advance(0.3);
        EXPECT_EQ(ui->ImageProgress->fillAmount(), 0);
    }
}

// The limits belong to the lit side: 0.1 lights the first star and 0.0999 does not. No frame runs
// between SetProgress and the check, so the stars must change within the call, unlike the bar.
TEST_F(BoardTest, StarsLightAtATenthHalfAndFull) {
    struct Case {
        float progress;
        bool stars[3];
    } cases[] = {{0.0f, {false, false, false}}, {0.0999f, {false, false, false}}, {0.1f, {true, false, false}},
                 {0.4999f, {true, false, false}}, {0.5f, {true, true, false}},  {0.99f, {true, true, false}},
                 {1.0f, {true, true, true}}};
    for (const auto& c : cases) {
        ui->SetProgress(c.progress);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(ui->ImageStars[std::size_t(s)]->sprite() == ui->SpStarY, c.stars[s]) << c.progress << " star " << s;
    }
}

TEST_F(BoardTest, ProgressBarFillsOverAQuarterSecond) {
    ui->ImageProgress->SetFillAmount(0);
    ui->SetProgress(0.5f);
    // At 60 frames a second, 7 frames are 0.117 s, a little under half of the fill. The 9 after
    // them make 16, or 0.267 s, just past its end.
    eng.RunFrames(7);
    EXPECT_GT(ui->ImageProgress->fillAmount(), 0.1f);
    EXPECT_LT(ui->ImageProgress->fillAmount(), 0.5f);
    eng.RunFrames(9);
    EXPECT_FLOAT_EQ(ui->ImageProgress->fillAmount(), 0.5f);
}

// The counts are written straight into the saved data and nobody is told; one frame must be enough
// for the captions to follow.
TEST_F(BoardTest, CountsAreReadEveryFrame) {
    StartOn(RowMap(3));
    Data().NumUndo = 0;
    Data().NumHelp = 12;
    Data().NumRefresh = 3;
    eng.RunFrames(1);
    EXPECT_EQ(ui->TextRedo->text(), "0");
    EXPECT_EQ(ui->TextHelp->text(), "12");
    EXPECT_EQ(ui->TextRefresh->text(), "3");
}

TEST_F(BoardTest, BoosterButtonsCallTheBoardAndDialogButtonsOpenDialogs) {
    StartOn(RowMap(9));
    // Three of each picture, so that Help can find a whole triple after the undo and the refresh.
    SetPictures({0, 1, 2, 0, 1, 2, 0, 1, 2});
    Tap(Tile(0, 0));
    Click(ui->ButtonRedo.get());
    EXPECT_TRUE(play->ListPickTiles.empty());
    // One use takes one from the count: 4 is what remains of five, here and for the two boosters
    // below.
    EXPECT_EQ(Data().NumUndo, 4);
    Click(ui->ButtonRefresh.get());
    EXPECT_EQ(Data().NumRefresh, 4);
    Click(ui->ButtonHelp.get());
    EXPECT_EQ(Data().NumHelp, 4);
    // CompleteTile counts tiles, not triples, so one Help adds 3.
    EXPECT_EQ(play->CompleteTile, 3);
    // Both buttons reach the counting dialogs of the service fakes, whose Show does nothing but
    // count, so the pause dialog does not get in the way of the gift button.
    Click(ui->ButtonPause.get());
    Click(ui->ButtonGift.get());
    EXPECT_EQ(Calls().pauseShown, 1);
    EXPECT_EQ(Calls().giftShown, 1);
}

class WinPanelTest : public BoardTest {
protected:
    // Plays a real win: three tiles with the same picture, tapped in turn. The panel opens about
    // 0.3 s after the winning tap, hence the wait of 0.4 s.
    void WinLevel(int level) {
        StartOn(RowMap(3), level);
        for (int id = 0; id < 3; ++id) Tile(0, id)->SetIdIcon(0);
        for (int id = 0; id < 3; ++id) Tap(Tile(0, id));
        Advance(0.4);
        ASSERT_TRUE(win->object()->activeSelf());
    }
};

// The unlocked level becomes the larger of its old value and current + 1, at most 10050. Winning 3
// with 1 unlocked gives 4, replaying 2 with 7 unlocked keeps 7, and winning 10050 stays at 10050.
TEST_F(WinPanelTest, WinUnlocksTheNextLevelClampedToTheLast) {
    struct Case {
        int current, unlocked, unlockedAfter;
    } cases[] = {{1, 1, 2}, {3, 1, 4}, {2, 7, 7}, {10050, 10050, 10050}, {10049, 10049, 10050}};
    for (const auto& c : cases) {
        Data().CurrentLevel = c.current;
        Data().UnlockLevel = c.unlocked;
        win->Show();
        EXPECT_EQ(Data().UnlockLevel, c.unlockedAfter) << c.current << "/" << c.unlocked;
    }
}

TEST_F(WinPanelTest, NextShowsAnInterstitialFromTheThirdLevelOn) {
    struct Case {
        int level;
        int interstitials;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {7, 1}};
    for (const auto& c : cases) {
        // The counter adds up over presses, so it starts from zero for each case.
        Calls().interstitials = 0;
        Data().CurrentLevel = c.level;
        // Switched on directly instead of through Show, which would also unlock a level and start
        // the opening.
        win->object()->SetActive(true);
        eng.RunFrames(1);
        Click(win->ButtonNext.get());
        EXPECT_EQ(Calls().interstitials, c.interstitials) << c.level;
        EXPECT_EQ(Data().CurrentLevel, c.level + 1);
        EXPECT_FALSE(win->object()->activeSelf());
    }
}

// The whole path from a real win to the next game: stored level 1 becomes 2, which the caption
// shows as "Level 3", and play is open again.
TEST_F(WinPanelTest, NextFromALevelWonStartsTheFollowingOne) {
    WinLevel(1);
    eng.RunFrames(1);
    Click(win->ButtonNext.get());
    EXPECT_EQ(Data().CurrentLevel, 2);
    EXPECT_EQ(ui->TextLevel->text(), "Level 3");
    EXPECT_EQ(play->MGameStatus, PlayController::GameStatus::PLAYING);
    EXPECT_EQ(AllTiles().size(), 3u);
}

TEST_F(WinPanelTest, NextAtTheLastLevelStaysThere) {
    Data().CurrentLevel = 10050;
    win->object()->SetActive(true);
    StartOn(RowMap(3), 3);  // any board will do
    // StartOn has just made 3 the current level, so the last level must be set again before Next.
    Data().CurrentLevel = 10050;
    win->object()->SetActive(true);
    eng.RunFrames(1);
    win->OnNext();
    EXPECT_EQ(Data().CurrentLevel, 10050);
}

TEST_F(WinPanelTest, BackdropFadesOnRealTimeAndTheGroupScalesOnGameTime) {
    // Read before Show, which sets the alpha to 0 and fades it back to this value.
    const float laidOut = win->BackgroundBlur->alpha();
    // With game time stopped only the fade can move, which tells the two clocks apart.
    engine::Time::SetTimeScale(0);
    win->Show();
    EXPECT_EQ(win->BackgroundBlur->alpha(), 0);
    EXPECT_EQ(win->Group->localScale(), (Vector3{0, 0, 0}));
    Advance(0.25);
    EXPECT_FLOAT_EQ(win->BackgroundBlur->alpha(), laidOut) << "the laid-out alpha";
    EXPECT_EQ(win->Group->localScale(), (Vector3{0, 0, 0})) << "game time stands still";
    // Game time runs again, so the scaling that stood still can now finish within its own 0.25 s.
    engine::Time::SetTimeScale(1);
    Advance(0.25);
    EXPECT_EQ(win->Group->localScale(), (Vector3{1, 1, 1}));
    // A second opening starts again from nothing.
    win->Show();
    EXPECT_EQ(win->BackgroundBlur->alpha(), 0);
    EXPECT_EQ(win->Group->localScale(), (Vector3{0, 0, 0}));
}

TEST_F(BoardTest, LoseOpensLikeTheWinPanel) {
    const float laidOut = lose->BackgroundBlur->alpha();
    lose->Show(false);
    EXPECT_TRUE(lose->object()->activeSelf());
    EXPECT_EQ(lose->BackgroundBlur->alpha(), 0);
    // Game time runs normally here, so one wait covers both the fade and the scaling.
    Advance(0.25);
    EXPECT_FLOAT_EQ(lose->BackgroundBlur->alpha(), laidOut);
    EXPECT_EQ(lose->Group->localScale(), (Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace tessaro::testing
