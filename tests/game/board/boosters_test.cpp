// Undo, Help, Refresh and the revive: what they do to the board and the tray, and when a stock
// is spent.
#include <algorithm>
#include <map>

#include "board_fixture.h"
#include "game/core/game_controller.h"
#include "game/ui/dialog_manager.h"
#include "service_fakes.h"

namespace tessaro::testing {
namespace {

using engine::Vector3;
using Status = PlayController::GameStatus;

class BoosterTest : public BoardTest {
protected:
    // Tile ids follow the list order, so `Tile(0, i)` carries `pictures[i]`. In a row no tile
    // covers another, which lets a test tap the ids in whatever order it needs. Pictures are set
    // after StartOn because the tiles must exist first.
    void Row(const std::vector<int>& pictures) {
        StartOn(RowMap(int(pictures.size())));
        SetPictures(pictures);
    }
    // No time passes between the taps, so the tests also rely on the tray lists being updated
    // within the tap itself and not when a tile lands.
    void TapAll(std::initializer_list<int> ids) {
        for (int id : ids) Tap(Tile(0, id));
    }
    // Compared before and after a reshuffle: equal maps mean pictures changed places but none was
    // gained or lost.
    std::map<int, int> PictureCounts() const {
        std::map<int, int> counts;
        for (auto* t : AllTiles()) counts[t->IconId]++;
        return counts;
    }
};

TEST_F(BoosterTest, UndoWithAnEmptyTrayDoesNothingAndSpendsNothing) {
    Row({0, 1, 2});
    play->Undo();
    EXPECT_EQ(Data().NumUndo, 5);
    EXPECT_EQ(Calls().giftShown, 0);
}

// Ids equal pictures here, so taps 4, 1, 3 give the tray {4, 1, 3} and undoing the last pick
// leaves {4, 1}. The flag, the parent and the tray list change at once; only the position takes
// time to follow.
TEST_F(BoosterTest, UndoSendsTheLatestPickBackToItsRestingPlace) {
    Row({0, 1, 2, 3, 4, 5});
    TapAll({4, 1, 3});
    Advance(0.3);
    TileItem* latest = Tile(0, 3);
    play->Undo();
    EXPECT_FALSE(latest->Picked);
    EXPECT_EQ(latest->object()->parent(), play->GameLayers[0]->object());
    EXPECT_EQ(TrayPictures(), (std::vector<int>{4, 1}));
    EXPECT_EQ(Data().NumUndo, 4);
    // Ten frames must still be inside the flight, while the further 0.2 seconds must carry the
    // tile past its end. Changing the flight time means changing both waits.
    eng.RunFrames(10);
    EXPECT_FALSE(SamePlace(latest->object()->position(), latest->OrigilPosition)) << "flies for a quarter second";
    Advance(0.2);
    EXPECT_PRED2(SamePlace, latest->object()->position(), latest->OrigilPosition);
    EXPECT_TRUE(Pickable(latest));
    // The remaining picks keep their slots: the tile with picture 1 still sits in slot 1 after the
    // third tile has left.
    EXPECT_EQ(play->ListPickTiles[1]->object()->localPosition(), PlayController::TraySlot(1));
}

// The flight back ends in world space; the tile must still rest exactly on its place in the
// layer, or the free-tile check would take it for a tile on its way.
TEST_F(BoosterTest, AnUndoneTileLandsExactlyOnItsRestingPlace) {
    // Uneven coordinates and a shifted upper layer make a rounding error from converting world to
    // local space likely to show. The tiles stand far enough apart that none is covered, so each
    // of the six can be tapped.
    Map map = {{{0, 0, 0}, {{0, 0, 0}, {137, 0, 0}, {613, -53, 0}}}, {{50, 50, 0}, {{933, 71, 0}, {1233, -77, 0}, {1733, 9, 0}}}};
    StartOn(map);
    // Each of the six tiles costs one undo, and the usual stock of 5 would run out before the last
    // one.
    Data().NumUndo = 10;
    for (TileItem* t : BoardTiles()) {
        // The resting place is read before the tap, since picking the tile moves it to the tray.
        const Vector3 rest = t->object()->localPosition();
        Tap(t);
        Advance(0.1);
        play->Undo();
        Advance(0.5);
        // Plain equality is intended here, where other tests allow rounding through SamePlace. A
        // tiny remainder in the local position would already count as a tile that has not arrived.
        EXPECT_EQ(t->object()->localPosition(), rest) << t->LayerId << "/" << t->Id;
        EXPECT_EQ(t->object()->position(), t->OrigilPosition);
    }
}

// Tap order 3, 0, 1, 2 puts picture 1 in the tray first, then three 0s that clear. The latest tap
// was tile 2, but it is gone, so Undo has to fall back to tile 3. Both tray lists must drop it, or
// they would disagree about what the tray holds.
TEST_F(BoosterTest, UndoAfterAClearedTripleTakesTheLatestPickStillInTheTray) {
    Row({0, 0, 0, 1, 2, 3});
    TapAll({3, 0, 1, 2});  // the 0s clear, the 1 stays
    EXPECT_EQ(TrayPictures(), (std::vector<int>{1}));
    play->Undo();
    EXPECT_FALSE(Tile(0, 3)->Picked);
    EXPECT_TRUE(play->ListPickTiles.empty());
    EXPECT_TRUE(play->ListPickTilesO.empty());
}

// Each of the three boosters opens the gift once, hence the count of 3. The stocks must stay at 0
// and not go negative, and the tray keeps its one tile.
TEST_F(BoosterTest, EmptyStocksOpenTheFreeGiftAndDoNothingElse) {
    Row({0, 1, 2, 0, 1, 2, 0, 1, 2});
    TapAll({0});
    Data().NumUndo = Data().NumHelp = Data().NumRefresh = 0;
    play->Undo();
    play->Help();
    play->RefreshBoard();
    EXPECT_EQ(Calls().giftShown, 3);
    EXPECT_EQ(TrayPictures(), (std::vector<int>{0}));
    EXPECT_EQ(Data().NumUndo, 0);
    EXPECT_EQ(Data().NumHelp, 0);
    EXPECT_EQ(Data().NumRefresh, 0);
}

TEST_F(BoosterTest, EmptyStockWithoutADialogRegistryDoesNotCrash) {
    Row({0, 1, 2});
    Data().NumUndo = 0;
    // A registry whose free-gift dialog has no template yet.
    auto* bare = engine::SceneObject::Create("BareDialogs")->AddComponent<DialogManager>();
    // The dialog manager exists but its template path leads nowhere, which is a different failure
    // from the null pointer tried next. Neither may count as a gift shown or change the stock.
    bare->FreeGiftTemplate = "Test/NoSuchDialog";
    GameController::DialogManager = bare;
    play->Undo();
    // No registry at all.
    GameController::DialogManager = nullptr;
    play->Undo();
    EXPECT_EQ(Data().NumUndo, 0);
    EXPECT_EQ(Calls().giftShown, 0);
}

// The tray [0, 1] has no pair, so Help works on the first picture: it takes the two 0s at ids 2
// and 3, the triple clears and only the 1 is left. That is three tiles completed for one unit of
// stock.
TEST_F(BoosterTest, HelpWithTwoDifferentTilesCompletesTheFirstPicture) {
    Row({0, 1, 0, 0, 1, 1});
    TapAll({0, 1});  // [A, B]
    play->Help();
    EXPECT_EQ(TrayPictures(), (std::vector<int>{1}));
    EXPECT_EQ(play->CompleteTile, 3);
    EXPECT_EQ(Data().NumHelp, 4);
}

TEST_F(BoosterTest, HelpTableOfTrayStates) {
    struct Case {
        const char* name;
        std::vector<int> pictures;  // the board, in order
        std::vector<int> taps;
        bool acts;
        std::vector<int> trayAfter;
    } cases[] = {
        // Six tiles, no pair: two more would overfill the tray.
        {"six without a pair", {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, false,
         {0, 1, 2, 3, 4, 5}},
        // Six tiles with a pair: one tile completes it.
        {"six with a pair", {0, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}, true, {1, 2, 3, 4}},
        // Five without a pair: two more reach seven only with the triple, which clears.
        {"five without a pair", {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, true, {1, 2, 3, 4}},
    };
    // The tray holds seven. With six different tiles a triple needs two more, making eight, so
    // Help refuses and spends nothing. A pair needs only one more: 6 + 1 = 7, and the triple
    // leaves 4. Five different tiles need two: 5 + 2 = 7, again leaving 4.
    for (const auto& c : cases) {
        // The stock is reset for each case, so the expected 4 or 5 does not depend on the cases
        // before it.
        Data().NumHelp = 5;
        Row(c.pictures);
        for (int id : c.taps) Tap(Tile(0, id));
        play->Help();
        EXPECT_EQ(TrayPictures(), c.trayAfter) << c.name;
        EXPECT_EQ(Data().NumHelp, c.acts ? 4 : 5) << c.name;
        // Reaching seven must not end the game when the seventh tile completes a triple, so the
        // clearing has to count before the loss does.
        EXPECT_EQ(play->MGameStatus, Status::PLAYING) << c.name;
    }
}

// With nothing in the tray the picture comes from the last board tile, id 8, which is a 0. All
// three 0s (ids 0, 5 and 8) go and clear, leaving six tiles, none of them a 0.
TEST_F(BoosterTest, HelpWithAnEmptyTrayPicksTheLastBoardTilesPictureThatTileFirst) {
    Row({0, 1, 2, 2, 1, 0, 1, 2, 0});
    TileItem* last = Tile(0, 8);
    play->Help();
    EXPECT_TRUE(play->ListPickTiles.empty());
    EXPECT_EQ(play->CompleteTile, 3);
    EXPECT_EQ(BoardTiles().size(), 6u);
    for (auto* t : BoardTiles()) EXPECT_NE(t->IconId, 0);
    (void)last;
}

TEST_F(BoosterTest, HelpPicksACoveredTileAndUndimsIt) {
    // Lower tile 0 lies exactly under upper tile 0. Its cover carries picture 1 and is never
    // picked, so Help has to take the lower tile while it is still covered.
    Map map = {{{0, 0, 0}, {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}}}, {{0, 0, 0}, {{0, 0, 0}, {900, 0, 0}, {1200, 0, 0}}}};
    StartOn(map);
    SetPictures({0, 1, 0, 1, 2, 0});
    TileItem* covered = Tile(0, 0);
    ASSERT_TRUE(Dimmed(covered));
    Tap(Tile(1, 2));
    Tap(Tile(0, 1));  // [0, 1]
    play->Help();     // no pair: two more 0s, the covered one first
    EXPECT_EQ(TrayPictures(), (std::vector<int>{1}));
    // The covered tile was made pickable on its way into the triple.
    EXPECT_FALSE(Dimmed(covered));
}

// Clearing the only triple leaves neither a tray tile nor a board tile to take a picture from.
// Help must notice this before it touches the stock.
TEST_F(BoosterTest, HelpWithNothingToPickSpendsNothing) {
    Row({0, 0, 0});
    TapAll({0, 1, 2});  // the board is won and empty
    play->Help();
    EXPECT_EQ(Data().NumHelp, 5);
}

TEST_F(BoosterTest, RefreshReshufflesPicturesInPlaceKeepingTheirCounts) {
    std::vector<int> pictures;
    for (int i = 0; i < 30; ++i) pictures.push_back(i % 10);
    Row(pictures);
    TapAll({0});
    // Counted after the tap, so the tile in the tray is on the same side in both counts.
    auto before = PictureCounts();
    std::vector<Vector3> places;
    for (auto* t : AllTiles()) places.push_back(t->object()->position());
    Advance(0.3);
    play->RefreshBoard();
    EXPECT_EQ(PictureCounts(), before);
    EXPECT_EQ(Data().NumRefresh, 4);
    EXPECT_EQ(TrayPictures(), (std::vector<int>{0})) << "the tray is not touched";
    std::vector<int> after;
    for (auto* t : BoardTiles()) {
        after.push_back(t->IconId);
        // The picture number and the sprite are separate state. A reshuffle that changed only one
        // would show a picture the matching does not use.
        EXPECT_EQ(t->ImageIcon->sprite()->path, "theme0/icon_" + std::to_string(t->IconId));
        EXPECT_PRED2(SamePlace, t->object()->position(), t->OrigilPosition);
    }
    // The first entry is skipped because tile 0 is in the tray; the other 29 are compared in board
    // order.
    std::vector<int> original(pictures.begin() + 1, pictures.end());
    EXPECT_NE(after, original) << "a shuffle of 29 tiles that changes nothing is vanishingly rare";
}

// Unlike Help, Refresh does not look for something to work on first: the stock drops from 5 to 4
// even with no tile left.
TEST_F(BoosterTest, RefreshOnAnEmptyBoardStillSpendsOne) {
    Row({0, 0, 0});
    TapAll({0, 1, 2});
    play->RefreshBoard();
    EXPECT_EQ(Data().NumRefresh, 4);
}

class ReviveTest : public BoosterTest {
protected:
    // Loses with a tray of seven different pictures.
    void Lose() {
        // After a revive some of these ids are still in the tray, so tiles already picked are
        // passed over.
        for (int id = 0; id < 7; ++id)
            if (!Tile(0, id)->Picked) Tap(Tile(0, id));
        eng.RunFrames(1);  // the panel's buttons are bound once it has started
    }
    // Ids 0 to 6 carry seven different pictures, so tapping them fills the tray without a triple.
    // Three rounds make 21 tiles, three of each picture.
    void SevenKinds() {
        std::vector<int> pictures;
        for (int round = 0; round < 3; ++round)
            for (int p = 0; p < 7; ++p) pictures.push_back(p);
        Row(pictures);
    }
};

// The click only starts the video; the board changes when the reward is paid. Then the last three
// picks go back (7 - 3 = 4 left), the board is reshuffled at the cost of one refresh, and play
// resumes. The game's own revive count and the saved one both rise.
TEST_F(ReviveTest, ReviveReturnsThreeTilesReshufflesAndResumes) {
    SevenKinds();
    Lose();
    ASSERT_EQ(play->MGameStatus, Status::GAMEOVER);
    Click(lose->ButtonRevive.get());
    EXPECT_EQ(Calls().rewardedShown, 1);
    EXPECT_TRUE(lose->object()->activeSelf()) << "the panel stays while the video plays";
    PayReward();
    EXPECT_FALSE(lose->object()->activeSelf());
    EXPECT_EQ(play->ListPickTiles.size(), 4u);
    EXPECT_EQ(TrayPictures(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(play->MGameStatus, Status::PLAYING);
    EXPECT_EQ(play->NumRevive, 1);
    EXPECT_EQ(Data().NumRevive, 1);
    EXPECT_EQ(Data().NumRefresh, 4);
    Advance(0.3);
    for (int id = 4; id < 7; ++id) EXPECT_PRED2(SamePlace, Tile(0, id)->object()->position(), Tile(0, id)->OrigilPosition);
}

// The reshuffle inside the revive finds no stock and opens the gift instead. That must not stop
// the three tiles from returning or the game from resuming.
TEST_F(ReviveTest, ReviveWithAnEmptyRefreshStockStillResumesAndOpensTheGift) {
    SevenKinds();
    Data().NumRefresh = 0;
    Lose();
    Click(lose->ButtonRevive.get());
    PayReward();
    EXPECT_EQ(play->ListPickTiles.size(), 4u);
    EXPECT_EQ(play->MGameStatus, Status::PLAYING);
    EXPECT_EQ(Calls().giftShown, 1);
    EXPECT_EQ(Data().NumRefresh, 0);
}

TEST_F(ReviveTest, NoVideoMeansNoRevive) {
    SevenKinds();
    Lose();
    // Set before the click, because that is when the video is asked for. PayReward afterwards must
    // find nothing to pay out.
    Calls().rewardedAvailable = false;
    Click(lose->ButtonRevive.get());
    PayReward();
    EXPECT_TRUE(lose->object()->activeSelf());
    EXPECT_EQ(play->MGameStatus, Status::GAMEOVER);
}

TEST_F(ReviveTest, TwoRevivesPerGameThenOnlyReplayAndTheCountRestartsWithANewGame) {
    SevenKinds();
    for (int loss = 1; loss <= 3; ++loss) {
        Lose();
        ASSERT_EQ(play->MGameStatus, Status::GAMEOVER) << loss;
        ASSERT_TRUE(lose->object()->activeSelf());
        // The button shows at losses 1 and 2 and is hidden at loss 3, when both revives of this
        // game are used.
        EXPECT_EQ(lose->ButtonRevive->object()->activeSelf(), loss < 3) << loss;
        if (loss < 3) {
            Click(lose->ButtonRevive.get());
            PayReward();
            Advance(0.3);
        }
    }
    Click(lose->ButtonReplay.get());
    EXPECT_EQ(Calls().interstitials, 1);
    EXPECT_FALSE(lose->object()->activeSelf());
    EXPECT_EQ(play->NumRevive, 0);
    EXPECT_EQ(play->MGameStatus, Status::PLAYING);
    EXPECT_EQ(Data().CurrentLevel, 1);
    Advance(1.0);
    // Replay builds a new board, so the seven different pictures have to be set again for the next
    // loss to be certain.
    SetPictures({0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6});
    Lose();
    EXPECT_TRUE(lose->ButtonRevive->object()->activeSelf());
}

// The hint follows the saved lifetime count, not the count of the current game: shown at 0 and 2,
// hidden from 3 on.
TEST_F(ReviveTest, LoseHintShowsUntilTheThirdLifetimeRevive) {
    SevenKinds();
    for (int revives : {0, 2, 3, 7}) {
        Data().NumRevive = revives;
        lose->Show(false);
        EXPECT_EQ(lose->GoTut->activeSelf(), revives < 3) << revives;
    }
}

}  // namespace
}  // namespace tessaro::testing
