// Depth made visible on the real Play stage: a tile with layers under it has a thicker base,
// one step per lower layer, and the bottom layer has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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

// The expected count comes from the board model's cover lists (built by its cover grid), not
// from the count under test.
TEST_F(TileDepthTest, EveryTileShowsOneStepOfBasePerLayerUnderIt) {
    ASSERT_NE(depth(), nullptr);
    const BoardModel& model = play()->board();
    int stacked = 0;
    for (TileItem* t : play()->GetAllFreePickTile()) {
        std::set<int> layersUnder;
        for (int j : model.Covers(t->boardIndex()))
            if (model.OnBoard(j)) layersUnder.insert(model.tile(j).layer);
        const int below = std::min(int(layersUnder.size()), TileDepth::MAX_STEPS);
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
