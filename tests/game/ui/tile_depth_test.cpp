// Depth made visible on the real Play stage: a tile with layers under it has a thicker base,
// one step per lower layer, and the bottom layer has none.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/board/live_play.h"
#include "game/board/tile_item.h"
#include "game/ui/tile_depth.h"

namespace tessaro::testing {
namespace {

class TileDepthTest : public LivePlayTest {
protected:
    TileDepth* depth() const { return play()->object()->GetComponent<TileDepth>(); }
    static float Base(const TileItem* t) {
        const auto* o = t->ImageDepth->object();
        return o->activeSelf() ? engine::RectTransform::Of(o)->sizeDelta().y : 0.0f;
    }
};

TEST_F(TileDepthTest, EveryTileShowsOneStepOfBasePerLayerUnderIt) {
    ASSERT_NE(depth(), nullptr);
    int stacked = 0;
    for (TileItem* t : play()->GetAllFreePickTile()) {
        const int below = depth()->LayersBelow(t);
        EXPECT_FLOAT_EQ(Base(t), TileDepth::STEP_UNITS * float(below)) << "layer " << t->LayerId << " tile " << t->Id;
        if (t->LayerId == 0) {
            EXPECT_EQ(below, 0);
        }
        stacked += below > 0;
    }
    EXPECT_GT(stacked, 0) << "the level has tiles on tiles";
}

}  // namespace
}  // namespace tessaro::testing
