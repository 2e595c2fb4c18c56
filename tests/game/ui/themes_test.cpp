// The theme dialog: themes granted by progress when it opens, the choice of an owned theme
// redrawing the whole board at once, locked themes ignored.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "engine/ui/graphic.h"
#include "game/board/game_layer.h"
#include "game/board/tile_item.h"
#include "game/ui/dialog_themes.h"
#include "game/ui/theme_item.h"

namespace dialogs_test {
namespace {

using tessaro::DialogThemes;
using tessaro::ThemeItem;
using tessaro::TileItem;

// Locked and Selected read what the player sees, the lock and selection marks, and not the saved
// record. A test can therefore set the record and check that the dialog reflects it.
class ThemesTest : public DialogsTest {
protected:
    bool Locked(int theme) { return Shown(Themes().ThemeItems[theme]->GoLock.get()); }
    bool Selected(int theme) { return Shown(Themes().ThemeItems[theme]->GoSelect.get()); }

    // Every tile, board and tray alike, shows the face and picture of `theme`.
    void ExpectTilesIn(int theme) {
        // Counts the tiles visited, so that a board with no tiles fails at the end instead of
        // passing with nothing checked.
        int checked = 0;
        for (auto& layer : play->GameLayers)
            for (auto& tile : layer->ListTile) {
                ASSERT_TRUE(tile);
                const auto* set = tile->IconSetOfTheme(theme);
                ASSERT_NE(set, nullptr);
                // IconId is an index into the picture set of whichever theme is asked for: the
                // tile keeps its IconId and only the set it looks into changes.
                EXPECT_EQ(tile->ImageIcon->sprite(), (*set)[tile->IconId]) << "tile " << tile->Id;
                EXPECT_EQ(tile->ImageTileBackground->sprite(), tile->TileBackgrounds[theme]);
                ++checked;
            }
        EXPECT_GT(checked, 0);
        EXPECT_EQ(play->ImageBackground->sprite(), play->SpritesBackground[theme]);
    }
};

TEST_F(ThemesTest, ANewPlayerOwnsTheFirstThreeWithTheFirstChosen) {
    // With no progress the opening dialog has nothing to grant, so what shows is the starting set:
    // themes 0 to 2 unlocked, 3 to 5 locked.
    Data().UnlockLevel = 0;
    Open(Themes());
    ASSERT_EQ(Themes().ThemeItems.size(), 6u);
    for (int theme = 0; theme < 6; ++theme) {
        EXPECT_EQ(Locked(theme), theme >= 3) << "theme " << theme;
        EXPECT_EQ(Selected(theme), theme == 0) << "theme " << theme;
    }
}

TEST_F(ThemesTest, ProgressGrantsThemesWhenTheDialogOpens) {
    struct Case {
        int unlockLevel;
        bool owns3, owns4, owns5;
    };
    // The rows sit on both sides of a threshold: 18 and 19 for theme 3, 38 and 39 for theme 4.
    // Level 59 already has theme 5, and 10050 shows that a number far past the last threshold
    // still gives all six.
    const Case cases[] = {
        {18, false, false, false}, {19, true, false, false}, {38, true, false, false}, {39, true, true, false},
        {59, true, true, true},    {10050, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockLevel);
        // Grants stay in the record, and the rows go upwards. Without this reset the theme granted
        // at 19 would still be there at 38 and hide a missing grant.
        Data().Themes = tessaro::DataGame().Themes;
        Data().UnlockLevel = c.unlockLevel;
        Open(Themes());
        const bool expected[6] = {true, true, true, c.owns3, c.owns4, c.owns5};
        for (int theme = 0; theme < 6; ++theme) EXPECT_EQ(Data().Themes[theme], expected[theme]) << theme;
        Themes().Hide();
    }
}

TEST_F(ThemesTest, AGrantedThemeIsNeverTakenBackAndItsLockStaysOff) {
    Data().UnlockLevel = 40;
    Open(Themes());
    EXPECT_FALSE(Locked(4));
    Themes().Hide();
    Data().UnlockLevel = 5;  // replaying earlier levels never lowers it; even if it did:
    Open(Themes());
    EXPECT_TRUE(Data().Themes[4]);
    EXPECT_FALSE(Locked(4));
}

TEST_F(ThemesTest, ARecordWithTooFewThemeFlagsIsCompletedNotOverrun) {
    // Flags 0 and 1 are kept as recorded, so theme 1 stays locked although a new player owns it.
    // The missing flag 2 is filled in as owned, and 3 to 5 are granted by level 60, which makes
    // six flags.
    Data().Themes = {true, false};
    Data().UnlockLevel = 60;
    Open(Themes());
    EXPECT_EQ(Data().Themes, (std::vector<bool>{true, false, true, true, true, true}));
    EXPECT_TRUE(Locked(1));
}

TEST_F(ThemesTest, ChoosingAnOwnedThemeRedrawsBoardTrayAndBackgroundAtOnce) {
    // Two tiles are put in the tray first, so that the redraw has to reach picked tiles as well as
    // those still on the board.
    FillTray(2);
    ASSERT_EQ(play->ListPickTiles.size(), 2u);
    Open(Themes());
    Tap(Themes().ThemeItems[2]->Button);
    EXPECT_EQ(Data().CurrentTheme, 2);
    EXPECT_TRUE(Selected(2));
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Shown(Themes())) << "the dialog stays open for another choice";
    ExpectTilesIn(2);
    // The tray list is checked directly too, so this holds whether or not picked tiles are still
    // listed in their layers.
    for (auto& tile : play->ListPickTiles) EXPECT_EQ(tile->ImageIcon->sprite(), (*tile->IconSetOfTheme(2))[tile->IconId]);
}

TEST_F(ThemesTest, ChoosingTheCurrentThemeRedrawsInTheSameTheme) {
    Open(Themes());
    // Something drew over the board; choosing the theme already in use repaints it.
    for (auto& layer : play->GameLayers)
        for (auto& tile : layer->ListTile) tile->ImageIcon->SetSprite(nullptr);
    play->ImageBackground->SetSprite(nullptr);
    Tap(Themes().ThemeItems[0]->Button);
    EXPECT_EQ(Data().CurrentTheme, 0);
    ExpectTilesIn(0);
}

TEST_F(ThemesTest, ALockedThemeIgnoresTheTap) {
    // Level 0 keeps theme 5 locked. After the tap the record, the marks and the pictures on the
    // board must all still be those of theme 0.
    Data().UnlockLevel = 0;
    Open(Themes());
    Tap(Themes().ThemeItems[5]->Button);
    EXPECT_EQ(Data().CurrentTheme, 0);
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(5));
    ExpectTilesIn(0);
}

TEST_F(ThemesTest, CloseHidesTheDialog) {
    Open(Themes());
    Tap(Themes().ButtonClose);
    EXPECT_FALSE(Shown(Themes()));
}

}  // namespace
}  // namespace dialogs_test
