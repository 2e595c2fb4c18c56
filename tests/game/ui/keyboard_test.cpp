// The desktop keyboard through the automation driver's `key` command, as a player at a desk:
// a fresh player finishes the tutorial and the first level with the arrow keys, Space and
// Return alone; Escape, Ctrl+Z, U, H and R do what the buttons do, and only when they could.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/data_game.h"
#include "support/driver_session.h"

namespace tessaro::testing {
namespace {

using nlohmann::json;

#define DIALOGS "GameController/CanvasDialog/Dialogs/"

struct Tile {
    int layer = 0, id = 0, icon = 0;
    bool picked = false, pickable = false;
    float x = 0, y = 0;
};

class KeyboardPlayer : public DriverSession {
public:
    std::vector<Tile> Tiles() {
        std::vector<Tile> tiles;
        const json found = Run("find TileItem");
        for (const auto& path : found["paths"]) {
            json t = Component(Node(path.get<std::string>()), "TileItem");
            tiles.push_back({t["LayerId"], t["Id"], t["IconId"], t["Picked"], t["pickable"], t["OrigilPosition"][0],
                             t["OrigilPosition"][1]});
        }
        return tiles;
    }
    // The highlighted tile, if the highlight shows.
    std::optional<Tile> Highlighted() {
        json cursor = Component(Node("Play"), "TileCursor");
        if (!cursor.value("shown", false) || !cursor.contains("tile")) return std::nullopt;
        for (const Tile& t : Tiles())
            if (t.layer == cursor["tile"]["LayerId"] && t.id == cursor["tile"]["Id"]) return t;
        return std::nullopt;
    }
    // Walks the highlight towards the tile with the arrow keys; true once it is there.
    bool Reach(const Tile& goal) {
        for (int step = 0; step < 16; ++step) {
            auto at = Highlighted();
            if (!at) {
                Run("key Right");
                continue;
            }
            if (at->layer == goal.layer && at->id == goal.id) return true;
            const float dx = goal.x - at->x, dy = goal.y - at->y;
            Run(std::string("key ") + (std::fabs(dx) >= std::fabs(dy) ? (dx > 0 ? "Right" : "Left") : (dy > 0 ? "Up" : "Down")));
        }
        return false;
    }
    DataGame& Data() { return Preference::Instance().DataGame; }
};

TEST(Keyboard, AFreshPlayerFinishesTheFirstLevelWithTheKeyboardAlone) {
    KeyboardPlayer s;
    s.Run("advance 1.5");
    EXPECT_FALSE(s.Highlighted()) << "no highlight until an arrow key is pressed";
    for (int picks = 0; picks < 40 && !s.Active("Play/Hud/Win"); ++picks) {
        ASSERT_FALSE(s.Active("Play/Hud/Lose")) << "lost the first level";
        // A free tile whose picture the tray holds most often, else any free one.
        std::map<int, int> tray;
        std::vector<Tile> free;
        for (const Tile& t : s.Tiles()) {
            if (t.picked) tray[t.icon]++;
            else if (t.pickable) free.push_back(t);
        }
        if (free.empty()) {
            s.Run("advance 0.3");
            continue;
        }
        const Tile* goal = &free.front();
        for (const Tile& t : free)
            if (tray[t.icon] > tray[goal->icon]) goal = &t;
        // The arrows reach a tile at least as good (the highlight may not get to every tile).
        if (!s.Reach(*goal)) {
            auto at = s.Highlighted();
            ASSERT_TRUE(at);
            ASSERT_GE(tray[at->icon], tray[goal->icon]) << "the arrow keys cannot reach a good tile";
        }
        s.Run("key Space");
        s.Run("advance 0.5");  // a cleared triple has gone
    }
    s.Run("advance 0.6");
    ASSERT_TRUE(s.Active("Play/Hud/Win"));
    EXPECT_TRUE(s.Data().TutDone);
    s.Run("key Return");  // Next
    s.Run("advance 0.2");
    EXPECT_FALSE(s.Active("Play/Hud/Win"));
    EXPECT_EQ(s.Data().CurrentLevel, 1);
}

TEST(Keyboard, EscapeAndTheBoosterKeysActLikeTheirButtons) {
    KeyboardPlayer s;
    s.Data().TutDone = true;
    s.Run("advance 1.5");
    // Escape opens the pause dialog, Escape closes it.
    s.Run("key Escape");
    s.Run("advance 0.5");
    EXPECT_TRUE(s.Active(DIALOGS "DialogPause"));
    s.Run("key U");  // no booster while a dialog is on top
    EXPECT_EQ(s.Data().NumUndo, DataGame{}.NumUndo);
    s.Run("key Escape");
    EXPECT_FALSE(s.Active(DIALOGS "DialogPause"));

    // Ctrl+Z and U undo the last pick; H helps; R refreshes; plain Z does nothing.
    const int undo = s.Data().NumUndo, help = s.Data().NumHelp, refresh = s.Data().NumRefresh;
    s.Run("key Right");
    s.Run("key Space");
    s.Run("advance 0.5");
    s.Run("key Z");
    EXPECT_EQ(s.Data().NumUndo, undo);
    s.Run("key Ctrl+Z");
    EXPECT_EQ(s.Data().NumUndo, undo - 1);
    s.Run("advance 0.5");
    s.Run("key Space");
    s.Run("advance 0.5");
    s.Run("key U");
    EXPECT_EQ(s.Data().NumUndo, undo - 2);
    s.Run("advance 0.5");
    s.Run("key H");
    EXPECT_EQ(s.Data().NumHelp, help - 1);
    s.Run("advance 1");
    s.Run("key R");
    EXPECT_EQ(s.Data().NumRefresh, refresh - 1);

    // With Undo spent, U opens the free gift like the button; Escape closes it (the top
    // dialog), then opens the pause dialog.
    s.Data().NumUndo = 0;
    s.Run("key U");
    s.Run("advance 0.5");
    ASSERT_TRUE(s.Active(DIALOGS "DialogFreeGift"));
    s.Run("key Escape");
    EXPECT_FALSE(s.Active(DIALOGS "DialogFreeGift"));
    s.Run("key Escape");
    EXPECT_TRUE(s.Active(DIALOGS "DialogPause"));
}

}  // namespace
}  // namespace tessaro::testing
