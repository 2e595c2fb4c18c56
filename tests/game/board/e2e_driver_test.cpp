// A fresh player through the automation driver, as the program runs it headless: the tutorial
// taps where the hand points, then free tiles until the board is cleared, then Next.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/driver/driver.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/stage/stages.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/stages/game_stages.h"
#include "support/driver_session.h"

namespace tessaro::testing {
namespace {

using nlohmann::json;

struct TileView {
    std::string path;
    int layer = 0, icon = 0;
    bool picked = false, pickable = false;
    float x = 0, y = 0;  // resting place, world units
};

class Session : public DriverSession {
public:
    std::vector<TileView> Tiles() {
        std::vector<TileView> tiles;
        const json found = Run("find TileItem");
        for (const auto& path : found["paths"]) {
            json node = Run("tree " + path.get<std::string>())["tree"];
            json tile = Component(node, "TileItem");
            TileView v;
            v.path = path;
            v.layer = tile["LayerId"];
            v.icon = tile["IconId"];
            v.picked = tile["Picked"];
            v.pickable = tile["pickable"];
            v.x = tile["OrigilPosition"][0];
            v.y = tile["OrigilPosition"][1];
            tiles.push_back(v);
        }
        return tiles;
    }
};

// The tray's pictures, counted from the tiles that sit in it.
std::map<int, int> TrayCounts(const std::vector<TileView>& tiles) {
    std::map<int, int> counts;
    for (const auto& t : tiles)
        if (t.picked) counts[t.icon]++;
    return counts;
}

TEST(EndToEnd, FreshPlayerWinsTheFirstLevelAndMovesOn) {
    Session s;
    s.Run("advance 1.5");  // loading overlay, then the Play stage and its board fly in
    ASSERT_EQ(s.eng.stages().current(), "Play");
    // The dialogs reach the board through the stage switcher.
    ASSERT_NE(GameController::ScreenManager, nullptr);
    EXPECT_TRUE(GameController::ScreenManager->PlayController);
    EXPECT_EQ(s.Component(s.Node("Play/Hud/LevelPlate/TextLevel"), "Text")["text"], "Level 1");

    // The tutorial: tap the tile under the hand until the hand goes away.
    int tutorialTaps = 0;
    for (;;) {
        json hand = s.Node("Play/Hud/Hand");
        if (!hand["active"].get<bool>()) break;
        ASSERT_LT(tutorialTaps, 10) << "the tutorial does not end";
        std::optional<TileView> target;
        for (const auto& t : s.Tiles())
            if (!t.picked && std::fabs(t.x - hand["worldPosition"][0].get<float>()) < 1e-3f &&
                std::fabs(t.y - hand["worldPosition"][1].get<float>()) < 1e-3f)
                target = t;
        ASSERT_TRUE(target) << "the hand points at no tile";
        EXPECT_TRUE(target->pickable);
        EXPECT_EQ(target->layer, 1);
        json tap = s.Run("tap " + target->path);
        EXPECT_EQ(tap["pressed"], target->path);
        ++tutorialTaps;
        s.Run("advance 0.5");
    }
    EXPECT_EQ(tutorialTaps, 3);
    EXPECT_TRUE(Preference::Instance().DataGame.TutDone);

    // Then free tiles: one whose picture the tray already holds, else any.
    for (int taps = 0;; ++taps) {
        auto tiles = s.Tiles();
        std::vector<TileView> free;
        for (const auto& t : tiles)
            if (!t.picked && t.pickable) free.push_back(t);
        bool boardEmpty = true;
        for (const auto& t : tiles) boardEmpty = boardEmpty && t.picked;
        if (boardEmpty) break;
        ASSERT_LT(taps, 40);
        ASSERT_FALSE(free.empty()) << "board tiles left but none is free";
        auto counts = TrayCounts(tiles);
        const TileView* choice = &free.front();
        for (const auto& t : free)
            if (counts[t.icon] > counts[choice->icon]) choice = &t;
        EXPECT_EQ(s.Run("tap " + choice->path)["pressed"], choice->path);
        s.Run("advance 0.3");
        ASSERT_FALSE(s.Node("Play/Hud/Lose")["active"].get<bool>()) << "lost the first level";
    }

    s.Run("advance 0.6");
    ASSERT_TRUE(s.Node("Play/Hud/Win")["active"].get<bool>());
    EXPECT_EQ(Preference::Instance().DataGame.UnlockLevel, 1);
    s.Run("advance 0.5");
    EXPECT_EQ(s.Run("tap Play/Hud/Win/Group/ButtonNext")["pressed"], "Play/Hud/Win/Group/ButtonNext");
    s.Run("advance 0.2");
    EXPECT_FALSE(s.Node("Play/Hud/Win")["active"].get<bool>());
    EXPECT_EQ(s.Component(s.Node("Play/Hud/LevelPlate/TextLevel"), "Text")["text"], "Level 2");
    EXPECT_EQ(Preference::Instance().DataGame.CurrentLevel, 1);
    // The second game is played by the normal rules, with the boosters at hand.
    EXPECT_TRUE(s.Node("Play/Hud/Boosters/ButtonHelp")["active"].get<bool>());
    EXPECT_FALSE(s.Node("Play/Hud/TextTut")["active"].get<bool>());
    s.Run("advance 1");
    EXPECT_GT(s.Tiles().size(), 0u);
}

}  // namespace
}  // namespace tessaro::testing
