// The level checker: one message per defect, naming the file, the entry and what is wrong.
#include <gtest/gtest.h>

#include <map>

#include "game/levels/hidden_stacks.h"
#include "game/levels/level_check.h"

using namespace tessaro::level_check;

namespace {

using Files = std::map<std::string, std::string>;  // resource path without extension -> text

// The returned function owns the map, moved into its capture, so a source outlives the temporary
// passed in. A path that is not in the map gives nullopt, which is how these tests present an
// absent file. A hit gives the path with ".json" added, the name that the expected messages begin
// with.
FileSource MemorySource(Files files) {
    return [files = std::move(files)](std::string_view path) -> std::optional<SourceFile> {
        // The map compares with plain std::string, so the view has to be turned into a string
        // before the lookup.
        auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return SourceFile{it->first + ".json", it->second};
    };
}

// Nine tiles in a 3 x 3 block.
const std::string NINE = "[[0,0,0],[100,0,0],[200,0,0],[0,100,0],[100,100,0],[200,100,0],[0,200,0],[100,200,0],[200,200,0]]";
// Three layers of nine make the 27 tiles that the first list entry's map must hold. The middle
// layer is shifted by (50, 50), half a cell, so neither it nor the top layer lies exactly on the
// layer directly below; without the shift the checker would add its note about hidden stacks.
const std::string FIRST_MAP = R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":)" + NINE + R"(},{"p":[50,50,0],"t":)" + NINE +
                              R"(},{"p":[0,0,0],"t":)" + NINE + "}]}";
// Both entries stay inside the limits tested below: whole numbers, a difficulty from 1 to 40 and a
// map that exists. Map 1 comes first because the 27-tile rule applies to the map of entry 0.
const std::string LIST = R"([{"Map":1,"Difficulty":3,"MapID":1},{"Map":2,"Difficulty":4,"MapID":2}])";

// Takes the layers as ready JSON text, so a caller with several puts the commas between them
// itself. The map offset is zero, as is the one Layer writes, which leaves tile positions as
// given.
std::string MapOf(const std::string& layers) { return R"({"p":[0,0,0],"l":[)" + layers + "]}"; }
std::string Layer(const std::string& tiles) { return R"({"p":[0,0,0],"t":)" + tiles + "}"; }

// The sound starting point that the tests damage in one place. Map 2 can be a single layer of nine
// because it belongs to entry 1: it needs a multiple of three and at least 3 tiles, not the 27 of
// the first level.
Files Valid() {
    return {{"Levels/Level", LIST}, {"Levels/MapData/1", FIRST_MAP}, {"Levels/MapData/2", MapOf(Layer(NINE))}};
}
// Works on its own copy of the files, so one case's damage can't reach another. An existing path
// has its text replaced and a new path is added.
Files With(Files files, const std::string& path, const std::string& text) {
    files[path] = text;
    return files;
}
// Erasing a path that isn't there does nothing, so a misspelt path here would leave the data valid
// and the case would fail for want of its message.
Files Without(Files files, const std::string& path) {
    files.erase(path);
    return files;
}

// Guards the baseline: if the undamaged files raised a message, each case built from them would
// see it on top of its own. Problems are added as failures one by one so that the output shows
// their text and not just a count.
TEST(LevelCheck, ValidDataHasNoProblems) {
    auto report = CheckLevels(MemorySource(Valid()));
    for (const auto& p : report.problems) ADD_FAILURE() << p.ToString();
    EXPECT_EQ(report.entries, 2);
    EXPECT_EQ(report.maps, 2);
}

// One row of the table: a complete set of files with a defect, and the line it must produce. The
// files are held by value, so rows share nothing.
struct BrokenInput {
    const char* name;
    Files files;
    std::string message;  // the whole line the checker writes
    // Rows leave this out when they expect an error. The two that pass false expect a note and so
    // also require Errors() to be zero.
    bool error = true;    // false: a note, which does not fail the check
};

// GoogleTest finds this overload by argument type when it prints a parameter. Without it a failure
// would show the struct as raw bytes instead of the row's name.
void PrintTo(const BrokenInput& c, std::ostream* os) { *os << c.name; }

class LevelCheckFinds : public ::testing::TestWithParam<BrokenInput> {};

// Three checks work together: the exact line is present, it is the sole problem, and its severity
// agrees both on the problem itself and in the error count. A checker that reports a follow-on
// problem from the same defect therefore fails here.
TEST_P(LevelCheckFinds, TheDefectWithItsMessage) {
    const auto& c = GetParam();
    auto report = CheckLevels(MemorySource(c.files));
    std::string all;
    bool found = false;
    // Gathers the full output while searching, so a failed match can show what the checker said
    // instead.
    for (const auto& p : report.problems) {
        all += p.ToString() + "\n";
        if (p.ToString() == c.message) {
            found = true;
            EXPECT_EQ(p.severity == Severity::Error, c.error);
        }
    }
    EXPECT_TRUE(found) << "expected: " << c.message << "\ngot:\n" << all;
    // One defect, one line.
    EXPECT_EQ(report.problems.size(), 1u) << all;
    EXPECT_EQ(report.Errors() > 0, c.error);
}

// Arrays in arrays, as deep as asked; a reader that recursed once per level overflowed its stack.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// n tiles in a row, a cell apart.
std::string Row(int n) {
    std::string tiles = "[";
    // The comma goes before each tile except the first, so n = 2 gives [[0,0,0],[100,0,0]] and n =
    // 0 gives an empty array. The longest row used, 603 tiles, ends at x = 60200, still inside the
    // limit of 100000, so it can't raise the distance error as well.
    for (int i = 0; i < n; ++i) tiles += (i ? ",[" : "[") + std::to_string(i * 100) + ",0,0]";
    return tiles + "]";
}

// Ten is 3 * 3 + 1, so the expected message speaks of 1 dropped tile.
const std::string TEN = "[[0,0,0],[100,0,0],[200,0,0],[300,0,0],[400,0,0],[500,0,0],[600,0,0],[700,0,0],[800,0,0],[900,0,0]]";

const BrokenInput CASES[] = {
    {"no list", Without(Valid(), "Levels/Level"), "Levels/Level: error: the level list is missing (no Levels/Level.json)"},
    {"list syntax", With(Valid(), "Levels/Level", "[\n  {\"Map\": 1, \"Difficulty\": 3 \"MapID\": 1}\n]"),
     "Levels/Level.json:2:36: error: JSON syntax: syntax error while parsing object - unexpected string literal; "
     "expected '}'"},
    {"list not an array", With(Valid(), "Levels/Level", R"({"Map":1})"),
     R"(Levels/Level.json: error: the level list is {"Map":1}, not an array of entries)"},
    {"list nested 300,000 deep", With(Valid(), "Levels/Level", Nested(300000)),
     "Levels/Level.json: error: the JSON is nested deeper than 16 levels"},
    {"empty list", With(Valid(), "Levels/Level", "[]"), "Levels/Level.json: error: the level list has no entries"},
    {"entry not an object", With(Valid(), "Levels/Level", R"([{"Map":1,"Difficulty":3,"MapID":1},[2,4,2]])"),
     R"(Levels/Level.json: error: entry 1: is [2,4,2], not an object with "Map", "Difficulty" and "MapID")"},
    {"key missing", With(Valid(), "Levels/Level", R"([{"Map":1,"Difficulty":3,"MapID":1},{"Map":2,"MapID":2}])"),
     R"(Levels/Level.json: error: entry 1: "Difficulty" is missing)"},
    {"key misspelt", With(Valid(), "Levels/Level", R"([{"Map":1,"Dificulty":3,"MapID":1}])"),
     R"(Levels/Level.json: error: entry 0: "Difficulty" is missing)"},
    {"number as text", With(Valid(), "Levels/Level", R"([{"Map":1,"Difficulty":3,"MapID":1},{"Map":"two","Difficulty":4,"MapID":2}])"),
     R"(Levels/Level.json: error: entry 1: "Map" is "two", not a decimal integer (a JSON integer or a string holding one))"},
    {"fraction", With(Valid(), "Levels/Level", R"([{"Map":1,"Difficulty":3,"MapID":1},{"Map":2,"Difficulty":4.5,"MapID":2}])"),
     R"(Levels/Level.json: error: entry 1: "Difficulty" is 4.5, not a decimal integer (a JSON integer or a string holding one))"},
    {"null", With(Valid(), "Levels/Level", R"([{"Map":1,"Difficulty":3,"MapID":null}])"),
     R"(Levels/Level.json: error: entry 0: "MapID" is null, not a decimal integer (a JSON integer or a string holding one))"},
    {"difficulty zero", With(Valid(), "Levels/Level", R"([{"Map":1,"Difficulty":3,"MapID":1},{"Map":2,"Difficulty":"0","MapID":2}])"),
     R"(Levels/Level.json: error: entry 1: "Difficulty" is 0; it must be 1 or more)"},
    {"difficulty above 40", With(Valid(), "Levels/Level", R"([{"Map":1,"Difficulty":3,"MapID":1},{"Map":2,"Difficulty":41,"MapID":2}])"),
     R"(Levels/Level.json: note: entry 1: "Difficulty" is 41; the game deals at most 40 pictures)", false},
    {"a layer resting exactly on the one below", With(Valid(), "Levels/MapData/2", MapOf(Layer(NINE) + "," + Layer(NINE))),
     "Levels/MapData/2.json: note: layer 1: a group of 9 tiles from (0, 200) rests exactly on layer 0: each stack of two "
     "looks like one tile", false},
    {"map missing", Without(Valid(), "Levels/MapData/2"),
     "Levels/Level.json: error: entry 1: map 2 does not exist (no Levels/MapData/2.json)"},
    {"map syntax", With(Valid(), "Levels/MapData/2", "{\"p\":[0,0,0],\n\"l\":[{\"p\":[0,0,0],\"t\":[[0,0,0],]}]}"),
     "Levels/MapData/2.json:2:32: error: JSON syntax: syntax error while parsing value - unexpected ']'; expected "
     "'[', '{', or a literal"},
    {"map nested 300,000 deep", With(Valid(), "Levels/MapData/2", R"({"p":[0,0,0],"l":)" + Nested(300000) + "}"),
     "Levels/MapData/2.json: error: the JSON is nested deeper than 16 levels"},
    {"map not an object", With(Valid(), "Levels/MapData/2", "[1,2,3]"),
     R"(Levels/MapData/2.json: error: the map is [1,2,3], not an object with "p" and "l")"},
    {"map offset missing", With(Valid(), "Levels/MapData/2", R"({"l":[)" + Layer(NINE) + "]}"),
     R"(Levels/MapData/2.json: error: "p" is missing)"},
    {"layers not an array", With(Valid(), "Levels/MapData/2", R"({"p":[0,0,0],"l":{"p":[0,0,0]}})"),
     R"(Levels/MapData/2.json: error: "l" is {"p":[0,0,0]}, not an array of layers)"},
    {"layer tiles missing", With(Valid(), "Levels/MapData/2", MapOf(Layer(NINE) + R"(,{"p":[0,0,0]})")),
     R"(Levels/MapData/2.json: error: layer 1: "t" is missing)"},
    {"short map offset", With(Valid(), "Levels/MapData/2", R"({"p":[0,0],"l":[)" + Layer(NINE) + "]}"),
     R"(Levels/MapData/2.json: error: map offset "p" [0,0] has 2 numbers, needs 3 (x, y, z))"},
    {"short tile", With(Valid(), "Levels/MapData/2",
                        MapOf(Layer("[[0,0,0],[100,0,0],[200,0,0],[300,0,0],[400,0,0],[500],[0,100,0],[100,100,0],[200,100,0]]"))),
     "Levels/MapData/2.json: error: layer 0, tile 5: position [500] has 1 number, needs 3 (x, y, z)"},
    {"tile not a number", With(Valid(), "Levels/MapData/2",
                               MapOf(Layer(NINE) + R"(,{"p":[0,0,0],"t":[[0,0,0],[100,"1e2",0],[200,0,0]]})")),
     R"(Levels/MapData/2.json: error: layer 1, tile 1: position [100,"1e2",0]: "1e2" is not a decimal integer)"},
    // A place that overflows once the layer and map offsets are added: refused with its position.
    {"map offset too far out", With(Valid(), "Levels/MapData/2", R"({"p":[2147483647,0,0],"l":[)" + Layer(NINE) + "]}"),
     R"(Levels/MapData/2.json: error: map offset "p" [2147483647,0,0]: 2147483647 is too far out to place on a board )"
     "(at most 100000 either way)"},
    {"tile too far out", With(Valid(), "Levels/MapData/2",
                              MapOf(Layer("[[0,0,0],[100,0,0],[200,0,0],[300,0,0],[0,-2147483648,0],[500,0,0],"
                                          "[0,100,0],[100,100,0],[200,100,0]]"))),
     "Levels/MapData/2.json: error: layer 0, tile 4: position [0,-2147483648,0]: -2147483648 is too far out to place "
     "on a board (at most 100000 either way)"},
    {"not a multiple of three", With(Valid(), "Levels/MapData/2", MapOf(Layer(TEN))),
     "Levels/MapData/2.json: error: the map holds 10 tiles, not a multiple of three; the game drops 1 from the bottom layer"},
    {"more tiles than the screen lays out", With(Valid(), "Levels/MapData/2", MapOf(Layer(Row(603)))),
     "Levels/MapData/2.json: error: the map holds 603 tiles; the screen lays out at most 600"},
    {"too few tiles", With(Valid(), "Levels/MapData/2", MapOf(Layer("[]"))),
     "Levels/MapData/2.json: error: the map holds 0 tiles; a board needs at least 3"},
    {"first level size", With(Valid(), "Levels/Level", R"([{"Map":2,"Difficulty":3,"MapID":1}])"),
     "Levels/Level.json: error: entry 0: map 2: the first level's map holds 9 tiles; its fixed pictures need exactly 27"},
    // 27 tiles as 12 / 6 / 9: layer 1 takes pictures 13 to 18 of the fixed list, 2 1 2 2 1 2.
    {"no tutorial tiles", With(Valid(), "Levels/MapData/1",
                               MapOf(Layer("[[0,0,0],[100,0,0],[200,0,0],[300,0,0],[0,100,0],[100,100,0],[200,100,0],"
                                           "[300,100,0],[0,200,0],[100,200,0],[200,200,0],[300,200,0]]") +
                                     "," + R"({"p":[50,50,0],"t":[[0,0,0],[100,0,0],[200,0,0],[0,100,0],[100,100,0],[200,100,0]]})" +
                                     "," + Layer(NINE))),
     "Levels/Level.json: error: entry 0: map 1: the first level's layer 1 gets 0 tiles of picture 0 from the fixed "
     "pictures; the tutorial needs exactly 3"},
};

// GoogleTest accepts letters, digits and underscores in a parameter name and requires names to be
// unique, so "list nested 300,000 deep" becomes list_nested_300_000_deep. Two rows whose names
// differ just in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Table, LevelCheckFinds, ::testing::ValuesIn(CASES), [](const auto& info) {
    std::string n = info.param.name;
    // The cast below matters because isalnum is undefined for negative values, which a plain char
    // can hold.
    for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The limit of 600 is inclusive. It is itself a multiple of three, and the table's 603 is the next
// one up, so the two cases sit on either side of the limit without touching the rule of three.
TEST(LevelCheck, ABoardOfTheMostTilesIsAccepted) {
    auto report = CheckLevels(MemorySource(With(Valid(), "Levels/MapData/2", MapOf(Layer(Row(600))))));
    for (const auto& p : report.problems) ADD_FAILURE() << p.ToString();
}

TEST(LevelCheck, BottomLayerTooSmallForTheTrimming) {
    // 11 tiles: two must go, the first and the third of the bottom layer, which has only two.
    auto files = With(Valid(), "Levels/MapData/2", MapOf(Layer("[[0,0,0],[100,0,0]]") + "," + Layer(NINE)));
    // The nine tiles above reach beyond the two below them, so that group doesn't rest wholly on
    // the bottom layer and no stack note joins the two errors. The comparison of the full list
    // pins this, along with the order: the map's total first, then the layer.
    auto report = CheckLevels(MemorySource(files));
    std::vector<std::string> lines;
    for (const auto& p : report.problems) lines.push_back(p.ToString());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Levels/MapData/2.json: error: the map holds 11 tiles, not a multiple of three; the game "
                         "drops 2 from the bottom layer",
                         "Levels/MapData/2.json: error: layer 0: holds 2 tiles; dropping 2 needs at least 3 there"}));
}

TEST(LevelCheck, EveryDefectIsReportedOnceEvenWhenMapsAreShared) {
    // Three entries share one broken map: its defects are listed once, in the map's own file.
    auto files = With(Valid(), "Levels/Level",
                      R"([{"Map":1,"Difficulty":3,"MapID":1},{"Map":2,"Difficulty":0,"MapID":2},)"
                      R"({"Map":2,"Difficulty":4},{"Map":2,"Difficulty":4,"MapID":"x"}])");  // entry 2: no MapID, fine
    // Tiles 0 and 2 are short and tile 1 is sound, so the two expected lines show that checking
    // goes on after the first bad tile.
    files["Levels/MapData/2"] = MapOf(Layer("[[0,0],[100,0,0],[200,0]]"));
    auto report = CheckLevels(MemorySource(files));
    std::vector<std::string> lines;
    for (const auto& p : report.problems) lines.push_back(p.ToString());
    // Order counts: the shared map's defects come after entry 1's own and before entry 3's, not in
    // a separate block at the end.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(Levels/Level.json: error: entry 1: "Difficulty" is 0; it must be 1 or more)",
                         "Levels/MapData/2.json: error: layer 0, tile 0: position [0,0] has 2 numbers, needs 3 (x, y, z)",
                         "Levels/MapData/2.json: error: layer 0, tile 2: position [200,0] has 2 numbers, needs 3 (x, y, z)",
                         R"(Levels/Level.json: error: entry 3: "MapID" is "x", not a decimal integer (a JSON integer or a string holding one))"}));
    EXPECT_EQ(report.Errors(), 4);
    // Counts distinct maps, the broken one included: four entries name just maps 1 and 2.
    EXPECT_EQ(report.maps, 2);
}

// Tiles of a layer a cell apart form one group, and a group counts when each of its tiles has a
// tile at the same place in the layer directly below. Places are compared after adding the layer's
// offset: 100 + -100 lands on 0, so the second case matches the first. In the fourth case the tile
// at 300 has nothing beneath it, which rules out the whole group of three.
TEST(HiddenStacks, OnlyAGroupLyingWhollyOnTilesBelowIsAStackThatLooksLikeOne) {
    using tessaro::Vector3Int;
    auto layer = [](Vector3Int offset, std::vector<Vector3Int> tiles) {
        tessaro::LayerInfo l;
        l.LayerPosition = offset;
        l.TilePosition = std::move(tiles);
        return l;
    };
    using V = std::vector<Vector3Int>;
    const V row{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}};
    struct Case {
        const char* name;
        std::vector<tessaro::LayerInfo> layers;
        // How many groups are expected, not tiles: a row of three resting on another row is 1.
        int stacks;
    } cases[] = {
        {"a row exactly on a row", {layer({0, 0, 0}, row), layer({0, 0, 0}, row)}, 1},
        {"the same by the layer's offset", {layer({0, 0, 0}, row), layer({100, 0, 0}, V{{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}})}, 1},
        {"half a cell off", {layer({0, 0, 0}, row), layer({50, 50, 0}, row)}, 0},
        {"one tile of the group off the tiles below", {layer({0, 0, 0}, row), layer({0, 0, 0}, V{{100, 0, 0}, {200, 0, 0}, {300, 0, 0}})}, 0},
        {"two groups apart, one of them on tiles", {layer({0, 0, 0}, row), layer({0, 0, 0}, V{{0, 0, 0}, {500, 0, 0}})}, 1},
        {"only the layer directly below counts", {layer({0, 0, 0}, row), layer({50, 0, 0}, V{{0, 0, 0}}), layer({0, 0, 0}, V{{0, 0, 0}})}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(int(FindHiddenStacks(c.layers).size()), c.stacks) << c.name;
}

// Runs the same checker on real files through FolderSource, so path building and reading from disk
// are covered as well as the rules.
TEST(LevelCheck, ReadsAFolderTheWayTheGameDoes) {
    // The fixtures are found from the parent of the assets folder given at build time, so the
    // result doesn't depend on the directory the test is started in.
    const std::filesystem::path fixtures = std::filesystem::path(TESSARO_TEST_ASSETS).parent_path() / "tests" / "game" /
                                           "levels" / "fixtures";
    auto good = CheckLevels(FolderSource(fixtures / "good"));
    std::vector<std::string> lines;
    for (const auto& p : good.problems) lines.push_back(p.ToString());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(Levels/Level.json: note: entry 2: "Difficulty" is 55; the game deals at most 40 pictures)"}));
    // A difficulty of 55 is above the 40 pictures dealt but is just a note, so the folder still
    // passes.
    EXPECT_EQ(good.Errors(), 0);
    EXPECT_EQ(good.entries, 3);

    auto broken = CheckLevels(FolderSource(fixtures / "broken"));
    // The vector is reused, and the note from the good folder would otherwise head the broken
    // folder's list.
    lines.clear();
    for (const auto& p : broken.problems) lines.push_back(p.ToString());
    // Both lines concern entry 1: a bad difficulty doesn't stop the checker from looking for that
    // entry's map.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(Levels/Level.json: error: entry 1: "Difficulty" is 0; it must be 1 or more)",
                         "Levels/Level.json: error: entry 1: map 9 does not exist (no Levels/MapData/9.json)"}));
}

}  // namespace
