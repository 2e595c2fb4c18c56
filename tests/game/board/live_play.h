#pragma once
// The real Play stage in this process, headless on the virtual clock, with a screen for pointer
// presses on pixels: a player past the tutorial in a game of `level`.
#include <gtest/gtest.h>

#include <map>

#include "engine/runtime/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/stage/stages.h"
#include "engine/ui/button.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/stages/game_stages.h"

namespace tessaro::testing {

inline constexpr int LIVE_PLAY_LEVEL = 10;  // an early level with stacks and enough pictures

class LivePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetDebugEnabled(false);
        Preference::ResetForTests();
        ScreenManager::IsLoadScreen = false;
        RegisterGameStages(eng, setup);
        eng.stages().LoadNow("Load");
        backend.Advance(1.5);
        ASSERT_NE(play(), nullptr);
        Data().TutDone = true;
        Data().NumUndo = 10;
        StartLevel(LIVE_PLAY_LEVEL);
    }
    // A new game of the level, flown in.
    void StartLevel(int level) {
        Data().CurrentLevel = level;
        play()->StartGame();
        backend.Advance(1.0);
    }
    void TearDown() override { Preference::ResetForTests(); }

    // A tap on a free tile whose picture the tray holds fewer than `limit` of (1: none), so
    // that no triple clears; false when the board offers none.
    bool PickFreeTile(int limit) {
        std::map<int, int> inTray;
        for (const auto& t : play()->ListPickTiles) ++inTray[t->IconId];
        for (TileItem* t : play()->GetAllFreePickTile())
            if (t->Button && t->Button->interactable() && inTray[t->IconId] < limit) {
                play()->PickTile(t);
                return true;
            }
        return false;
    }

    PlayController* play() const {
        return GameController::ScreenManager ? GameController::ScreenManager->PlayController.get() : nullptr;
    }
    static DataGame& Data() { return Preference::Instance().DataGame; }

    engine::Engine eng;
    engine::HeadlessBackend backend{eng, engine::HeadlessOptions{}};
    GameSetup setup;
};

}  // namespace tessaro::testing
