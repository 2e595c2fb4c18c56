// Building a board: resting places, the first level's fixed pictures, the entrance animation,
// draw order and themes.
#include <algorithm>
#include <cmath>
#include <map>

#include "board_fixture.h"
#include "engine/core/random.h"
#include "game/levels/first_level.h"

namespace tessaro::testing {
namespace {

using engine::Vector3;

TEST(RestingPlace, MapHundredthsBecome116UnitCells) {
    engine::Engine eng;
    auto* o = engine::SceneObject::Create("Layer");
    auto* layer = o->AddComponent<GameLayer>();
    struct Case {
        Vector3Int tile, layerOffset;
        Vector3 expected;
    } cases[] = {
        {{0, 100, 0}, {0, 0, 0}, {0, 0, 0}},          // one cell up rests at y = 0
        {{0, 0, 0}, {0, 0, 0}, {0, -116, 0}},
        {{100, 100, 0}, {0, 0, 0}, {116, 0, 0}},
        {{50, 100, 0}, {0, 0, 0}, {58, 0, 0}},        // half a cell is 58 units
        {{0, 150, 0}, {0, 0, 0}, {0, 58, 0}},
        {{100, 100, 7}, {50, 50, 3}, {174, 58, 0}},   // the layer's offset adds; z plays no part
        {{-200, 0, 0}, {0, -100, 0}, {-232, -232, 0}},
    };
    for (const auto& c : cases) {
        Vector3 p = layer->RestingPlace(c.tile, c.layerOffset);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.tile.x << "," << c.tile.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.tile.x << "," << c.tile.y;
        EXPECT_EQ(p.z, 0);
    }
}

TEST_F(BoardTest, TilesRestAtTheirPlacesWithWorldOriginsRecorded) {
    Map map = {{{0, 0, 0}, {{0, 100, 0}, {50, 100, 0}, {100, 0, 0}}}};
    StartOn(map);
    ASSERT_EQ(play->GameLayers.size(), 1u);
    auto tiles = BoardTiles();
    ASSERT_EQ(tiles.size(), 3u);
    // Board order: x ascending, then y descending.
    EXPECT_EQ(tiles[0]->TilePosision, (Vector3Int{0, 100, 0}));
    EXPECT_EQ(tiles[1]->TilePosision, (Vector3Int{50, 100, 0}));
    EXPECT_EQ(tiles[2]->TilePosision, (Vector3Int{100, 0, 0}));
    EXPECT_EQ(tiles[1]->object()->localPosition(), (Vector3{58, 0, 0}));
    EXPECT_EQ(tiles[2]->object()->localPosition(), (Vector3{116, -116, 0}));
    for (auto* t : tiles) {
        EXPECT_PRED2(SamePlace, t->OrigilPosition, t->object()->position());
        EXPECT_EQ(t->object()->localEulerAngles(), (Vector3{0, 0, 0}));
        EXPECT_EQ(t->LayerId, 0);
        EXPECT_FALSE(t->Picked);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tiles[std::size_t(i)]->Id, i);
}

TEST_F(BoardTest, FirstLevelAlwaysGetsTheFixedPictures) {
    for (int round = 0; round < 3; ++round) {
        StartOn(TutorialMap(), 0, /*tutorial=*/round == 0);
        auto tiles = AllTiles();
        ASSERT_EQ(tiles.size(), 27u);
        for (std::size_t i = 0; i < 27; ++i) EXPECT_EQ(tiles[i]->IconId, FIRST_LEVEL_PICTURES[i]) << i;
    }
}

TEST_F(BoardTest, OtherLevelsDealEveryPictureInThrees) {
    WriteLevels({TutorialMap(), TutorialMap()}, 9);
    Data().TutDone = true;
    bool differsFromFixed = false;
    for (int round = 0; round < 4; ++round) {
        Data().CurrentLevel = 1;
        if (!play->enabled()) {
            play->SetEnabled(true);
            eng.RunFrames(1);
        } else {
            play->StartGame();
        }
        std::map<int, int> counts;
        auto tiles = AllTiles();
        ASSERT_EQ(tiles.size(), 27u);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            counts[tiles[i]->IconId]++;
            if (tiles[i]->IconId != FIRST_LEVEL_PICTURES[i]) differsFromFixed = true;
        }
        for (auto [picture, n] : counts) EXPECT_EQ(n % 3, 0) << picture;
    }
    EXPECT_TRUE(differsFromFixed);
}

// Free exactly when no tile of a higher layer rests within 100 units along both axes (places
// on the board in its layout units: the stage's canvas scales them to world units).
bool FreeAtRest(const std::vector<TileItem*>& tiles, const TileItem* t) {
    auto onBoard = [](const TileItem* x) {
        const engine::SceneObject* board = x->GameLayer->object()->parent();
        Vector3 p = board->InverseTransformPoint(x->OrigilPosition);
        return Vector3{std::round(p.x), std::round(p.y), 0};
    };
    const Vector3 at = onBoard(t);
    for (const TileItem* u : tiles)
        if (u->LayerId > t->LayerId && std::fabs(onBoard(u).x - at.x) < 100 && std::fabs(onBoard(u).y - at.y) < 100)
            return false;
    return true;
}

TEST_F(BoardTest, EntranceStartsAtTheOriginAndLandsBetween04And06Seconds) {
    Map map = TutorialMap();
    map[2].tiles.resize(3);  // a smaller top layer leaves some lower tiles free
    StartOn(map, 1, false, /*settle=*/0);
    auto tiles = AllTiles();
    for (auto* t : tiles) EXPECT_EQ(t->object()->localPosition(), (Vector3{0, 0, 0}));
    // At the common origin the top layer covers every lower tile.
    for (auto* t : tiles) EXPECT_EQ(Pickable(t), t->LayerId == 2) << t->LayerId << "/" << t->Id;

    auto rest = [](TileItem* t) { return t->GameLayer->object()->InverseTransformPoint(t->OrigilPosition); };
    // The first frame has run; 0.38 s of flight in all.
    eng.RunFrames(22);
    for (auto* t : tiles)
        if (rest(t) != Vector3{0, 0, 0}) {
            EXPECT_NE(t->object()->localPosition(), rest(t)) << "landed before 0.4 s";
        }
    EXPECT_EQ(Pickable(Tile(0, 8)), false) << "free tiles are not recomputed before the board rests";
    eng.RunFrames(14);  // 0.6 s
    for (auto* t : tiles) {
        EXPECT_NEAR(t->object()->localPosition().x, rest(t).x, 1e-3);
        EXPECT_NEAR(t->object()->localPosition().y, rest(t).y, 1e-3);
        EXPECT_EQ(t->object()->localEulerAngles(), (Vector3{0, 0, 0}));
    }
    int freeLower = 0;
    for (auto* t : tiles) {
        EXPECT_EQ(Pickable(t), FreeAtRest(tiles, t)) << t->LayerId << "/" << t->Id;
        EXPECT_EQ(Dimmed(t), !Pickable(t));
        if (t->LayerId < 2 && Pickable(t)) ++freeLower;
    }
    EXPECT_GT(freeLower, 0);
}

TEST_F(BoardTest, EntranceTurnsOnceAroundTheScreenAxis) {
    StartOn(RowMap(3), 1, false, 0);
    TileItem* first = Tile(0, 0);
    eng.RunFrames(20);  // 0.35 s: 0.25 s of the first tile's 0.5 s turn
    EXPECT_NEAR(first->object()->localEulerAngles().z, 180, 1);
    eng.RunFrames(6);
    EXPECT_GT(first->object()->localEulerAngles().z, 220);  // the whole turn, not the shortest way
}

TEST_F(BoardTest, ResortTileRestoresMapOrderAfterUndo) {
    StartOn(RowMap(6));
    SetPictures({0, 1, 2, 3, 4, 5});
    Tap(Tile(0, 1));
    Tap(Tile(0, 3));
    Advance(0.3);
    play->Undo();
    play->Undo();
    auto* layerObject = play->GameLayers[0]->object();
    // Undone tiles hang last in the layer while they fly.
    EXPECT_EQ(layerObject->GetChild(layerObject->childCount() - 1), Tile(0, 1)->object());
    Advance(0.3);
    ASSERT_EQ(layerObject->childCount(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(layerObject->GetChild(i), Tile(0, int(i))->object()) << i;
}

TEST_F(BoardTest, ThemeChangeReskinsBoardAndTrayTiles) {
    StartOn(RowMap(6));
    SetPictures({0, 1, 2, 3, 4, 5});
    Tap(Tile(0, 2));
    Data().CurrentTheme = 3;
    play->RefreshTheme();
    for (auto* t : AllTiles()) {
        EXPECT_EQ(t->ImageIcon->sprite()->path, "theme3/icon_" + std::to_string(t->IconId));
        EXPECT_EQ(t->ImageTileBackground->sprite()->path, "face_3");
    }
    EXPECT_EQ(play->ImageBackground->sprite()->path, "Sprites/Backgrounds/Bg3");
    // A theme number without a picture set leaves the pictures as they are.
    Data().CurrentTheme = 9;
    play->RefreshTheme();
    EXPECT_EQ(Tile(0, 0)->ImageIcon->sprite()->path, "theme3/icon_0");
}

TEST_F(BoardTest, NewGameRemovesBoardAndTrayButLetsClearedTilesShrink) {
    StartOn(RowMap(6));
    SetPictures({0, 0, 0, 1, 2, 3});
    Tap(Tile(0, 0));
    Tap(Tile(0, 1));
    Tap(Tile(0, 2));  // clears, shrinking over the next 0.45 s
    Tap(Tile(0, 3));
    auto* tray = play->PickedBoard.get();
    play->StartGame();
    eng.RunFrames(1);
    // The tray tile went with the old board; the three shrinking ones are still there.
    EXPECT_EQ(tray->childCount(), 3u);
    EXPECT_TRUE(play->ListPickTiles.empty());
    EXPECT_EQ(play->CompleteTile, 0);
    EXPECT_EQ(play->NumRevive, 0);
    Advance(0.5);
    EXPECT_EQ(tray->childCount(), 0u);
    EXPECT_EQ(AllTiles().size(), 6u);
}

}  // namespace
}  // namespace tessaro::testing

namespace tessaro::testing {
namespace {

// Tiles that land in the same frame as a layer's first tile are still one frame short when
// that tile's landing recomputes the free tiles; the board must still come to rest right.
TEST_F(BoardTest, FreeTilesAreRightOnceTheBoardRestsWhateverTheFlightTimes) {
    // The upper tile at (12, 0) rests one cell from the lower tile at (11, 0): no overlap. Flying
    // in from the origin, it passes within 100 units of it.
    Map map = {{{0, 0, 0}, {{1100, 0, 0}, {-300, 300, 0}, {-300, -300, 0}}},
               {{0, 0, 0}, {{-600, 600, 0}, {1200, 0, 0}, {-600, -600, 0}}}};
    for (int seed = 0; seed < 100; ++seed) {
        engine::Random::Seed(std::uint64_t(seed));
        StartOn(map, 1, false, /*settle=*/0);
        eng.RunFrames(40);
        TileItem* lower = nullptr;
        for (auto* t : AllTiles())
            if (t->LayerId == 0 && t->TilePosision == Vector3Int{1100, 0, 0}) lower = t;
        ASSERT_NE(lower, nullptr);
        EXPECT_TRUE(Pickable(lower)) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tessaro::testing
