// The first-level tutorial: the pointer, the gated taps, and its end within the same game.
#include "board_fixture.h"
#include "game/levels/first_level.h"

namespace tessaro::testing {
namespace {

using engine::Vector3;

class TutorialTest : public BoardTest {
protected:
    void StartTutorial(double settle = 1.0) { StartOn(TutorialMap(), 0, /*tutorial=*/true, settle); }
    std::vector<TileItem*> TutorialTiles() const {
        std::vector<TileItem*> out;
        for (auto* t : BoardTiles())
            if (t->LayerId == TUTORIAL_LAYER && t->IconId == TUTORIAL_PICTURE) out.push_back(t);
        return out;
    }
    bool Pressing() const { return hand->ImageHand->sprite() == hand->SpClick; }
};

TEST_F(TutorialTest, GameStartsWithPointerOnTheFirstTutorialTileAndBoostersHidden) {
    StartTutorial(0);
    auto tiles = TutorialTiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_TRUE(hand->object()->activeSelf());
    EXPECT_TRUE(textTut->activeSelf());
    // Placed on the tile's resting place while the tile still flies in.
    EXPECT_PRED2(SamePlace, hand->object()->position(), tiles[0]->OrigilPosition);
    EXPECT_FALSE(SamePlace(tiles[0]->object()->position(), tiles[0]->OrigilPosition));
    EXPECT_FALSE(ui->ButtonHelp->object()->activeSelf());
    EXPECT_FALSE(ui->ButtonRedo->object()->activeSelf());
    EXPECT_FALSE(ui->ButtonRefresh->object()->activeSelf());
}

TEST_F(TutorialTest, PressLoopsPressedFor018AndRestsFor04) {
    StartTutorial(0);  // one frame of the loop has run
    EXPECT_TRUE(Pressing());
    eng.RunFrames(9);  // 0.167 s
    EXPECT_TRUE(Pressing());
    eng.RunFrames(1);  // 0.183 s
    EXPECT_FALSE(Pressing());
    eng.RunFrames(23);  // 0.567 s
    EXPECT_FALSE(Pressing());
    eng.RunFrames(1);  // 0.583 s: the next press
    EXPECT_TRUE(Pressing());
    hand->ResetHand();
    EXPECT_FALSE(Pressing());
    Advance(1.0);
    EXPECT_FALSE(Pressing()) << "reset stops the loop";
}

TEST_F(TutorialTest, OnlyTutorialTilesReactAndThePointerFollowsEachPick) {
    StartTutorial();
    auto tiles = TutorialTiles();
    for (auto* t : BoardTiles()) {
        if (t->LayerId == TUTORIAL_LAYER && t->IconId == TUTORIAL_PICTURE) continue;
        Tap(t);
        EXPECT_FALSE(t->Picked);
    }
    Tap(tiles[0]);
    EXPECT_TRUE(tiles[0]->Picked);
    // The hand moves to the next tutorial tile over 0.3 s, then presses again.
    eng.RunFrames(10);
    EXPECT_NE(hand->object()->position(), tiles[1]->object()->position());
    eng.RunFrames(10);
    EXPECT_EQ(hand->object()->position(), tiles[1]->object()->position());
    eng.RunFrames(1);
    EXPECT_TRUE(Pressing());
    Tap(tiles[1]);
    EXPECT_FALSE(Data().TutDone);
    EXPECT_EQ(play->ListPickTiles.size(), 2u);
}

TEST_F(TutorialTest, LastTutorialTileEndsTheTutorialInTheSameGame) {
    StartTutorial();
    auto tiles = TutorialTiles();
    for (auto* t : tiles) Tap(t);
    EXPECT_TRUE(Data().TutDone);
    EXPECT_FALSE(hand->object()->activeSelf());
    EXPECT_FALSE(textTut->activeSelf());
    EXPECT_TRUE(play->ListPickTiles.empty()) << "the three cleared as a triple";
    // Normal rules from here: the uncovered tiles of every layer are free.
    for (auto* t : BoardTiles()) EXPECT_EQ(Dimmed(t), !Pickable(t));
    int freeTiles = 0;
    for (auto* t : BoardTiles()) freeTiles += Pickable(t);
    EXPECT_GT(freeTiles, 0);
    for (auto* t : BoardTiles())
        if (t->LayerId == 2) {
            EXPECT_TRUE(Pickable(t));
        }
    // The boosters stay hidden until the next game.
    EXPECT_FALSE(ui->ButtonHelp->object()->activeSelf());
    play->StartGame();
    EXPECT_TRUE(ui->ButtonHelp->object()->activeSelf());
    EXPECT_FALSE(hand->object()->activeSelf());
}

TEST_F(TutorialTest, ReplayBeforeTheEndStartsTheTutorialAgain) {
    StartTutorial();
    Tap(TutorialTiles()[0]);
    play->StartGame();
    EXPECT_TRUE(hand->object()->activeSelf());
    EXPECT_TRUE(textTut->activeSelf());
    EXPECT_PRED2(SamePlace, hand->object()->position(), TutorialTiles()[0]->OrigilPosition);
}

TEST_F(TutorialTest, BoardWithoutATutorialTileEndsTheTutorialAtOnce) {
    // Level 1 deals random pictures onto a one-layer board: there is no layer-1 tile at all.
    StartOn(RowMap(6), 1, /*tutorial=*/true);
    EXPECT_TRUE(Data().TutDone);
    EXPECT_FALSE(hand->object()->activeSelf());
    EXPECT_FALSE(textTut->activeSelf());
    for (auto* t : BoardTiles()) EXPECT_TRUE(Pickable(t));
    EXPECT_TRUE(ui->ButtonHelp->object()->activeSelf());
}

}  // namespace
}  // namespace tessaro::testing
