// A pick as the board model decides it: which tiles a reach may take, what the outcome says
// (slot, triple, loss, win), and Restore as its exact inverse, as a searching player uses it.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/model/board_model.h"
#include "game/levels/first_level.h"

namespace tessaro {
namespace {

using Status = BoardModel::Status;
using Reach = BoardModel::Reach;

// Everything a model shows, as text, so that two models compare in one line and a difference
// reads as what differs.
std::string State(const BoardModel& m, int pictures) {
    std::ostringstream s;
    s << "status " << int(m.status()) << " peak " << m.trayPeak() << " board " << m.boardCount() << " free "
      << m.freeTotal() << "\ntray";
    for (int t : m.tray()) s << ' ' << t;
    s << "\npicks";
    for (int t : m.pickOrder()) s << ' ' << t;
    s << "\ntiles";
    for (int i = 0; i < m.size(); ++i)
        s << ' ' << i << ':' << int(m.place(i)) << (m.Free(i) ? "f" : "") << m.CoveredBy(i) << '/' << m.tile(i).picture;
    s << "\ncounts";
    for (int p = 0; p < pictures; ++p) s << ' ' << m.trayCount(p) << '/' << m.freeCount(p);
    return s.str();
}

// Stacks of half-cell steps over a few cells, so that tiles cover each other in every way.
std::vector<ModelTile> RandomTiles(std::mt19937& rng, int n, int pictures) {
    std::uniform_int_distribution<int> layer(0, 4), cell(-3, 3);
    std::vector<ModelTile> tiles;
    for (int i = 0; i < n; ++i) {
        const int l = layer(rng);
        const float half = (l % 2) * 58.0f;
        tiles.push_back({l, float(cell(rng)) * 116 + half, float(cell(rng)) * 116 + half, i % pictures});
    }
    // Board order: layers from the bottom.
    std::stable_sort(tiles.begin(), tiles.end(), [](const ModelTile& a, const ModelTile& b) { return a.layer < b.layer; });
    return tiles;
}

TEST(BoardModelPick, RestoreGivesBackExactlyTheModelBeforeEvenThreePicksDeep) {
    std::mt19937 rng(2027);
    int cleared = 0, lost = 0, won = 0;
    // Few pictures clear often and win small boards; many fill the tray and lose.
    for (int game = 0; game < 60; ++game) {
        const int pictures = game % 3 == 0 ? 12 : 3 + game % 4;
        const int n = game % 4 == 0 ? 9 : 3 * (8 + game % 20);
        BoardModel model(RandomTiles(rng, n, pictures));
        while (model.status() == Status::PLAYING) {
            const std::string before = State(model, pictures);
            // A search's line: up to three picks, then back the same way.
            std::vector<BoardModel::Outcome> line;
            for (int depth = 0; depth < 3 && model.status() == Status::PLAYING; ++depth) {
                const auto free = model.FreeTiles();
                if (free.empty()) break;
                line.push_back(model.Pick(free[rng() % free.size()]));
                ASSERT_TRUE(line.back().taken());
                cleared += line.back().cleared.has_value();
                lost += line.back().status == Status::LOST;
                won += line.back().status == Status::WON;
            }
            for (auto it = line.rbegin(); it != line.rend(); ++it) model.Restore(*it);
            ASSERT_EQ(State(model, pictures), before) << "game " << game;
            // Then one pick for real, any board tile now and then (Help takes covered ones).
            const auto board = model.BoardTiles();
            if (board.empty()) break;
            const auto free = model.FreeTiles();
            const int tile = free.empty() || rng() % 5 == 0 ? board[rng() % board.size()] : free[rng() % free.size()];
            ASSERT_TRUE(model.Pick(tile, Reach::ANY).taken());
        }
    }
    // The lines went through every kind of outcome.
    EXPECT_GT(cleared, 0);
    EXPECT_GT(lost, 0);
    EXPECT_GT(won, 0);
}

TEST(BoardModelPick, ARefusedPickChangesNothingAndRestoresNothing) {
    // Tile 1 covers tile 0.
    BoardModel model({{0, 0, 0, 0}, {1, 50, 50, 1}, {0, 300, 0, 2}});
    const std::string before = State(model, 3);
    for (int i : {0, -1, 3, 99}) {
        const auto outcome = model.Pick(i);
        EXPECT_FALSE(outcome.taken()) << i;
        model.Restore(outcome);
        EXPECT_EQ(State(model, 3), before) << i;
    }
}

// Pictures A, B, C... on a row of free tiles; the tray set up by InPlay.
constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6;

TEST(BoardModelPick, OutcomeTellsTheSlotTheTripleAndTheEnd) {
    struct Case {
        const char* what;
        std::vector<int> tray;  // pictures in the tray, slot order
        std::vector<int> board;  // pictures on the board; the first is picked
        int slot, clearedSlot;  // -1: no triple
        Status status;
        std::vector<int> after;  // the tray's pictures
    } cases[] = {
        {"next to its equals", {A, B}, {A, C, C, C}, 1, -1, Status::PLAYING, {A, A, B}},
        {"no equal: at the end", {A, B}, {C, A, A, B, B, C, C}, 2, -1, Status::PLAYING, {A, B, C}},
        {"the third clears", {A, A, B}, {A, B, B}, 2, 0, Status::PLAYING, {B}},
        {"a triple behind others", {B, A, A}, {A, B, B}, 3, 1, Status::PLAYING, {B}},
        {"seventh without a triple loses", {A, B, C, D, E, F}, {G, G, G}, 6, -1, Status::LOST, {A, B, C, D, E, F, G}},
        {"seventh completing a triple plays on", {A, A, B, C, D, E}, {A, B, B, C, C, D, D, E, E}, 2, 0, Status::PLAYING,
         {B, C, D, E}},
        {"the last triple wins", {A, A}, {A}, 2, 0, Status::WON, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ModelTile> tiles;
        std::vector<int> tray;
        for (int p : c.tray) {
            tray.push_back(int(tiles.size()));
            tiles.push_back({0, float(tiles.size()) * 116, 0, p});
        }
        const int picked = int(tiles.size());
        for (int p : c.board) tiles.push_back({0, float(tiles.size()) * 116, 0, p});
        BoardModel model = BoardModel::InPlay(tiles, tray);
        const auto outcome = model.Pick(picked);
        ASSERT_TRUE(outcome.taken());
        EXPECT_EQ(outcome.tile, picked);
        EXPECT_EQ(outcome.slot, c.slot);
        EXPECT_EQ(outcome.cleared.has_value(), c.clearedSlot >= 0);
        if (outcome.cleared) {
            EXPECT_EQ(outcome.clearedSlot, c.clearedSlot);
            for (int t : *outcome.cleared) EXPECT_EQ(model.place(t), BoardModel::Place::CLEARED);
        }
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(model.status(), c.status);
        std::vector<int> after;
        for (int t : model.tray()) after.push_back(model.tile(t).picture);
        EXPECT_EQ(after, c.after);
        // Nothing more once the game is over.
        if (c.status != Status::PLAYING && !model.BoardTiles().empty()) {
            EXPECT_FALSE(model.Pick(model.BoardTiles().front(), Reach::ANY).taken());
        }
    }
}

TEST(BoardModelPick, EachReachTakesItsOwnTiles) {
    // Layer 1: a tutorial tile (picture 0) under a layer-2 tile, and a free tile of picture 1.
    const std::vector<ModelTile> tiles = {
        {TUTORIAL_LAYER, 0, 0, TUTORIAL_PICTURE}, {TUTORIAL_LAYER, 400, 0, 1}, {TUTORIAL_LAYER + 1, 50, 50, 2}};
    struct Case {
        Reach reach;
        bool coveredTutorialTile, freeOtherTile;
    } cases[] = {
        {Reach::FREE, false, true},
        {Reach::TUTORIAL, true, false},
        {Reach::ANY, true, true},
    };
    for (const auto& c : cases) {
        BoardModel model(tiles);
        EXPECT_EQ(model.MayPick(0, c.reach), c.coveredTutorialTile) << int(c.reach);
        EXPECT_EQ(model.MayPick(1, c.reach), c.freeOtherTile) << int(c.reach);
        EXPECT_EQ(model.Pick(0, c.reach).taken(), c.coveredTutorialTile) << int(c.reach);
    }
}

TEST(BoardModelPick, ReviveSendsThreeBackAndPlaysOnAfterALoss) {
    std::vector<ModelTile> tiles;
    for (int p = 0; p < 7; ++p) tiles.push_back({0, float(p) * 116, 0, p});
    BoardModel model(tiles);
    for (int i = 0; i < 7; ++i) model.Pick(i);
    ASSERT_EQ(model.status(), Status::LOST);
    EXPECT_EQ(model.Revive(), (std::vector<int>{6, 5, 4})) << "the latest picks, latest first";
    EXPECT_EQ(model.status(), Status::PLAYING);
    EXPECT_EQ(model.tray().size(), 4u);
    EXPECT_TRUE(model.Free(6));
}

}  // namespace
}  // namespace tessaro
