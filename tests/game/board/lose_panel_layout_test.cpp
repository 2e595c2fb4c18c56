// The lose panel of the real Play stage closes up over what it does not offer: no empty gap
// where the hint (after three lifetime revives) or Revive (after two in one game) would be.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/board/tile_item.h"
#include "game/ui/lose.h"
#include "game/ui/ui_play.h"
#include "live_play.h"

namespace tessaro::testing {
namespace {

// LoseTheGame needs seven different pictures among the tiles that are free when the level opens;
// with fewer the tray would not fill.
constexpr int LEVEL_OF_MANY_PICTURES = 60;

class LosePanelLayoutTest : public LivePlayTest {
protected:
    Lose* lose() const { return play()->UiPlay->Lose.get(); }
    // Seven free tiles, no three alike: the tray fills without a triple.
    void LoseTheGame() {
        for (int n = 0; n < 7 && PickFreeTile(2); ++n) {
        }
        ASSERT_EQ(play()->MGameStatus, PlayController::GameStatus::GAMEOVER);
        backend.Advance(1.0);
    }
    static float Y(const engine::SceneObject* o) { return engine::RectTransform::Of(o)->anchoredPosition().y; }
    float Height() const { return engine::RectTransform::Of(lose()->Group.get())->sizeDelta().y; }
    float Top() const { return Y(lose()->Group.get()) + Height() / 2; }
    // Distances from the panel's top edge, and from the last button to its bottom edge.
    struct Look {
        float face, firstBelowFace, replay, bottomMargin;
    };
    Look Measure() const {
        const auto* g = lose()->Group.get();
        const float top = Height() / 2;
        auto below = [&](const engine::SceneObject* o) { return top - Y(o); };
        const engine::SceneObject* first = lose()->GoTut->activeSelf() ? lose()->GoTut.get()
                                           : lose()->ButtonRevive->object()->activeSelf()
                                               ? lose()->ButtonRevive->object()
                                               : lose()->ButtonReplay->object();
        return {below(g->Find("Face")), below(first), below(lose()->ButtonReplay->object()),
                Y(lose()->ButtonReplay->object()) + Height() / 2};
    }
};

TEST_F(LosePanelLayoutTest, ThePanelClosesUpOverTheHintAndReviveItDoesNotOffer) {
    // The full panel comes first because the other cases are measured against it, and again last
    // to show that it grows back after shrinking.
    struct Case {
        int lifetimeRevives, revivesThisGame;
        bool hint, revive;
    } cases[] = {{0, 0, true, true}, {3, 0, false, true}, {0, 2, true, false}, {5, 2, false, false}, {0, 0, true, true}};
    Look full{};
    float fullHeight = 0, fullTop = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lifetimeRevives << " revives in all, " << c.revivesThisGame << " in this game");
        StartLevel(LEVEL_OF_MANY_PICTURES);
        // Set after the new game has begun and before the loss, so these counts are in force when
        // the panel opens.
        Data().NumRevive = c.lifetimeRevives;
        play()->NumRevive = c.revivesThisGame;
        LoseTheGame();
        ASSERT_EQ(lose()->GoTut->activeSelf(), c.hint);
        ASSERT_EQ(lose()->ButtonRevive->object()->activeSelf(), c.revive);
        const Look look = Measure();
        if (c.hint && c.revive) {
            // A height of 0 marks the first pass, which becomes the reference and so matches
            // itself.
            if (fullHeight == 0) full = look, fullHeight = Height(), fullTop = Top();
            EXPECT_FLOAT_EQ(Height(), fullHeight) << "everything shown: the panel as laid out";
        } else {
            EXPECT_LT(Height(), fullHeight) << "the panel shrinks by what it leaves out";
        }
        EXPECT_FLOAT_EQ(look.face, full.face) << "the header keeps its place under the top edge";
        EXPECT_FLOAT_EQ(look.firstBelowFace, full.firstBelowFace) << "no gap under the face";
        EXPECT_FLOAT_EQ(look.bottomMargin, full.bottomMargin) << "no gap under Replay";
        // A panel that loses 100 of its height has its top edge 50 lower: 100 / -2 = -50.
        EXPECT_NEAR(Top() - fullTop, (fullHeight - Height()) / -2, 1e-3) << "the panel stays centred";
        lose()->Hide();
    }
}

}  // namespace
}  // namespace tessaro::testing
