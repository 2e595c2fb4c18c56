// The shipped tile, layer and win effect templates: their layouts build, every field the board
// uses is wired, and every picture they name exists.
#include <gtest/gtest.h>

#include "support/field_table_checks.h"

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/board/game_layer.h"
#include "game/board/tile_item.h"
#include "game/board/win_fireworks.h"
#include "game/stages/play_stage_templates.h"

namespace tessaro::testing {
namespace {

// The resource root and the template registry are shared by the whole process. Each test therefore
// saves the old root, and afterwards clears the templates and puts the root back, so that later
// tests don't find the shipped ones.
class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = engine::Resources::Root();
        engine::Resources::SetRoot(TESSARO_TEST_ASSETS);
        play_templates::RegisterBoardTemplates();
    }
    void TearDown() override {
        engine::Resources::ClearTemplates();
        engine::Resources::SetRoot(previous);
    }
    engine::Engine eng;
    std::filesystem::path previous;
};

// Six themes with 40 pictures each, so 240 pictures are checked one by one, together with a
// background for each theme.
TEST_F(TemplatesTest, TileCarriesEveryPictureSetAndItsWidgets) {
    engine::SceneObject* o = engine::Resources::Instantiate(play_templates::GAME_TILE);
    ASSERT_NE(o, nullptr);
    auto* tile = o->GetComponent<TileItem>();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->ImageIcon);
    EXPECT_TRUE(tile->ImageTileBackground);
    testing_support::ExpectEveryFieldBound(*tile);
    EXPECT_TRUE(tile->ImageBlur);
    EXPECT_TRUE(tile->Button);
    EXPECT_FALSE(tile->ImageBlur->raycastTarget()) << "taps reach the tile's own button";
    EXPECT_FALSE(tile->ImageIcon->raycastTarget());
    // An ASSERT, because the loop below indexes the backgrounds by theme; with fewer than six it
    // would read past the end.
    ASSERT_EQ(tile->TileBackgrounds.size(), 6u);
    for (int theme = 0; theme < 6; ++theme) {
        const auto* set = tile->IconSetOfTheme(theme);
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->size(), 40u) << theme;
        for (std::size_t i = 0; i < set->size(); ++i) EXPECT_TRUE((*set)[i]) << "theme " << theme << " picture " << i;
        EXPECT_TRUE(tile->TileBackgrounds[std::size_t(theme)]) << theme;
    }
}

TEST_F(TemplatesTest, LayerMakesTilesFromTheShippedTileTemplate) {
    engine::SceneObject* o = engine::Resources::Instantiate(play_templates::GAME_LAYER);
    ASSERT_NE(o, nullptr);
    auto* layer = o->GetComponent<GameLayer>();
    ASSERT_NE(layer, nullptr);
    // The layer holds the tile template's name, not a tile, so the names are compared.
    EXPECT_EQ(layer->GoGameTile, play_templates::GAME_TILE);
    EXPECT_EQ(o->localPosition(), (engine::Vector3{0, 0, 0})) << "all layers share one origin";
}

TEST_F(TemplatesTest, WinEffectPlaysAndRemovesItself) {
    // The parent is there to be asked at the end: once the effect has removed itself, its own
    // pointers must not be used.
    auto* parent = engine::SceneObject::Create("Play");
    engine::SceneObject* o = engine::Resources::Instantiate(play_templates::WIN_EFFECT, parent);
    ASSERT_NE(o, nullptr);
    auto* effect = o->GetComponent<WinFireworks>();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->SpritesBurst.size(), 8u);
    testing_support::ExpectEveryFieldBound(*effect);
    for (auto& frame : effect->SpritesBurst) EXPECT_TRUE(frame);
    EXPECT_FALSE(effect->Sparkles.empty());
    // The first frame lets the effect start before its picture is taken as the reference.
    eng.RunFrames(1);
    auto first = effect->ImageBurst->sprite();
    // Long enough for the flip-book to leave its first picture, yet short enough for the effect to
    // be still there.
    eng.Advance(0.2);
    EXPECT_NE(effect->ImageBurst->sprite(), first) << "the flip-book runs";
    eng.Advance(1.0);
    // About 1.2 s after the start the effect must be gone without anyone destroying it.
    EXPECT_EQ(parent->childCount(), 0u);
}

}  // namespace
}  // namespace tessaro::testing
