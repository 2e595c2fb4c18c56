// The kept game's stored form: what is written reads back the same, and text that is not a kept
// game of this form is refused with a reason, before anything deep is built from it.
#include <string>

#include <gtest/gtest.h>

#include "game/board/kept/kept_game_text.h"

namespace tessaro {
namespace {

// This is well formed but not a game the rules reach: a single tile is cleared and the tray holds
// two. The reader must still accept it, because it judges the form alone; KeptGameProblem judges
// the rules.
KeptGame AGame() {
    KeptGame g;
    g.level = 41;
    g.map = 7;
    // Each tile is written as one flat list of layer, x, y, z and picture, so the last becomes
    // [1,0,0,0,39]. Negative places and a z of 2 show whether signs and all three coordinates
    // survive.
    g.tiles = {{0, {-100, 150, 0}, 3}, {0, {50, -150, 2}, 3}, {1, {0, 0, 0}, 39}};
    // Tray and picks hold the same tiles in opposite orders, so swapping or sorting the lists
    // would show in the comparison.
    g.tray = {1, 0};
    g.picks = {0, 1};
    g.cleared = {2};
    g.status = KeptGame::Status::LOST;
    g.revives = 2;
    g.tutorial = true;
    g.boosters = false;
    return g;
}

TEST(KeptGameText, WhatIsWrittenReadsBackTheSame) {
    // The default game covers empty lists and the fields' initial values.
    for (const KeptGame& game : {AGame(), KeptGame{}}) {
        std::string problem;
        const auto read = ReadKeptGame(WriteKeptGame(game), problem);
        ASSERT_TRUE(read) << problem;
        EXPECT_EQ(*read, game);
    }
}

TEST(KeptGameText, TextOfAnotherFormIsRefusedWithItsReason) {
    const std::string good = WriteKeptGame(AGame());
    // Swaps the first match in the good text. The fragments rely on the writer's exact spelling
    // and field order, and a fragment that removes a field takes one comma with it so the rest
    // stays valid JSON.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        // A fragment that is not found fails the test here, instead of passing the good text on
        // unchanged. ASSERT_NE cannot be used because the lambda returns a value.
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // a part of the problem told
    };
    // The numbers past 32 bits are chosen to wrap to the good values: 4294967337 is 2^32 + 41 and
    // -4294967289 is -2^32 + 7, so a reader that cut them down would accept them. In the nesting
    // case the object is level 1, the tiles list 2, a tile 3 and [39] the refused level 4.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"cut short", good.substr(0, good.size() / 2), "not JSON"},
        {"a list", "[1,2,3]", "not a JSON object"},
        {"no form", with("\"form\":1,", ""), "\"form\" is missing"},
        {"a later form", with("\"form\":1", "\"form\":2"), "form 2 is not known"},
        {"form as text", with("\"form\":1", "\"form\":\"1\""), "\"form\" is not a whole number"},
        {"no level", with("\"level\":41,", ""), "\"level\" is missing"},
        {"level a fraction", with("\"level\":41", "\"level\":41.5"), "\"level\" is not a whole number"},
        {"level past 32 bits", with("\"level\":41", "\"level\":4294967337"), "\"level\" is not a whole number"},
        {"map negative past 32 bits", with("\"map\":7", "\"map\":-4294967289"), "\"map\" is not a whole number"},
        {"unknown status", with("\"lost\"", "\"paused\""), "\"status\" is none of"},
        {"revives as a flag", with("\"revives\":2", "\"revives\":true"), "\"revives\" is not a whole number"},
        {"tutorial as a number", with("\"tutorial\":true", "\"tutorial\":1"), "\"tutorial\" is not true or false"},
        {"boosters missing", with(",\"boosters\":false", ""), "\"boosters\" is missing"},
        {"tiles an object", with("\"tiles\":[[0,-100,150,0,3],[0,50,-150,2,3],[1,0,0,0,39]]", "\"tiles\":{}"),
         "\"tiles\" is not a list"},
        {"a tile short of a field", with("[1,0,0,0,39]", "[1,0,0,0]"), "tile 2 is not [layer, x, y, z, picture]"},
        {"a tile's picture as text", with("[1,0,0,0,39]", "[1,0,0,0,\"39\"]"), "tile 2 is not"},
        {"a tile an object", with("[1,0,0,0,39]", "{\"layer\":1}"), "tile 2 is not"},
        {"tray holds text", with("\"tray\":[1,0]", "\"tray\":[1,\"0\"]"), "\"tray\" holds something"},
        {"picks not a list", with("\"picks\":[0,1]", "\"picks\":0"), "\"picks\" is not a list"},
        {"cleared missing", with(",\"cleared\":[2]", ""), "\"cleared\" is missing"},
        {"nested one deeper", with("[1,0,0,0,39]", "[1,0,0,0,[39]]"), "nested deeper than 3"},
        {"a number beyond any type", with("\"level\":41", "\"level\":1e999"), "out of range"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the search below.
        std::string problem;
        EXPECT_FALSE(ReadKeptGame(c.text, problem)) << c.name;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(KeptGameText, DeepNestingIsRefusedWithoutBuildingIt) {
    // Half a million levels would overflow any recursive reader or destructor.
    const std::size_t depth = 500000;
    // The brackets balance and the form is known, so depth is what must be refused. The object is
    // level 1, so the third bracket already passes the limit of 3.
    const std::string text = "{\"form\":1,\"tiles\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    std::string problem;
    EXPECT_FALSE(ReadKeptGame(text, problem));
    EXPECT_NE(problem.find("nested deeper"), std::string::npos) << problem;
}

}  // namespace
}  // namespace tessaro
