// A kept game is played on only when it fits the level, its map and the rules; each kind of
// damage is refused with what is wrong, and the games the rules can reach are accepted.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/board/kept/kept_game_check.h"

namespace tessaro {
namespace {

// Two layers: six tiles below, three above.
KeptGameRules Rules() {
    KeptGameRules r;
    // Levels count from 0 here and from 1 in the messages: a game kept with level 5 is reported as
    // level 6, against this one shown as level 5.
    r.level = 4;
    // A kept tile carries its place as listed in its layer: Game() copies it without adding the
    // upper layer's leading {50, 50, 0}.
    r.layers = {{{0, 0, 0}, 0, {{-100, 100, 0}, {-100, 0, 0}, {0, 100, 0}, {0, 0, 0}, {100, 100, 0}, {100, 0, 0}}},
                {{50, 50, 0}, 1, {{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}}}};
    r.tutorialDone = true;
    return r;
}

// Pictures 5 5 5 / 6 6 6 / 7 7 7; the 6s cleared, two 5s in the tray.
KeptGame Game() {
    KeptGame g;
    g.level = 4;
    g.map = 9;
    const KeptGameRules r = Rules();
    const int pictures[] = {5, 5, 5, 6, 6, 6, 7, 7, 7};
    // The index runs on across the layers, so tiles 0 to 5 lie in layer 0 and tiles 6 to 8 in
    // layer 1. The tray, picks and cleared lists below, and the cases in the tests, name tiles by
    // this index.
    int i = 0;
    for (const auto& layer : r.layers)
        for (const auto& at : layer.TilePosition) g.tiles.push_back({layer.LayerId, at, pictures[i++]});
    g.tray = {0, 1};
    // The same two tiles as the tray in another order, which must be accepted: the picks have to
    // name each tray tile once, but need not follow the tray's order.
    g.picks = {1, 0};
    g.cleared = {3, 4, 5};
    return g;
}

TEST(KeptGameCheck, GamesTheRulesReachAreAccepted) {
    // A case may change the rules as well as the game, since some games are only valid under a
    // matching tray size or tutorial state.
    struct Case {
        const char* name;
        std::function<void(KeptGame&, KeptGameRules&)> change;
    };
    const Case cases[] = {
        {"in play", [](KeptGame&, KeptGameRules&) {}},
        {"untouched", [](KeptGame& g, KeptGameRules&) { g.tray = g.picks = g.cleared = {}; }},
        {"won", [](KeptGame& g, KeptGameRules&) {
             g.tray = g.picks = {};
             // All nine tiles are gone in whole threes. The same board with the status left at
             // playing is refused further down, so the status alone decides.
             g.cleared = {0, 1, 2, 3, 4, 5, 6, 7, 8};
             g.status = KeptGame::Status::WON;
         }},
        {"lost after two revives", [](KeptGame& g, KeptGameRules& r) {
             // A smaller tray is full with three tiles of two pictures.
             r.traySlots = 3;
             // Pictures 5, 5, 7: the tray is full, no three match, and the two 5s stand side by
             // side, as the check demands.
             g.tray = {0, 1, 6};
             g.picks = {6, 0, 1};
             g.status = KeptGame::Status::LOST;
             // Two is the most revives accepted; the damage cases refuse 3.
             g.revives = 2;
         }},
        {"the tutorial running", [](KeptGame& g, KeptGameRules& r) {
             // The game's flag and the player's record agree here. The next case keeps the flag
             // with the tutorial done, which is accepted too; only a game without the flag, before
             // the tutorial is done, is refused.
             g.tutorial = true;
             r.tutorialDone = false;
         }},
        {"the tutorial ended since", [](KeptGame& g, KeptGameRules&) { g.tutorial = true; }},
    };
    for (const Case& c : cases) {
        KeptGame g = Game();
        KeptGameRules r = Rules();
        c.change(g, r);
        const auto problem = KeptGameProblem(g, r);
        // The message is only built when the expectation fails, which is when the optional holds a
        // problem, so dereferencing it here is sound.
        EXPECT_FALSE(problem) << c.name << ": " << *problem;
    }
}

TEST(KeptGameCheck, EachKindOfDamageIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(KeptGame&)> damage;
        const char* reason;
    };
    // Each case starts from the valid Game(), and its text has to point at the rule it breaks.
    // Giving tile 6 picture 8 leaves two 7s and one 8, and the report is expected to name picture
    // 7. Giving cleared tile 3 picture 7 makes the cleared pictures 7, 6, 6, so picture 6 is
    // cleared twice. Tile indices end at 8, which makes 9 the first one past the board.
    const Case cases[] = {
        {"another level", [](KeptGame& g) { g.level = 5; }, "kept for level 6, the player is at level 5"},
        {"a tile too few", [](KeptGame& g) { g.tiles.pop_back(); }, "8 tiles where map 9 builds 9"},
        {"a tile too many", [](KeptGame& g) { g.tiles.push_back(g.tiles.back()); }, "10 tiles"},
        {"a place moved", [](KeptGame& g) { g.tiles[7].at.x = 50; }, "tile 7 at (50, 0, 0) in layer 1 is not on map 9"},
        {"another layer", [](KeptGame& g) { g.tiles[2].layer = 1; }, "tile 2 at"},
        {"z changed", [](KeptGame& g) { g.tiles[0].at.z = 1; }, "tile 0 at (-100, 100, 1)"},
        {"a picture past the sets", [](KeptGame& g) { g.tiles[6].picture = 40; }, "tile 6 shows picture 40"},
        {"a negative picture", [](KeptGame& g) { g.tiles[6].picture = -1; }, "tile 6 shows picture -1"},
        {"pictures not in threes", [](KeptGame& g) { g.tiles[6].picture = 8; }, "picture 7 is left 2 times"},
        {"a cleared picture not in threes", [](KeptGame& g) { g.tiles[3].picture = 7; }, "picture 6 is cleared 2"},
        {"a tray tile past the board", [](KeptGame& g) { g.tray = g.picks = {0, 9}; }, "the tray names tile 9 of 9"},
        {"a tray tile below 0", [](KeptGame& g) { g.tray[0] = -1; }, "the tray names tile -1"},
        {"a tile twice in the tray", [](KeptGame& g) { g.tray = {0, 0}; }, "the tray names tile 0 twice"},
        {"a tray tile also cleared", [](KeptGame& g) { g.cleared = {0, 4, 5}; }, "the cleared tiles names tile 0 twice"},
        {"a pick not in the tray", [](KeptGame& g) { g.picks = {1, 2}; }, "the picks name tile 2"},
        {"a pick twice", [](KeptGame& g) { g.picks = {1, 1}; }, "the picks name tile 1"},
        {"a tray tile never picked", [](KeptGame& g) { g.picks = {1}; }, "the picks do not name every tray tile"},
        {"a picture apart in the tray", [](KeptGame& g) { g.tray = g.picks = {0, 6, 1}; }, "picture 5 stands apart"},
        {"three alike in the tray", [](KeptGame& g) { g.tray = g.picks = {0, 1, 2}; }, "three of picture 5"},
        {"won with tiles left", [](KeptGame& g) { g.status = KeptGame::Status::WON; }, "won with tiles left"},
        {"lost with room in the tray", [](KeptGame& g) { g.status = KeptGame::Status::LOST; }, "lost with 2 tiles"},
        {"playing on an empty board", [](KeptGame& g) {
             // The lists are emptied and refilled consistently, so the playing status is the one
             // thing left to refuse.
             g.tray = g.picks = {};
             g.cleared = {0, 1, 2, 3, 4, 5, 6, 7, 8};
         }, "playing on an empty board"},
        {"a third revive", [](KeptGame& g) { g.revives = 3; }, "3 revives used"},
        {"revives below 0", [](KeptGame& g) { g.revives = -1; }, "-1 revives used"},
    };
    for (const Case& c : cases) {
        KeptGame g = Game();
        c.damage(g);
        const auto problem = KeptGameProblem(g, Rules());
        // Stops the test before an empty optional is dereferenced below; the cases after a failed
        // one are then not run.
        ASSERT_TRUE(problem) << c.name;
        EXPECT_NE(problem->find(c.reason), std::string::npos) << c.name << ": " << *problem;
    }
}

TEST(KeptGameCheck, AGameWithoutTheTutorialThePlayerHasNotDoneIsRefused) {
    KeptGameRules r = Rules();
    // Game() leaves its tutorial flag off, so it claims a normal game for a player who still has
    // the tutorial ahead.
    r.tutorialDone = false;
    const auto problem = KeptGameProblem(Game(), r);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("tutorial"), std::string::npos) << *problem;
}

TEST(KeptGameCheck, AFullTrayIsOnlyEverLost) {
    KeptGameRules r = Rules();
    // Three slots make the tray below exactly full. It holds the same tiles as the accepted lost
    // game, but the status is still playing.
    r.traySlots = 3;
    KeptGame g = Game();
    g.tray = {0, 1, 6};
    g.picks = {0, 1, 6};
    const auto problem = KeptGameProblem(g, r);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("playing with a full tray"), std::string::npos) << *problem;
}

}  // namespace
}  // namespace tessaro
