// Refresh and the free gift's reward animate on the real Play stage: the reshuffled tiles turn
// over to their new pictures and end at full size; a booster count that grows pops its badge.
#include <gtest/gtest.h>

#include "engine/ui/events.h"
#include "game/board/live_play.h"
#include "game/board/tile_item.h"
#include "game/ui/ui_play.h"

namespace tessaro::testing {
namespace {

class RewardAnimationTest : public LivePlayTest {};

TEST_F(RewardAnimationTest, RefreshTurnsEveryBoardTileOverAndBackToFullSize) {
    auto tiles = play()->GetAllFreePickTile();
    ASSERT_FALSE(tiles.empty());
    engine::PointerEventData e;
    play()->UiPlay->ButtonRefresh->OnPointerClick(e);
    backend.Advance(TileItem::TURN_TIME / 2);
    for (TileItem* t : tiles) {
        EXPECT_LT(t->object()->localScale().x, 0.3f) << "on its edge half way";
        EXPECT_EQ(t->object()->localScale().y, 1.0f);
    }
    backend.Advance(TileItem::TURN_TIME);
    for (TileItem* t : tiles) EXPECT_EQ(t->object()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(RewardAnimationTest, AGrowingCountPopsItsBadgeAndASpentOneDoesNot) {
    engine::SceneObject* badge = play()->UiPlay->TextHelp->object()->parent();
    backend.RunFrames(2);
    EXPECT_EQ(badge->localScale(), (engine::Vector3{1, 1, 1})) << "no pop at the start of play";
    Data().NumHelp += 2;  // the gift paid out
    backend.Advance(0.12);
    EXPECT_GT(badge->localScale().x, 1.2f);
    backend.Advance(0.5);
    EXPECT_NEAR(badge->localScale().x, 1.0f, 1e-4);
    Data().NumHelp -= 1;
    backend.Advance(0.1);
    EXPECT_EQ(badge->localScale(), (engine::Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace tessaro::testing
