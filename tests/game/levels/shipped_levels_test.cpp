// The shipped level data as the game reads it: every level loads its own entry, shows every
// stack of two as two tiles, and deals a board of whole triples. Skipped while the assets
// folder has no level list.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/runtime/engine.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/levels/first_level.h"
#include "game/levels/hidden_stacks.h"
#include "game/levels/level_controller.h"
#include "game/levels/level_data.h"
#include "level_test_support.h"

using namespace tessaro;

namespace {

TEST(ShippedLevels, EveryLevelLoadsAndDealsInTriples) {
    const std::filesystem::path assets = TESSARO_TEST_ASSETS;
    if (!std::filesystem::exists(assets / "Levels" / "Level.json")) GTEST_SKIP() << "no level list in " << assets;
    const auto previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(assets);
    engine::Engine eng;
    auto* go = engine::SceneObject::Create("Levels");
    auto* board = go->AddComponent<levels_test::FakeBoard>();
    auto* reader = go->AddComponent<LevelController>();
    reader->PlayController = board;

    const auto list = nlohmann::json::parse(*engine::Resources::LoadText(level_data::LEVEL_LIST));
    const int n = int(list.size());
    engine::Random::Seed(11);
    levels_test::LogCapture log;
    for (int level = 0; level < n + 30; ++level) {
        auto info = reader->LoadLevel(level);
        if (level < n) {
            ASSERT_EQ(info.Map, level_data::ReadInteger(list[std::size_t(level)]["Map"])) << level;
            // The generator moves every layer that would hide a twin under each of its tiles.
            EXPECT_TRUE(level_check::FindHiddenStacks(info.LayerInfos).empty()) << "level " << level;
        }
        if (level == 0) {
            EXPECT_FALSE(FirstLevelProblem(info.LayerInfos).has_value());
        }
        auto pictures = reader->RandomListTile(info);
        ASSERT_EQ(int(pictures.size()), level_data::CountTiles(info.LayerInfos)) << level;
        ASSERT_EQ(board->TotalTile, int(pictures.size())) << level;
        std::map<int, int> counts;
        for (int p : pictures) ++counts[p];
        for (auto [picture, count] : counts) ASSERT_EQ(count % 3, 0) << "level " << level << " picture " << picture;
    }
    // Good data falls back nowhere and repairs nothing.
    EXPECT_TRUE(log.lines().empty()) << log.All();
    engine::Resources::SetRoot(previousRoot);
}

}  // namespace
