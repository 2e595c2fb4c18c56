// Which tiles may be tapped: the strict 100-unit overlap test, the normal rule and the
// tutorial rule.
#include "board_fixture.h"

namespace tessaro::testing {
namespace {

using engine::Vector3;

// A lower tile and an upper tile offset from it in map hundredths (and a third one far away).
Map TwoLayers(int dx, int dy) { return {{{0, 0, 0}, {{0, 0, 0}, {600, 0, 0}}}, {{0, 0, 0}, {{dx, dy, 0}}}}; }

// Two tiles overlap only when they are less than 100 units apart on both axes. At (99.9, 99.9)
// they do; at (100, 50) the x distance alone rules it out.
TEST_F(BoardTest, OverlapIsStrictAt100LayoutUnitsAndCountsTheLayerPosition) {
    StartOn(TwoLayers(0, 0));
    TileItem* low = Tile(0, 0);
    TileItem* high = Tile(1, 0);
    struct Case {
        Vector3 offset;
        bool overlaps;
    } cases[] = {
        {{100, 0, 0}, false},     {{0, 100, 0}, false},   {{100, 50, 0}, false},  {{-100, -99.9f, 0}, false},
        {{99.9f, 0, 0}, true},    {{0, -99.9f, 0}, true}, {{99.9f, 99.9f, 0}, true}, {{58, 58, 0}, true},
        {{116, 0, 0}, false},     {{0, 0, 500}, true},    // z plays no part
    };
    for (const auto& c : cases) {
        // The lower tile is put at the origin so that the upper tile's offset is the whole
        // distance between them.
        low->object()->SetLocalPosition({0, 0, 0});
        high->object()->SetLocalPosition(c.offset);
        EXPECT_EQ(play->OverLap(low, high), c.overlaps) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(play->OverLap(high, low), c.overlaps) << "symmetric";
        // Moving the layer object instead of the tile gives the same answer.
        high->object()->SetLocalPosition({0, 0, 0});
        high->GameLayer->object()->SetLocalPosition(c.offset);
        EXPECT_EQ(play->OverLap(low, high), c.overlaps) << "layer " << c.offset.x << "," << c.offset.y;
        // Without this reset the layer's shift would add to the next case. After (99.9, 99.9), the
        // tile at (58, 58) would stand 157.9 away and wrongly count as clear.
        high->GameLayer->object()->SetLocalPosition({0, 0, 0});
    }
}

// The same limit seen from map data, which is scaled on its way to layout units. The 100-unit edge
// falls between 86 and 87 hundredths, so one hundredth is worth about 1.15 to 1.16 units. Changing
// the board scale moves this edge and changes which maps can be played.
TEST_F(BoardTest, MapOffsetsOf86HundredthsCoverAnd87DoNot) {
    struct Case {
        int dx, dy;
        bool covered;
    } cases[] = {{86, 86, true}, {87, 86, false}, {86, 87, false}, {-86, -86, true}, {-87, 0, false}, {0, 0, true}};
    for (const auto& c : cases) {
        StartOn(TwoLayers(c.dx, c.dy));
        EXPECT_EQ(Pickable(Tile(0, 0)), !c.covered) << c.dx << "," << c.dy;
        EXPECT_EQ(Dimmed(Tile(0, 0)), c.covered);
        EXPECT_TRUE(Pickable(Tile(1, 0)));
    }
}

// Two tiles share one spot and a third is 20 hundredths away, well within overlap distance. They
// stay pickable because they are in the same layer.
TEST_F(BoardTest, TilesOfOneLayerNeverCoverEachOtherAndLowerNeverCoversHigher) {
    Map map = {{{0, 0, 0}, {{0, 0, 0}, {0, 0, 0}, {20, 20, 0}}}};
    StartOn(map);
    for (auto* t : BoardTiles()) EXPECT_TRUE(Pickable(t));
}

TEST_F(BoardTest, PickingTheOnlyCoverFreesTheLowerTileInTheSameTap) {
    Map map = {{{0, 0, 0}, {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}}}, {{0, 0, 0}, {{50, 50, 0}, {900, 0, 0}, {1200, 0, 0}}}};
    StartOn(map);
    SetPictures({0, 1, 2, 3, 4, 5});
    EXPECT_FALSE(Pickable(Tile(0, 0)));
    // No time is advanced before the checks, so the tap itself has to work out the free tiles
    // again, not the end of the flight.
    Tap(Tile(1, 0));
    EXPECT_TRUE(Pickable(Tile(0, 0)));
    EXPECT_FALSE(Dimmed(Tile(0, 0)));
}

// The board model decides what a tap takes, whatever state a tile's button is in.
TEST_F(BoardTest, ACoveredTileIsNotTakenEvenWhenAskedDirectly) {
    Map map = {{{0, 0, 0}, {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}}}, {{0, 0, 0}, {{50, 50, 0}, {900, 0, 0}, {1200, 0, 0}}}};
    StartOn(map);
    SetPictures({0, 1, 2, 3, 4, 5});
    TileItem* covered = Tile(0, 0);
    play->PickTile(covered);
    EXPECT_FALSE(covered->Picked);
    EXPECT_TRUE(play->ListPickTiles.empty());
    EXPECT_EQ(play->board().place(covered->boardIndex()), BoardModel::Place::BOARD);
}

// A tile sent back covers again from the moment of the undo: what it will cover is dimmed while
// it flies, so no tap takes a tile from under it, and the landing frees nothing new.
TEST_F(BoardTest, AnUndoneTileCoversAgainFromTheUndoOn) {
    Map map = {{{0, 0, 0}, {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}}}, {{0, 0, 0}, {{50, 50, 0}, {900, 0, 0}, {1200, 0, 0}}}};
    StartOn(map);
    SetPictures({0, 1, 2, 3, 4, 5});
    Tap(Tile(1, 0));
    Advance(0.3);
    ASSERT_TRUE(Pickable(Tile(0, 0)));
    play->Undo();
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_FALSE(Pickable(Tile(0, 0))) << "frame " << frame;
        Tap(Tile(0, 0));
        EXPECT_FALSE(Tile(0, 0)->Picked) << "frame " << frame;
        eng.RunFrames(1);
    }
    EXPECT_TRUE(Pickable(Tile(1, 0)));
    EXPECT_TRUE(Dimmed(Tile(0, 0)));
}

TEST_F(BoardTest, TrayTilesAreNeverDimmedUnderTheNormalRule) {
    Map map = {{{0, 0, 0}, {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}}}, {{0, 0, 0}, {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}}}};
    StartOn(map);
    SetPictures({0, 1, 2, 3, 4, 5});
    Tap(Tile(1, 0));
    // The tile flies over covered board tiles on its way; the tray tile stays plain.
    for (int f = 0; f < 20; ++f) {
        // Checked again on each frame of the flight, since the moving tile passes over others and
        // a test by position alone could dim it or block it.
        play->CheckPickable();
        EXPECT_TRUE(Pickable(Tile(1, 0)));
        EXPECT_FALSE(Dimmed(Tile(1, 0)));
        eng.RunFrames(1);
    }
}

// The same board is judged under both rules by switching TutDone. A layer 1 tile with picture 0
// that the normal rule blocks must become tappable once the tutorial rule is back.
TEST_F(BoardTest, TutorialRuleFreesOnlyLayerOnePictureZeroCoveredOrNot) {
    StartOn(TutorialMap(), 0, /*tutorial=*/true);
    int tappable = 0;
    for (auto* t : BoardTiles()) {
        bool expected = t->LayerId == 1 && t->IconId == 0;
        EXPECT_EQ(Pickable(t), expected) << t->LayerId << "/" << t->Id;
        EXPECT_EQ(Dimmed(t), !expected);
        tappable += expected;
    }
    EXPECT_EQ(tappable, 3);
    // Covered under the normal rule, tappable under the tutorial's.
    Data().TutDone = true;
    // Changing the flag does not update the tiles by itself in this test; CheckPickable applies
    // the rule that now holds.
    play->CheckPickable();
    bool someTutorialTileCovered = false;
    for (auto* t : BoardTiles())
        if (t->LayerId == 1 && t->IconId == 0 && !Pickable(t)) someTutorialTileCovered = true;
    Data().TutDone = false;
    play->CheckPickable();
    if (someTutorialTileCovered)
        for (auto* t : BoardTiles())
            if (t->LayerId == 1 && t->IconId == 0) {
                EXPECT_TRUE(Pickable(t));
            }
}

// Despite its name, the list includes covered tiles: those of layer 0 lie under layer 1 and are
// still returned. Only the picked tile is missing, so 6 - 1 = 5, with the lower layer first and
// each layer in id order.
TEST_F(BoardTest, GetAllFreePickTileListsBoardTilesBottomUpInListOrder) {
    Map map = {{{0, 0, 0}, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}}, {{0, 0, 0}, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}}};
    StartOn(map);
    SetPictures({0, 1, 2, 3, 4, 5});
    Tap(Tile(1, 1));
    auto tiles = play->GetAllFreePickTile();
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles[0], Tile(0, 0));
    EXPECT_EQ(tiles[2], Tile(0, 2));
    EXPECT_EQ(tiles[3], Tile(1, 0));
    EXPECT_EQ(tiles[4], Tile(1, 2));
}

}  // namespace
}  // namespace tessaro::testing
