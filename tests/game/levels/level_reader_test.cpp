// The level reader: entries, maps in board order, levels past the list, and broken data.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/runtime/engine.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_controller.h"
#include "game/levels/level_data.h"
#include "level_test_support.h"

using namespace tessaro;
using levels_test::FakeBoard;
using levels_test::LogCapture;
using levels_test::TempAssets;

namespace {

// 27 tiles on three layers of nine: a map the first level can carry.
const char* FIRST_MAP = R"({"p":[0,0,0],"l":[
  {"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0],[0,100,0],[100,100,0],[200,100,0],[0,200,0],[100,200,0],[200,200,0]]},
  {"p":[50,50,0],"t":[[0,0,0],[100,0,0],[200,0,0],[0,100,0],[100,100,0],[200,100,0],[0,200,0],[100,200,0],[200,200,0]]},
  {"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0],[0,100,0],[100,100,0],[200,100,0],[0,200,0],[100,200,0],[200,200,0]]}]})";

// One layer of three columns and two rows. Six tiles differ from the 27 of FIRST_MAP, so a test
// can tell from the tile count alone which of the two maps was loaded.
std::string SixTileMap() {
    return R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0],[0,100,0],[100,100,0],[200,100,0]]}]})";
}

class LevelReader : public ::testing::Test {
protected:
    // Both components sit on one scene object, and the reader gets the board as its
    // PlayController. That link is what lets the tests read the reader's tile count from
    // board->TotalTile.
    void SetUp() override {
        auto* go = engine::SceneObject::Create("Levels");
        board = go->AddComponent<FakeBoard>();
        reader = go->AddComponent<LevelController>();
        reader->PlayController = board;
    }

    // A level list of the given entries, each naming map 1 unless written otherwise.
    void WriteList(const std::string& json) { assets.Write("Levels/Level.json", json); }
    // The file name is the plain decimal map number, so WriteMap(12, ...) serves any entry whose
    // Map reads as 12, whether written as a number or as a string.
    void WriteMap(int map, const std::string& json) {
        assets.Write("Levels/MapData/" + std::to_string(map) + ".json", json);
    }

    // Declared first, so the engine exists before the other members and before SetUp creates scene
    // objects, and is destroyed after them.
    engine::Engine eng;
    TempAssets assets;
    FakeBoard* board = nullptr;
    LevelController* reader = nullptr;
};

TEST_F(LevelReader, MapTilesComeInBoardOrderWithOffsetsApplied) {
    WriteList(R"([{"Map":1,"Difficulty":3,"MapID":11}])");
    WriteMap(1, FIRST_MAP);
    // Map offset (0,100,0); layer offsets (50,0,0) and (0,0,0); the second layer is empty.
    WriteMap(2, R"({"p":[0,100,0],"l":[
        {"p":[50,0,0],"t":[[100,0,0],[0,0,0],[0,100,0],[0,100,7],[0,100,3]]},
        {"p":[0,0,0],"t":[]},
        {"p":["-5","6","7",99],"t":[["10","20","30","40"]]}]})");
    // A leftover value no map here has. Reading 6 afterwards (5 + 0 + 1 tiles) shows that loading
    // replaces the count and does not add to it.
    board->TotalTile = 99;
    auto layers = reader->LoadMapData(2);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(board->TotalTile, 6);

    EXPECT_EQ(layers[0].LayerId, 0);
    // The map offset (0,100,0) plus the layer offset (50,0,0). Only LayerPosition takes the
    // offsets; the tile positions below stay as the file gives them.
    EXPECT_EQ(layers[0].LayerPosition, (Vector3Int{50, 100, 0}));
    // x ascending, then y descending; equal x and y keep file order (z 0, 7, 3).
    std::vector<Vector3Int> expected = {{0, 100, 0}, {0, 100, 7}, {0, 100, 3}, {0, 0, 0}, {100, 0, 0}};
    EXPECT_EQ(layers[0].TilePosition, expected);

    EXPECT_EQ(layers[1].LayerId, 1);
    // A layer without tiles still keeps its slot and its id, so ids go on matching the order in
    // the file.
    EXPECT_TRUE(layers[1].TilePosition.empty());
    EXPECT_EQ(layers[1].LayerPosition, (Vector3Int{0, 100, 0}));

    // Decimal strings and arrays longer than three numbers.
    EXPECT_EQ(layers[2].LayerId, 2);
    // Map offset plus "-5","6","7" gives (-5,106,7). The fourth number, 99, is ignored, as is the
    // tile's "40".
    EXPECT_EQ(layers[2].LayerPosition, (Vector3Int{-5, 106, 7}));
    EXPECT_EQ(layers[2].TilePosition, (std::vector<Vector3Int>{{10, 20, 30}}));
}

TEST_F(LevelReader, EntryValuesMayBeStringsOrIntegers) {
    // Entry 0 only fills the first place. Entries 1 to 4 describe the same level in different
    // spellings: integers with an unknown key, strings, a string with spaces and a plus sign, and
    // no MapID at all.
    WriteList(R"([{"Map":1,"Difficulty":3,"MapID":0},
                  {"Map":12,"Difficulty":5,"MapID":70,"Extra":"ignored"},
                  {"Map":"12","Difficulty":"5","MapID":"70"},
                  {"Map":" +12 ","Difficulty":5,"MapID":"-70"},
                  {"Map":12,"Difficulty":5}])");
    WriteMap(1, FIRST_MAP);
    WriteMap(12, SixTileMap());
    auto a = reader->LoadLevel(1);
    auto b = reader->LoadLevel(2);
    auto c = reader->LoadLevel(3);
    auto noIdentifier = reader->LoadLevel(4);  // no rule reads MapID: the entry plays
    for (auto* info : {&a, &b, &c, &noIdentifier}) {
        EXPECT_EQ(info->Map, 12);
        EXPECT_EQ(info->Difficulty, 5);
        EXPECT_EQ(info->LayerInfos.size(), 1u);
        EXPECT_EQ(info->LayerInfos[0].TilePosition, a.LayerInfos[0].TilePosition);
    }
    EXPECT_EQ(a.MapID, 70);
    EXPECT_EQ(b.MapID, 70);
    EXPECT_EQ(c.MapID, -70);
    // An entry without MapID reads as 0.
    EXPECT_EQ(noIdentifier.MapID, 0);
    EXPECT_EQ(a.Level, 1);
    EXPECT_EQ(c.Level, 3);
    // Four loads of a six-tile map leave 6 and not 24.
    EXPECT_EQ(board->TotalTile, 6);
}

TEST_F(LevelReader, LevelsPastTheListDrawFromItsLastThird) {
    // Each entry's Difficulty tells which entry was taken.
    auto listOf = [](int n) {
        // Entry 0 uses map 1 because the first level needs 27 tiles; the others use the small map.
        // Entry i has Difficulty i + 1, so Difficulty - 1 gives back the index.
        std::string json = "[";
        for (int i = 0; i < n; ++i)
            json += std::string(i ? "," : "") + R"({"Map":)" + (i == 0 ? "1" : "2") + R"(,"Difficulty":)" +
                    std::to_string(i + 1) + R"(,"MapID":0})";
        return json + "]";
    };
    WriteMap(1, FIRST_MAP);
    WriteMap(2, SixTileMap());
    struct Case {
        int entries;
        std::set<int> drawn;  // entry indices levels past the end may play
    };
    // Each set starts at two thirds of the entry count, rounded down: 10 entries give 20 / 3 = 6,
    // so entries 6 to 9; 2 entries give 4 / 3 = 1, so entry 1 alone.
    const Case cases[] = {{1, {0}}, {2, {1}}, {3, {2}}, {9, {6, 7, 8}}, {10, {6, 7, 8, 9}}};
    engine::Random::Seed(7);
    for (const auto& c : cases) {
        SCOPED_TRACE("entries " + std::to_string(c.entries));
        WriteList(listOf(c.entries));
        // A reader keeps the list it has read, so each case needs a new one; a reused reader would
        // still play the list of the first case.
        auto* go = engine::SceneObject::Create("Fresh");
        auto* fresh = go->AddComponent<LevelController>();
        EXPECT_EQ(fresh->LoadLevel(c.entries - 1).Difficulty, c.entries);  // the last entry itself
        std::set<int> seen;
        for (int k = 0; k < 200; ++k) {
            // Five different levels past the end, from entries to entries + 4000, take turns over
            // the 200 loads.
            int level = c.entries + k % 5 * 1000;
            auto info = fresh->LoadLevel(level);
            // The record carries the level asked for, not the index of the entry drawn for it.
            EXPECT_EQ(info.Level, level);
            seen.insert(info.Difficulty - 1);
        }
        EXPECT_EQ(seen, c.drawn);  // every entry of the last third comes up, none other
    }
}

TEST_F(LevelReader, TheListIsReadOnceAndMapsEveryTime) {
    WriteList(R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":2,"Difficulty":4,"MapID":0}])");
    WriteMap(1, FIRST_MAP);
    WriteMap(2, SixTileMap());
    auto first = reader->LoadLevel(1);
    // Changes only the returned record. The next load must not show this missing tile.
    first.LayerInfos[0].TilePosition.erase(first.LayerInfos[0].TilePosition.begin());

    // The cached list keeps its entries even when the file changes; the map is reread.
    WriteList(R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":2,"Difficulty":9,"MapID":0}])");
    WriteMap(2, R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0]]}]})");
    auto second = reader->LoadLevel(1);
    // 4 comes from the list read first; the rewritten file says 9. The three tiles checked next
    // come from the rewritten map.
    EXPECT_EQ(second.Difficulty, 4);
    EXPECT_EQ(second.LayerInfos[0].TilePosition.size(), 3u);
    EXPECT_EQ(board->TotalTile, 3);
}

// Broken data: the game goes on with a playable board and a log line naming the file.
struct BrokenCase {
    const char* name;
    const char* list;      // null: no level list
    int level;
    int expectMap;         // map of the level played; -1 for the built-in board
    const char* expectLog; // part of a logged line
};

// Most cases keep entry 0 good on map 1 and break entry 1, so loading level 1 falls back to entry
// 0. Where entry 0 cannot be played either, the built-in board is expected. Level 40 on two
// entries needs no seed: the last third is entry 1 alone, its map 77 is never written, and so
// entry 0 plays.
const BrokenCase BROKEN[] = {
    {"no level list", nullptr, 3, -1, "Levels/Level: the level list is missing"},
    {"list not JSON", R"([{"Map":1,)", 2, -1, "Levels/Level:1:"},
    {"list not an array", R"({"Map":1})", 0, -1, "Levels/Level: the level list is {"},
    {"empty list", "[]", 0, -1, "Levels/Level: the level list has no entries"},
    {"entry without Map", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Difficulty":3,"MapID":0}])", 1, 1,
     R"(Levels/Level: entry 1: "Map" is missing)"},
    {"entry not an object", R"([{"Map":1,"Difficulty":3,"MapID":0},7])", 1, 1, "Levels/Level: entry 1: is 7"},
    {"difficulty not a number", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":2,"Difficulty":"x3","MapID":0}])", 1, 1,
     R"(entry 1: "Difficulty" is "x3", not a decimal integer)"},
    {"fraction", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":2.5,"Difficulty":3,"MapID":0}])", 1, 1,
     R"(entry 1: "Map" is 2.5)"},
    {"too large", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":2,"Difficulty":3,"MapID":"4294967296"}])", 1, 1,
     R"("MapID" is "4294967296")"},
    {"map missing", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":77,"Difficulty":3,"MapID":0}])", 1, 1,
     "Levels/MapData/77: the board map is missing"},
    {"map not JSON", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":3,"Difficulty":3,"MapID":0}])", 1, 1,
     "Levels/MapData/3:2:"},
    {"short coordinate", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":4,"Difficulty":3,"MapID":0}])", 1, 1,
     "Levels/MapData/4: layer 0, tile 1: position [1,2] has 2 numbers"},
    {"map without tiles", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":5,"Difficulty":3,"MapID":0}])", 1, 1,
     "Levels/MapData/5: the map holds 0 tiles, too few to play"},
    {"place overflowing", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":6,"Difficulty":3,"MapID":0}])", 1, 1,
     "Levels/MapData/6: layer 0, tile 0: position [2147483647,0,0]: 2147483647 is too far out to place on a board"},
    {"past the list, broken", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":77,"Difficulty":3,"MapID":0}])", 40, 1,
     "plays entry 0 instead of entry 1"},
    {"first entry broken", R"([{"Map":77,"Difficulty":3,"MapID":0},{"Map":2,"Difficulty":3,"MapID":0}])", 0, -1,
     "playing the built-in board"},
    {"first level not 27 tiles", R"([{"Map":2,"Difficulty":3,"MapID":0}])", 0, -1,
     "Levels/MapData/2: the first level's map holds 6 tiles"},
    {"negative level", R"([{"Map":1,"Difficulty":3,"MapID":0},{"Map":2,"Difficulty":3,"MapID":0}])", -4, 1,
     "level -4 does not exist"},
};

// GoogleTest finds this function by the argument's type and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's SetUp and file helpers with the case parameter, so each case runs on its own
// engine, assets and reader.
class BrokenLevelData : public LevelReader, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLevelData, FallsBackToAPlayableBoardAndSaysWhy) {
    const auto& c = GetParam();
    if (c.list) WriteList(c.list);
    WriteMap(1, FIRST_MAP);
    WriteMap(2, SixTileMap());
    // The line break puts the fault on the second line of the file, which the expected "3:2:"
    // relies on.
    WriteMap(3, "{\"p\":[0,0,0],\n \"l\": [}");
    WriteMap(4, R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[1,2],[200,0,0]]}]})");
    WriteMap(5, R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[]}]})");
    // The layer offset 100 added to 2147483647, the largest 32-bit integer, would not fit.
    WriteMap(6, R"({"p":[0,0,0],"l":[{"p":[100,0,0],"t":[[2147483647,0,0],[0,0,0],[100,0,0]]}]})");
    // Must exist before LoadLevel, since it collects only what is logged during its lifetime.
    LogCapture log;
    auto info = reader->LoadLevel(c.level);
    EXPECT_TRUE(log.Contains(c.expectLog)) << log.All();

    const int tiles = level_data::CountTiles(info.LayerInfos);
    EXPECT_EQ(board->TotalTile, tiles);
    EXPECT_GE(info.Difficulty, 1);
    if (c.expectMap >= 0) {
        EXPECT_EQ(info.Map, c.expectMap);
        EXPECT_EQ(tiles, 27);  // map 1
    } else {
        EXPECT_EQ(tiles, 27);  // the built-in board also carries the tutorial
        EXPECT_EQ(info.LayerInfos.size(), 3u);
    }
    // Level -4 is recorded as 0, while level 40 stays 40 even though entry 0 is played.
    EXPECT_EQ(info.Level, std::max(c.level, 0));
    // And it deals.
    auto pictures = reader->RandomListTile(info);
    // The tiles were counted before the deal. The sizes agree because 27 is a multiple of three,
    // so dealing trims nothing.
    EXPECT_EQ(int(pictures.size()), tiles);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevelData, ::testing::ValuesIn(BROKEN),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique. "list not JSON" becomes "list_not_JSON", so
                             // two case names must not differ in punctuation alone.
                             std::string n = info.param.name;
                             for (auto& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace

// The reader has no PlayController here, so LoadLevelOnMap must work without a board to count
// into.
TEST(LevelReaderOnMap, AGameTakenUpAgainPlaysOnlyOnAMapItsLevelPlaysOn) {
    engine::Engine eng;
    TempAssets assets;
    auto* reader = engine::SceneObject::Create("Levels")->AddComponent<LevelController>();
    // Nine entries on maps 10 to 18; levels past the list draw from entries 6 to 8.
    std::string list = "[";
    for (int i = 0; i < 9; ++i) {
        // Entry i plays map 10 + i, so a map number identifies its entry.
        list += std::string(i ? "," : "") + R"({"Map":)" + std::to_string(10 + i) + R"(,"Difficulty":3})";
        assets.Write("Levels/MapData/" + std::to_string(10 + i) + ".json", SixTileMap());
    }
    assets.Write("Levels/Level.json", list + "]");
    struct Case {
        int level, map;
        bool plays;
    };
    // Level 4 is in the list and plays only map 14. Levels 9 and 500 are past it and accept maps
    // 16 to 18, the last third, but not 15. Level 0 is refused even on its own map, which has 6
    // tiles and not 27.
    const Case cases[] = {
        {4, 14, true},     {4, 15, false},    {0, 10, false},  // level 0 needs a tutorial board
        {8, 18, true},     {9, 16, true},     {500, 18, true}, {9, 15, false},
        {-1, 10, false},
    };
    for (const Case& c : cases) {
        std::string problem;
        // The text starts empty for each case, so a reason found after a refusal comes from this
        // call.
        const auto info = reader->LoadLevelOnMap(c.level, c.map, problem);
        EXPECT_EQ(info.has_value(), c.plays) << "level " << c.level << " on map " << c.map << ": " << problem;
        if (info) {
            EXPECT_EQ(info->Level, c.level);
            // For level 500 the map is the one asked for, not a random pick among 16 to 18.
            EXPECT_EQ(info->Map, c.map);
            EXPECT_EQ(level_data::CountTiles(info->LayerInfos), 6);
        } else {
            EXPECT_FALSE(problem.empty());
        }
    }
}
