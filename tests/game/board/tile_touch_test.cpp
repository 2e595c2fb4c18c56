// Tiles under a real finger: the real Play stage, headless, with presses and releases on screen
// pixels, as fast as a player taps. A tile on its way to the tray or back lets presses through
// to the tiles it passes over, and every tile ends at full size whatever its press effect was
// doing when it was picked or undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/board/tile_item.h"
#include "live_play.h"

namespace tessaro::testing {
namespace {

constexpr int LEVEL_WITH_STACKS = LIVE_PLAY_LEVEL;

class TileTouchTest : public LivePlayTest {
protected:
    engine::Vector2 Centre(const TileItem* t) {
        backend.view().Layout();
        return backend.view().ScreenCentre(t->object()).value_or(engine::Vector2{-1, -1});
    }
    void Press(engine::Vector2 p) {
        backend.view().events().QueuePointerDown(p);
        backend.RunFrames(1);
    }
    void Release(engine::Vector2 p) {
        backend.view().events().QueuePointerUp(p);
        backend.RunFrames(1);
    }
    // A finger on the tile for `hold` frames.
    void Tap(engine::Vector2 p, int hold = 1) {
        Press(p);
        backend.RunFrames(hold - 1);
        Release(p);
    }
    TileItem* TileAt(engine::Vector2 p, std::size_t depth) {
        backend.view().Layout();
        auto hits = backend.view().events().RaycastAll(p);
        if (hits.size() <= depth) return nullptr;
        return hits[depth]->object()->GetComponentInParent<TileItem>();
    }
    static bool Free(const TileItem* t) { return t->Button && t->Button->interactable(); }
    // A free tile whose picture is not twice in the tray, so picking it clears nothing.
    TileItem* FreeTileThatStays() {
        for (TileItem* t : play()->GetAllFreePickTile()) {
            const auto alike = std::count_if(play()->ListPickTiles.begin(), play()->ListPickTiles.end(),
                                             [&](const auto& u) { return u && u->IconId == t->IconId; });
            if (Free(t) && alike < 2) return t;
        }
        return nullptr;
    }

    bool Covers(const TileItem* t, engine::Vector2 p) {
        backend.view().Layout();
        auto r = backend.view().ScreenRect(t->object());
        return r && p.x >= r->x && p.x < r->x + r->width && p.y >= r->y && p.y < r->y + r->height;
    }
    // A free tile and another free tile on its way to the tray: where it would fly, learnt by
    // sending it once and taking it back.
    std::optional<std::pair<TileItem*, TileItem*>> TileAndOneOnItsPath() {
        for (TileItem* a : play()->GetAllFreePickTile()) {
            if (!Free(a)) continue;
            const engine::Vector2 from = Centre(a);
            Tap(from);
            backend.Advance(1.0);
            const engine::Vector2 to = Centre(a);
            play()->Undo();
            backend.Advance(1.0);
            for (TileItem* b : play()->GetAllFreePickTile()) {
                if (b == a || !Free(b)) continue;
                const engine::Vector2 p = Centre(b), d = to - from, q = p - from;
                const float along = (q.x * d.x + q.y * d.y) / (d.x * d.x + d.y * d.y);
                const float off = std::abs(q.x * d.y - q.y * d.x) / std::sqrt(d.x * d.x + d.y * d.y);
                if (along > 0.2f && along < 0.8f && off < 20) return std::make_pair(a, b);
            }
        }
        return std::nullopt;
    }

};

TEST_F(TileTouchTest, AQuickTapOnATileThatAFlyingTilePassesOverIsNotLost) {
    // The finger goes down on B right after A was tapped and comes up while A, on its way to
    // the tray, passes over B: the release belongs to B all the same.
    auto pair = TileAndOneOnItsPath();
    ASSERT_TRUE(pair) << "level " << LEVEL_WITH_STACKS + 1 << " has a free tile on another's way to the tray";
    auto [a, b] = *pair;
    const engine::Vector2 at = Centre(b);
    Tap(Centre(a));
    ASSERT_TRUE(a->Picked);
    ASSERT_FALSE(Covers(a, at));
    Press(at);
    int frames = 0;
    while (!Covers(a, at) && frames++ < 30) backend.RunFrames(1);
    ASSERT_TRUE(Covers(a, at)) << "A passes over B";
    Release(at);
    EXPECT_TRUE(b->Picked);
}

TEST_F(TileTouchTest, PickedAndUndoneTilesEndAtFullSizeAfterAnyTap) {
    // Finger taps of 1 to 15 frames: the press effect is shrinking, or growing back, or done.
    for (int hold : {1, 6, 9, 12, 15}) {
        SCOPED_TRACE(hold);
        TileItem* tile = FreeTileThatStays();
        ASSERT_NE(tile, nullptr);
        Tap(Centre(tile), hold);
        ASSERT_TRUE(tile->Picked);
        backend.Advance(1.0);
        EXPECT_EQ(tile->object()->localScale(), (engine::Vector3{1, 1, 1})) << "in the tray";

        // Undone at once after the next tap, and tapped again once it has landed.
        TileItem* again = FreeTileThatStays();
        ASSERT_NE(again, nullptr);
        Tap(Centre(again), hold);
        play()->Undo();
        backend.Advance(1.0);
        EXPECT_FALSE(again->Picked);
        EXPECT_EQ(again->object()->localScale(), (engine::Vector3{1, 1, 1})) << "back on the board";
        Tap(Centre(again));
        EXPECT_TRUE(again->Picked) << "a landed tile takes taps again";
        backend.Advance(1.0);
        play()->Undo();
        backend.Advance(1.0);
    }
}

}  // namespace
}  // namespace tessaro::testing
