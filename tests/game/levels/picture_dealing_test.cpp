// Dealing the pictures: shapes of the deal, trimming, and repairs of bad difficulties.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// A board with layers of the given sizes; tile k of a layer sits at x = 100 k.
LevelInfo Board(std::vector<int> layerSizes, int difficulty, int level = 5) {
    LevelInfo info;
    info.Level = level;
    info.Difficulty = difficulty;
    for (std::size_t l = 0; l < layerSizes.size(); ++l) {
        LayerInfo layer;
        layer.LayerId = int(l);
        for (int k = 0; k < layerSizes[l]; ++k) layer.TilePosition.push_back({100 * k, 0, int(l)});
        info.LayerInfos.push_back(layer);
    }
    return info;
}

std::map<int, int> Counts(const std::vector<int>& pictures) {
    std::map<int, int> counts;
    for (int p : pictures) ++counts[p];
    return counts;
}

class Dealing : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = engine::SceneObject::Create("Levels");
        board = go->AddComponent<FakeBoard>();
        dealer = go->AddComponent<LevelController>();
        dealer->PlayController = board;
    }

    // The pictures the deal will choose, in order: its first draws are RandomNumbers(D, 40).
    static std::vector<int> ChosenPictures(std::uint64_t seed, int difficulty) {
        engine::Random::Seed(seed);
        auto types = LevelController::RandomNumbers(difficulty, 40);
        engine::Random::Seed(seed);
        return types;
    }

    engine::Engine eng;
    FakeBoard* board = nullptr;
    LevelController* dealer = nullptr;
};

TEST_F(Dealing, RandomNumbersAreDistinctAndBelowMax) {
    engine::Random::Seed(1);
    for (int round = 0; round < 50; ++round) {
        auto perm = LevelController::RandomNumbers(5, 5);
        std::sort(perm.begin(), perm.end());
        EXPECT_EQ(perm, (std::vector<int>{0, 1, 2, 3, 4}));
        auto three = LevelController::RandomNumbers(3, 40);
        ASSERT_EQ(three.size(), 3u);
        EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
        for (int v : three) EXPECT_TRUE(v >= 0 && v < 40) << v;
    }
    EXPECT_TRUE(LevelController::RandomNumbers(0, 40).empty());
    EXPECT_TRUE(LevelController::RandomNumbers(-2, 40).empty());
    // More than there are: as many as there are, never a crash.
    auto all = LevelController::RandomNumbers(7, 4);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(LevelController::RandomNumbers(3, 0).empty());
}

TEST_F(Dealing, ThirtyTilesOfFourPictures) {
    // per = 30/3/4 - 1 = 1: pictures 1 and 3 get one or two extra triples, 2 and 4 exactly one,
    // and the fourth takes whatever is still missing.
    std::set<std::vector<int>> shapes;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        auto types = ChosenPictures(seed, 4);
        auto info = Board({10, 10, 10}, 4);
        auto pictures = dealer->RandomListTile(info);
        ASSERT_EQ(pictures.size(), 30u);
        auto counts = Counts(pictures);
        EXPECT_EQ(counts.size(), 4u);
        std::vector<int> shape;
        for (int t : types) shape.push_back(counts[t]);
        EXPECT_TRUE(shape[0] == 6 || shape[0] == 9) << seed;
        EXPECT_EQ(shape[1], 6);
        EXPECT_TRUE(shape[2] == 6 || shape[2] == 9) << seed;
        EXPECT_EQ(shape[3], 30 - shape[0] - shape[1] - shape[2]);
        shapes.insert(shape);
    }
    // All four combinations of the two random extras occur.
    EXPECT_EQ(shapes.size(), 4u);
}

TEST_F(Dealing, NineTilesOfEightPicturesUseTheFirstThree) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        auto types = ChosenPictures(seed, 8);
        auto info = Board({9}, 8);
        auto counts = Counts(dealer->RandomListTile(info));
        EXPECT_EQ(counts, (std::map<int, int>{{types[0], 3}, {types[1], 3}, {types[2], 3}}));
        EXPECT_EQ(info.Difficulty, 8);
    }
}

TEST_F(Dealing, TrimsTheBottomLayerToAMultipleOfThree) {
    struct Case {
        std::vector<int> layers;
        std::vector<std::vector<int>> remaining;  // x / 100 of the positions left per layer
        bool repaired = false;                    // the bottom layer was too small: logged
    };
    const Case cases[] = {
        {{10}, {{1, 2, 3, 4, 5, 6, 7, 8, 9}}},                    // the first goes
        {{11}, {{1, 3, 4, 5, 6, 7, 8, 9, 10}}},                   // the first and the third go
        {{12}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},         // nothing goes
        {{4, 3}, {{1, 2, 3}, {0, 1, 2}}},                         // only the bottom layer loses
        {{5, 3}, {{1, 3, 4}, {0, 1, 2}}},
        // Bottom layers too small for the trimming: the next layer large enough gives them.
        {{0, 4}, {{}, {1, 2, 3}}, true},
        {{1, 4}, {{0}, {1, 3}}, true},
        {{2, 1, 2}, {{}, {0}, {0, 1}}, true},  // no layer has three: the lowest positions go one by one
    };
    for (const auto& c : cases) {
        auto info = Board(c.layers, 2);
        LogCapture log;
        auto pictures = dealer->RandomListTile(info);
        std::vector<std::vector<int>> remaining;
        for (const auto& layer : info.LayerInfos) {
            remaining.emplace_back();
            for (const auto& p : layer.TilePosition) remaining.back().push_back(p.x / 100);
        }
        EXPECT_EQ(remaining, c.remaining) << testing::PrintToString(c.layers);
        const int left = level_data::CountTiles(info.LayerInfos);
        EXPECT_EQ(int(pictures.size()), left);
        // Progress counts the tiles built, so a cleared board is at full progress.
        EXPECT_EQ(board->TotalTile, left);
        EXPECT_EQ(log.Contains("level 5:"), c.repaired) << log.All();
    }
}

TEST_F(Dealing, DifficultyIsClampedInTheRecord) {
    struct Case {
        int difficulty;
        int recorded;
        int pictures;  // distinct pictures on a board of 120
    };
    const Case cases[] = {{55, 40, 40}, {40, 40, 40}, {1, 1, 1}, {0, 1, 1}, {-3, 1, 1}};
    for (const auto& c : cases) {
        auto info = Board({60, 60}, c.difficulty);
        LogCapture log;
        auto pictures = dealer->RandomListTile(info);
        EXPECT_EQ(info.Difficulty, c.recorded);
        EXPECT_EQ(int(Counts(pictures).size()), c.pictures);
        EXPECT_EQ(pictures.size(), 120u);
        if (c.difficulty < 1) {
            EXPECT_TRUE(log.Contains("difficulty")) << log.All();
        }
    }
}

TEST_F(Dealing, EmptyBoardDealsNothing) {
    auto info = Board({0, 0}, 4);
    EXPECT_TRUE(dealer->RandomListTile(info).empty());
    EXPECT_EQ(board->TotalTile, 0);
}

TEST_F(Dealing, EveryPictureComesInThreesWhateverTheBoard) {
    engine::Random::Seed(2024);
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> layers(std::size_t(engine::Random::Range(1, 6)));
        for (auto& n : layers) n = engine::Random::Range(0, 40);
        const int difficulty = engine::Random::Range(-2, 60);
        auto info = Board(layers, difficulty);
        auto pictures = dealer->RandomListTile(info);
        const int left = level_data::CountTiles(info.LayerInfos);
        ASSERT_EQ(int(pictures.size()), left);
        ASSERT_EQ(left % 3, 0);
        for (auto [picture, count] : Counts(pictures)) {
            ASSERT_EQ(count % 3, 0) << "picture " << picture << " round " << round;
            ASSERT_TRUE(picture >= 0 && picture < 40);
        }
        ASSERT_LE(int(Counts(pictures).size()), std::clamp(difficulty, 1, 40));
    }
}

}  // namespace
