// The pick tray: insertion next to equals, clearing triples, sliding, the loss at seven, the
// win sequence and its analytics event.
#include "board_fixture.h"
#include "service_fakes.h"

namespace tessaro::testing {
namespace {

using engine::Vector3;
using Status = PlayController::GameStatus;

class TrayTest : public BoardTest {
protected:
    // One layer in a row: every tile free. Pictures as given, in board order.
    void Row(const std::vector<int>& pictures, int level = 1) {
        StartOn(RowMap(int(pictures.size())), level);
        SetPictures(pictures);
    }
    void TapAll(std::initializer_list<int> ids) {
        for (int id : ids) Tap(Tile(0, id));
    }
    Vector3 Slot(TileItem* t) const { return t->object()->localPosition(); }
};

TEST_F(TrayTest, SlotsSitOneCellApartCentredOnZero) {
    const float xs[] = {-348, -232, -116, 0, 116, 232, 348};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(PlayController::TraySlot(i), (Vector3{xs[i], 9.5f, 0}));
}

TEST_F(TrayTest, PickedTileFliesToItsSlotInAQuarterSecondAndDrawsInSlotOrder) {
    Row({0, 1, 0, 2, 3, 4});
    TapAll({0, 1});
    TileItem* a = Tile(0, 0);
    TileItem* b = Tile(0, 1);
    EXPECT_TRUE(a->Picked);
    EXPECT_EQ(Calls().haptics, 2) << "every pick vibrates";
    EXPECT_EQ(a->object()->parent(), play->PickedBoard.get());
    Advance(0.3);
    EXPECT_EQ(Slot(a), PlayController::TraySlot(0));
    EXPECT_EQ(Slot(b), PlayController::TraySlot(1));
    // The second A goes next to the first: B moves to slot 2.
    Tap(Tile(0, 2));
    EXPECT_EQ(TrayPictures(), (std::vector<int>{0, 0, 1}));
    eng.RunFrames(8);  // about half way
    EXPECT_GT(Slot(b).x, PlayController::TraySlot(1).x);
    EXPECT_LT(Slot(b).x, PlayController::TraySlot(2).x);
    Advance(0.2);
    EXPECT_EQ(Slot(b), PlayController::TraySlot(2));
    auto* tray = play->PickedBoard.get();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(tray->GetChild(i), play->ListPickTiles[i]->object());
    EXPECT_EQ(play->ListPickTilesO.back().get(), Tile(0, 2)) << "pick order is kept apart";
}

TEST_F(TrayTest, ThirdEqualClearsAndTheRestSlidesLeftAfterTheFlight) {
    Row({0, 0, 1, 0, 2, 3});
    TapAll({0, 1, 2});
    Advance(0.3);
    EXPECT_EQ(TrayPictures(), (std::vector<int>{0, 0, 1}));
    TileItem* b = Tile(0, 2);
    auto* tray = play->PickedBoard.get();
    Tap(Tile(0, 3));  // inserted after the second A: [A, A, A, B], the A's clear
    EXPECT_EQ(TrayPictures(), (std::vector<int>{1}));
    EXPECT_EQ(play->CompleteTile, 3);
    EXPECT_EQ(Calls().sounds.back(), "Audios/Effect/ss_tile_clean");
    EXPECT_EQ(play->GameLayers[0]->ListTile.size(), 3u);
    EXPECT_EQ(play->ListPickTilesO.size(), 1u);
    eng.RunFrames(15);  // 0.25 s: B has made room for the third A in slot 3
    EXPECT_NEAR(Slot(b).x, PlayController::TraySlot(3).x, 1.0);
    EXPECT_EQ(tray->childCount(), 4u);
    eng.RunFrames(11);  // 0.433 s: shrinking, still there
    EXPECT_EQ(tray->childCount(), 4u);
    eng.RunFrames(2);  // 0.467 s: the triple is gone
    EXPECT_EQ(tray->childCount(), 1u);
    Advance(0.1);  // past 0.5 s
    EXPECT_EQ(Slot(b), PlayController::TraySlot(0));
}

TEST_F(TrayTest, AnEqualGoesNextToItsGroupNotAtTheEnd) {
    Row({0, 0, 1, 1, 2, 3});
    TapAll({0, 2, 1});
    EXPECT_EQ(TrayPictures(), (std::vector<int>{0, 0, 1}));
    Tap(Tile(0, 3));
    EXPECT_EQ(TrayPictures(), (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(TrayTest, SeventhTileWithoutATripleLosesTheGame) {
    Row({0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6});
    TapAll({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(play->MGameStatus, Status::PLAYING);
    EXPECT_FALSE(lose->object()->activeSelf());
    Tap(Tile(0, 6));
    EXPECT_EQ(play->MGameStatus, Status::GAMEOVER);
    EXPECT_EQ(Calls().sounds.back(), "Audios/Effect/lose");
    EXPECT_TRUE(lose->object()->activeSelf());
    EXPECT_EQ(play->ListPickTiles.size(), 7u);
    // Taps after the loss do nothing.
    Tap(Tile(0, 7));
    EXPECT_FALSE(Tile(0, 7)->Picked);
    EXPECT_EQ(play->ListPickTiles.size(), 7u);
}

TEST_F(TrayTest, SeventhTileThatCompletesATripleDoesNotLose) {
    Row({0, 1, 2, 3, 4, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4});
    TapAll({0, 5, 1, 2, 3, 4});  // six tiles holding the pair 0, 0
    EXPECT_EQ(play->ListPickTiles.size(), 6u);
    Tap(Tile(0, 6));
    EXPECT_EQ(play->MGameStatus, Status::PLAYING);
    EXPECT_EQ(TrayPictures(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(lose->object()->activeSelf());
}

TEST_F(TrayTest, ProgressAdvancesByTriplesOfTheTileCount) {
    Row({0, 0, 0, 1, 1, 1, 2, 2, 2});
    ASSERT_EQ(play->TotalTile, 9);
    TapAll({0, 1, 2});
    Advance(0.3);
    EXPECT_NEAR(ui->ImageProgress->fillAmount(), 3.0f / 9, 1e-5);
    TapAll({3, 4, 5});
    Advance(0.3);
    EXPECT_NEAR(ui->ImageProgress->fillAmount(), 6.0f / 9, 1e-5);
    TapAll({6, 7, 8});
    Advance(0.3);
    EXPECT_FLOAT_EQ(ui->ImageProgress->fillAmount(), 1.0f);
}

TEST_F(TrayTest, WinSequenceShowsPanelAndEffectsOnItsSchedule) {
    Row({0, 0, 0});
    TapAll({0, 1});
    Tap(Tile(0, 2));
    // The win starts in the winning tap: taps are refused from here on.
    EXPECT_EQ(play->MGameStatus, Status::GAMEOVER);
    EXPECT_EQ(Calls().sounds.back(), "Audios/Effect/eff_connect_finish");
    // Where the fireworks go off, rounded to a hundredth of a world unit.
    auto effects = [&] {
        std::vector<Vector3> out;
        for (auto* c : root->children())
            if (c->name() == "WinEffect") {
                Vector3 p = c->position();
                out.push_back({std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, std::round(p.z * 100) / 100});
            }
        return out;
    };
    EXPECT_EQ(effects(), (std::vector<Vector3>{{0, 5, 0}}));
    EXPECT_FALSE(win->object()->activeSelf());
    eng.RunFrames(17);  // 0.283 s
    EXPECT_FALSE(win->object()->activeSelf());
    eng.RunFrames(2);  // 0.317 s
    EXPECT_TRUE(win->object()->activeSelf());
    EXPECT_EQ(effects(), (std::vector<Vector3>{{0, 5, 0}, {0, 4, 0}}));
    Advance(0.3);
    EXPECT_EQ(effects().size(), 3u);
    EXPECT_TRUE(Calls().events.empty());
    Advance(0.3);
    EXPECT_EQ(effects().back(), (Vector3{2, 4, 0}));
    EXPECT_EQ(Calls().events, (std::vector<std::string>{"win_game_2"}));
    // The effects play and remove themselves.
    Advance(1.5);
    EXPECT_TRUE(effects().empty());
}

TEST_F(TrayTest, TapsDuringTheWinDoNothing) {
    Row({0, 0, 0, 1, 1, 1});
    TapAll({0, 1, 2, 3, 4});
    TileItem* last = Tile(0, 5);
    Tap(last);  // wins
    ASSERT_EQ(play->MGameStatus, Status::GAMEOVER);
    Tap(last);  // still shrinking in the tray
    EXPECT_EQ(play->CompleteTile, 6);
    // Help and Undo buttons may still be reached before the panel covers them.
    play->Help();
    EXPECT_EQ(Data().NumHelp, 5);
    Advance(0.1);
    EXPECT_TRUE(play->ListPickTiles.empty());
}

TEST_F(TrayTest, WinEventIsLoggedForTheFirstFiftyLevelsThenEveryTenth) {
    struct Case {
        int level;
        const char* event;  // null: nothing logged
    } cases[] = {{0, "win_game_1"},  {1, "win_game_2"},  {49, "win_game_50"}, {50, "win_game_51"},
                 {55, nullptr},      {60, "win_game_61"}, {61, nullptr}};
    for (const auto& c : cases) {
        Calls().events.clear();
        Data().NumHelp = 100;
        if (c.level == 0)
            StartOn(TutorialMap(), 0);  // the first level needs its own board
        else
            Row({0, 0, 0}, c.level);
        while (!BoardTiles().empty()) play->Help();  // a triple each time
        Advance(1.0);
        if (c.event)
            EXPECT_EQ(Calls().events, (std::vector<std::string>{c.event})) << c.level;
        else
            EXPECT_TRUE(Calls().events.empty()) << c.level;
    }
}

TEST_F(TrayTest, WinEventNamesTheLevelWonEvenWhenNextIsPressedAtOnce) {
    Row({0, 0, 0}, 4);
    TapAll({0, 1, 2});
    Advance(0.35);
    ASSERT_TRUE(win->object()->activeSelf());
    win->OnNext();  // the next game starts before the win sequence has ended
    EXPECT_EQ(Data().CurrentLevel, 5);
    Advance(1.0);
    EXPECT_EQ(Calls().events, (std::vector<std::string>{"win_game_5"}));
    EXPECT_EQ(play->MGameStatus, Status::PLAYING);
}

TEST_F(TrayTest, PickDuringTheEntranceStopsTheFlightAndSquaresTheTile) {
    StartOn(RowMap(6), 1, false, /*settle=*/0);
    SetPictures({0, 1, 2, 3, 4, 5});
    eng.RunFrames(12);  // 0.2 s into the entrance: turning and moving
    TileItem* t = Tile(0, 5);
    ASSERT_NE(t->object()->localEulerAngles().z, 0);
    Tap(t);
    EXPECT_EQ(t->object()->localEulerAngles(), (Vector3{0, 0, 0}));
    Advance(1.0);
    EXPECT_EQ(t->object()->localPosition(), PlayController::TraySlot(0));
    EXPECT_EQ(t->object()->localEulerAngles(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t->object()->parent(), play->PickedBoard.get());
}

TEST_F(TrayTest, UndoDuringTheEntranceStopsTheFlightToo) {
    StartOn(RowMap(6), 1, false, /*settle=*/0);
    SetPictures({0, 1, 2, 3, 4, 5});
    eng.RunFrames(6);
    TileItem* t = Tile(0, 4);
    Tap(t);
    eng.RunFrames(3);
    play->Undo();
    Advance(1.0);
    EXPECT_PRED2(SamePlace, t->object()->position(), t->OrigilPosition);
    EXPECT_EQ(t->object()->localEulerAngles(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(Pickable(t));
}

TEST_F(TrayTest, AQuickTapAfterATripleEndsEveryTileAtItsNewestSlot) {
    // Tray [X, A, A, B]; the third A clears, so B waits 0.25 s to close up to slot 1. Another X
    // tapped before then puts B in slot 2 at once: the older, delayed close-up must not win.
    constexpr int X = 0, A = 1, B = 2;
    for (double gap : {0.0, 0.05, 0.2, 0.3}) {
        SCOPED_TRACE(gap);
        Row({X, A, A, B, A, X});
        TapAll({0, 1, 2, 3});
        Advance(0.3);
        Tap(Tile(0, 4));
        ASSERT_EQ(TrayPictures(), (std::vector<int>{X, B}));
        Advance(gap);
        Tap(Tile(0, 5));
        ASSERT_EQ(TrayPictures(), (std::vector<int>{X, X, B}));
        Advance(1.0);
        // (A slide cut short and taken over ends within float rounding of the slot.)
        EXPECT_NEAR(Slot(Tile(0, 5)).x, PlayController::TraySlot(1).x, 1e-3);
        EXPECT_NEAR(Slot(Tile(0, 3)).x, PlayController::TraySlot(2).x, 1e-3) << "B drawn over the new X";
    }
}

}  // namespace
}  // namespace tessaro::testing
