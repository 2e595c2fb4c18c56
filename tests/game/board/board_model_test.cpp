// The board model's free tiles: the cover grid and the kept cover counts against the rule as it
// reads (every pair compared), on random boards of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "game/board/model/board_model.h"
#include "game/board/model/cover_grid.h"

namespace tessaro {
namespace {

std::vector<bool> GridFree(std::span<const PlacedTile> tiles) {
    CoverGrid grid;
    grid.Build(tiles);
    std::vector<bool> free;
    for (int i = 0; i < int(tiles.size()); ++i) free.push_back(!grid.Covered(i));
    return free;
}

// Boards as the maps stack them (half-cell steps), scattered anywhere, piled on one spot (the
// entrance), and right at the 100-unit edge.
std::vector<PlacedTile> RandomBoard(std::mt19937& rng, int shape, int n) {
    std::uniform_int_distribution<int> layer(0, 5);
    std::vector<PlacedTile> tiles;
    for (int i = 0; i < n; ++i) {
        PlacedTile t;
        t.layer = layer(rng);
        switch (shape) {
            case 0: {  // map positions in hundredths, any offset
                std::uniform_int_distribution<int> cell(-800, 800);
                t.at = RestingPlace({cell(rng), cell(rng), 0}, {(t.layer % 2) * 50, (t.layer % 2) * 50, 0});
                break;
            }
            case 1: {  // scattered far apart, some very far
                std::uniform_real_distribution<float> far(-1e6f, 1e6f), near(-300, 300);
                t.at = i % 7 == 0 ? BoardPoint{far(rng), far(rng)} : BoardPoint{near(rng), near(rng)};
                break;
            }
            case 2:  // the entrance: every tile still at the layer origin
                t.at = {0, 0};
                break;
            default: {  // multiples of 99.9, 100 and 100.1 apart: every strict edge
                std::uniform_int_distribution<int> step(-4, 4), kind(0, 2);
                const float unit[] = {99.9f, 100.0f, 100.1f};
                t.at = {float(step(rng)) * unit[kind(rng)], float(step(rng)) * unit[kind(rng)]};
                break;
            }
        }
        tiles.push_back(t);
    }
    return tiles;
}

TEST(CoverGrid, FindsTheSameFreeTilesAsComparingEveryPair) {
    std::mt19937 rng(20261224);
    for (int shape = 0; shape < 4; ++shape)
        for (int n : {0, 1, 2, 7, 60, 300, 1000})
            for (int round = 0; round < 5; ++round) {
                auto tiles = RandomBoard(rng, shape, n);
                ASSERT_EQ(GridFree(tiles), FreeTilesByEveryPair(tiles)) << "shape " << shape << ", " << n << " tiles";
            }
}

TEST(CoverGrid, PositionsOutsideTheNumbersFallBackToEveryPair) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<PlacedTile> tiles = {{0, {0, 0}}, {1, {50, 50}}, {2, {inf, 0}}, {1, {std::nanf(""), 0}}};
    EXPECT_EQ(GridFree(tiles), FreeTilesByEveryPair(tiles));
}

// The model keeps cover counts as tiles leave and return; at any moment its free tiles are the
// rule's on the tiles still on the board.
TEST(BoardModel, KeptCoverCountsMatchTheRuleThroughPicksUndosAndReshuffles) {
    std::mt19937 rng(7);
    for (int game = 0; game < 40; ++game) {
        auto placed = RandomBoard(rng, game % 2 == 0 ? 0 : 3, 90);
        std::vector<ModelTile> tiles;
        for (std::size_t i = 0; i < placed.size(); ++i)
            tiles.push_back({placed[i].layer, placed[i].at.x, placed[i].at.y, int(i % 30)});
        BoardModel model(tiles);
        for (int step = 0; step < 120 && model.status() == BoardModel::Status::PLAYING; ++step) {
            const int roll = std::uniform_int_distribution<int>(0, 9)(rng);
            if (roll < 7) {
                auto free = model.FreeTiles();
                if (free.empty()) break;
                ASSERT_TRUE(model.Pick(free[std::size_t(rng() % free.size())]).taken());
            } else if (roll < 9) {
                model.UndoPick();
            } else {
                std::vector<std::int32_t> perm(std::size_t(model.boardCount()));
                for (std::size_t k = 0; k < perm.size(); ++k) perm[k] = std::int32_t(k);
                std::shuffle(perm.begin(), perm.end(), rng);
                model.Reshuffle(perm);
            }
            std::vector<PlacedTile> board;
            std::vector<int> index;
            for (int i = 0; i < model.size(); ++i)
                if (model.OnBoard(i)) {
                    board.push_back({model.tile(i).layer, model.tile(i).at()});
                    index.push_back(i);
                }
            const auto rule = FreeTilesByEveryPair(board);
            std::vector<int> freeOfPicture(30, 0);
            for (std::size_t k = 0; k < board.size(); ++k) {
                ASSERT_EQ(model.Free(index[k]), rule[k]) << "game " << game << " step " << step << " tile " << index[k];
                freeOfPicture[std::size_t(model.tile(index[k]).picture)] += rule[k];
            }
            for (int p = 0; p < 30; ++p) ASSERT_EQ(model.freeCount(p), freeOfPicture[std::size_t(p)]) << "picture " << p;
        }
    }
}

}  // namespace
}  // namespace tessaro
