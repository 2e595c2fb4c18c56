// The page around the game hears when the player is between levels, and only then, on the real
// game headless: a result panel, the level list and the main screen are; play, the pause dialog
// and a stage change are not.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/events.h"
#include "game/board/live_play.h"
#include "game/board/tile_item.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/dialog_pause.h"
#include "game/ui/lose.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"

namespace tessaro::testing {
namespace {

class HeardPage final : public platform::HostPage {
public:
    void SetBetweenLevels(bool between) override { heard.push_back(between); }
    std::vector<bool> heard;
};

class BetweenLevelsTest : public LivePlayTest {
protected:
    BetweenLevelsTest() { setup.hostPage = page; }

    // What the page heard since the last call.
    std::vector<bool> Heard() {
        backend.RunFrames(2);
        return std::exchange(page->heard, {});
    }
    static void Press(engine::Button* button) {
        engine::PointerEventData e;
        button->OnPointerClick(e);
    }
    UiPlay* ui() const { return play()->UiPlay.get(); }
    // Seven free tiles, no three alike, on a level that has them free at the start.
    void LoseTheGame() {
        StartLevel(60);
        for (int n = 0; n < 7 && PickFreeTile(2); ++n) {
        }
        ASSERT_EQ(play()->MGameStatus, PlayController::GameStatus::GAMEOVER);
        backend.Advance(1.0);
    }

    std::shared_ptr<HeardPage> page = std::make_shared<HeardPage>();
};

using Told = std::vector<bool>;

TEST_F(BetweenLevelsTest, StartAndPlayAreNotBetweenLevelsNorIsThePauseDialog) {
    EXPECT_EQ(Heard(), Told{}) << "the Load stage and the first level: nothing to say";
    auto* pause = GameController::DialogManager->DialogPause();
    ASSERT_NE(pause, nullptr);
    pause->Show();
    backend.Advance(0.5);
    EXPECT_EQ(Heard(), Told{});
    pause->Hide();
}

TEST_F(BetweenLevelsTest, EachResultPanelIsBetweenLevelsUntilTheNextGameStarts) {
    ui()->Win->Show();
    EXPECT_EQ(Heard(), Told{true});
    Press(ui()->Win->ButtonNext.get());
    EXPECT_EQ(Heard(), Told{false});

    LoseTheGame();
    EXPECT_EQ(Heard(), Told{true});
    Press(ui()->Lose->ButtonReplay.get());
    EXPECT_EQ(Heard(), Told{false});
}

TEST_F(BetweenLevelsTest, TheLevelListIsBetweenLevelsWhileItIsOpen) {
    auto* levels = GameController::DialogManager->DialogLevels();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(Heard(), Told{}) << "made but not shown";
    levels->Show();
    EXPECT_EQ(Heard(), Told{true});
    levels->Hide();
    EXPECT_EQ(Heard(), Told{false});
}

TEST_F(BetweenLevelsTest, TheMainScreenIsBetweenLevelsOnceItHasLoaded) {
    GameController::ScreenManager->OpenStage(GAME_SCENE::MAIN);
    backend.RunFrames(1);
    EXPECT_EQ(page->heard, Told{}) << "not while the stage changes";
    backend.Advance(1.0);
    EXPECT_EQ(Heard(), Told{true});
}

}  // namespace
}  // namespace tessaro::testing
