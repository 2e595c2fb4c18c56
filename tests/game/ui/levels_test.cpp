// The level list: chapters of twenty, the marks of each entry, the chapter buttons at the ends,
// and a tap that plays an open level.
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/board/game_layer.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/level_item.h"

namespace dialogs_test {
namespace {

using tessaro::DialogLevels;
using tessaro::LevelItem;

// Each test writes the two progress fields, opens the list and reads back its labels, marks and
// button opacity, or taps an entry and looks at the game. Levels are stored from zero and shown
// from one, so stored level 20 is the first entry of the second chapter and reads as 21. An entry
// index is a position in the visible chapter, not a level. The fields have to be written before
// the list opens, because the tests expect chapter and marks to follow from them at that moment.
class LevelsTest : public DialogsTest {
protected:
    void OpenWith(int currentLevel, int unlockLevel) {
        Data().CurrentLevel = currentLevel;
        Data().UnlockLevel = unlockLevel;
        Open(Levels());
    }
    LevelItem& Entry(int i) { return *Levels().levelItems[i]; }
    static std::string MarkOf(LevelItem& item) {
        const bool done = Shown(item.GoDone.get()), current = Shown(item.GoCurrent.get()),
                   locked = Shown(item.GoLock.get());
        // The three flags add up as integers, and any sum but one returns a text no test expects.
        // With done and current both visible the failure reads "marks: 2" instead of hiding the
        // second mark.
        if (done + current + locked != 1) return "marks: " + std::to_string(done + current + locked);
        return done ? "done" : current ? "current" : "locked";
    }
    float Opacity(const engine::Ref<engine::Button>& button) {
        return button->GetComponent<engine::CanvasGroup>()->alpha();
    }
    std::string Chapter() { return Levels().TextChapter->text(); }
};

TEST_F(LevelsTest, ANewPlayerSeesTheFirstChapterWithLevelOneCurrent) {
    OpenWith(0, 0);
    EXPECT_EQ(Chapter(), "Chapter 1");
    EXPECT_EQ(Levels().TextLevel->text(), "Level 1");
    EXPECT_FLOAT_EQ(Opacity(Levels().ButtonBack), 0.2f);
    EXPECT_FLOAT_EQ(Opacity(Levels().ButtonNext), 1.0f);
    // Stops the test on a wrong size, because Entry indexes the list without a bounds check.
    ASSERT_EQ(Levels().levelItems.size(), 20u);
    EXPECT_EQ(MarkOf(Entry(0)), "current");
    EXPECT_EQ(Entry(0).TextLevel->text(), "1");
    for (int i = 1; i < 20; ++i) {
        EXPECT_EQ(MarkOf(Entry(i)), "locked") << i;
        EXPECT_EQ(Entry(i).TextLevel->text(), std::to_string(i + 1));
    }
}

TEST_F(LevelsTest, TheCurrentEntryPulsesForever) {
    OpenWith(0, 0);
    auto* pulse = Entry(0).GoCurrent.get();
    float largest = 0;
    // The scale goes up and down, so a single reading could fall anywhere in the pulse; keeping
    // the largest of 120 frames finds its peak.
    for (int frame = 0; frame < 120; ++frame) {
        eng.RunFrames(1);
        largest = std::max(largest, pulse->localScale().x);
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    EXPECT_TRUE(engine::tween::IsTweening(pulse));
}

TEST_F(LevelsTest, UnlockLevelTwentyOpensChapterTwoWithEveryEarlierLevelDone) {
    OpenWith(3, 20);
    EXPECT_EQ(Chapter(), "Chapter 2");
    EXPECT_EQ(Levels().TextLevel->text(), "Level 4") << "the level being played";
    EXPECT_EQ(MarkOf(Entry(0)), "current");
    EXPECT_EQ(Entry(0).Level, 20);
    EXPECT_EQ(MarkOf(Entry(19)), "locked");
    EXPECT_FLOAT_EQ(Opacity(Levels().ButtonBack), 1.0f);
    Tap(Levels().ButtonBack);
    EXPECT_EQ(Chapter(), "Chapter 1");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(MarkOf(Entry(i)), "done") << i;
    Tap(Levels().ButtonBack);
    EXPECT_EQ(Chapter(), "Chapter 1") << "no move before the first chapter";
    EXPECT_EQ(Levels().chapter(), 0);
}

TEST_F(LevelsTest, TheLastChaptersHoldTheLastTenLevels) {
    struct Case {
        int unlockLevel;
        const char* lastMark;
    };
    // Level 10049 is 502 * 20 + 9, so the tenth entry is current. 10050 is one past the last
    // stored level: nothing is left to play, yet the list must still open on chapter index 502
    // with that entry done.
    for (const Case c : {Case{10049, "current"}, Case{10050, "done"}}) {
        SCOPED_TRACE(c.unlockLevel);
        OpenWith(2, c.unlockLevel);
        EXPECT_EQ(Chapter(), "Chapter 503");
        EXPECT_EQ(Levels().chapter(), 502);
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(Shown(Entry(i).object())) << i;
            EXPECT_EQ(Entry(i).Level, 10040 + i);
        }
        for (int i = 0; i < 9; ++i) EXPECT_EQ(MarkOf(Entry(i)), "done") << i;
        EXPECT_EQ(MarkOf(Entry(9)), c.lastMark);
        EXPECT_EQ(Entry(9).TextLevel->text(), "10050");
        for (int i = 10; i < 20; ++i) EXPECT_FALSE(Shown(Entry(i).object())) << i;
        EXPECT_FLOAT_EQ(Opacity(Levels().ButtonNext), 0.2f);
        Tap(Levels().ButtonNext);
        EXPECT_EQ(Levels().chapter(), 502) << "no move past the last chapter";
        Tap(Levels().ButtonBack);
        EXPECT_EQ(Levels().chapter(), 501);
        for (int i = 0; i < 20; ++i) EXPECT_TRUE(Shown(Entry(i).object())) << "entries come back " << i;
        EXPECT_FLOAT_EQ(Opacity(Levels().ButtonNext), 1.0f);
        // Closes the list so that the second case opens it afresh with its own progress.
        Levels().Hide();
    }
}

TEST_F(LevelsTest, OpeningRaisesUnlockLevelToTheLevelBeingPlayed) {
    // 45 is 2 * 20 + 5, hence the third chapter with entry 5 current; the lower 30 would have
    // opened the second one.
    OpenWith(45, 30);
    EXPECT_EQ(Data().UnlockLevel, 45);
    EXPECT_EQ(Chapter(), "Chapter 3");
    EXPECT_EQ(MarkOf(Entry(5)), "current");
    EXPECT_EQ(MarkOf(Entry(4)), "done");
    EXPECT_EQ(MarkOf(Entry(6)), "locked");
}

TEST_F(LevelsTest, AnUnreadableProgressOpensTheNearestChapter) {
    OpenWith(0, 99999);
    EXPECT_EQ(Levels().chapter(), 502);
    OpenWith(-5, -40);
    EXPECT_EQ(Levels().chapter(), 0);
}

TEST_F(LevelsTest, ALockedEntryIgnoresTheTap) {
    StartLevel(2);
    // Taken before the tap, so that the check at the end can tell whether this same board is still
    // there.
    engine::Ref<engine::SceneObject> layer = play->GameLayers.front()->object();
    OpenWith(2, 3);
    Tap(Entry(7).Button);
    EXPECT_TRUE(Shown(Levels()));
    EXPECT_EQ(Data().CurrentLevel, 2);
    EXPECT_EQ(Data().UnlockLevel, 3);
    EXPECT_TRUE(layer) << "the game goes on";
    EXPECT_EQ(ads->interstitialsShown, 0);
}

TEST_F(LevelsTest, AnOpenEntryStartsItsLevelThenAsksForAnInterstitial) {
    StartLevel(9);
    engine::Ref<engine::SceneObject> oldLayer = play->GameLayers.front()->object();
    int levelAtTheAd = -1;
    bool newBoardAtTheAd = false;
    // Records the state at the moment of the request, since the order of the two steps can't be
    // told once the tap has returned. The lambda holds references to locals of this test, and -1
    // can't be mistaken for a level.
    ads->onInterstitialShown = [&] {
        levelAtTheAd = Data().CurrentLevel;
        newBoardAtTheAd = !play->GameLayers.empty() && play->GameLayers.front()->object() != oldLayer.get();
    };
    // Level 25 lies in the second chapter, where entry 4 would be level 24; one step back makes it
    // level 4.
    OpenWith(9, 25);
    Tap(Levels().ButtonBack);  // chapter 1
    Tap(Entry(4).Button);      // done level 5
    EXPECT_FALSE(Shown(Levels()));
    EXPECT_EQ(Data().CurrentLevel, 4);
    EXPECT_EQ(Data().UnlockLevel, 25) << "replaying keeps the furthest level";
    EXPECT_EQ(ads->interstitialsShown, 1);
    EXPECT_EQ(levelAtTheAd, 4);
    EXPECT_TRUE(newBoardAtTheAd) << "the game has started when the interstitial is asked for";
    EXPECT_EQ(play->MGameStatus, tessaro::PlayController::GameStatus::PLAYING);
}

TEST_F(LevelsTest, TheCurrentEntryPlaysToo) {
    // Entry 5 of the second chapter is 20 + 5, the furthest level, while the game is still on
    // level 3.
    OpenWith(3, 25);
    Tap(Entry(5).Button);
    EXPECT_EQ(Data().CurrentLevel, 25);
    EXPECT_FALSE(Shown(Levels()));
}

TEST_F(LevelsTest, CloseHidesTheList) {
    OpenWith(0, 0);
    Tap(Levels().ButtonClose);
    EXPECT_FALSE(Shown(Levels()));
}

}  // namespace
}  // namespace dialogs_test
