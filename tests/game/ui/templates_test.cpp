// The shipped dialog layouts carry every node the dialogs bind, and each dialog is created
// hidden, once, through the dialog manager.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/dialog_free_gift.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/dialog_pause.h"
#include "game/ui/dialog_themes.h"
#include "game/ui/level_item.h"
#include "game/ui/theme_item.h"
#include "support/field_table_checks.h"

namespace dialogs_test {
namespace {

// Uses EXPECT, so an unbound group or blur is recorded and the caller still goes on to check the
// dialog's own fields.
void ExpectPopupBound(const tessaro::Popup& dialog) {
    EXPECT_TRUE(dialog.Group);
    EXPECT_TRUE(dialog.BackgroundBlur);
}

TEST_F(DialogsTest, EveryDialogFieldIsBoundToItsNode) {
    auto& pause = Pause();
    ExpectPopupBound(pause);
    // Each handle is turned into a plain bool so that fields of different types fit in one list;
    // the loop then demands that all of them are set.
    for (bool bound : {bool(pause.ButtonReplay), bool(pause.ButtonResume), bool(pause.ButtonRate),
                       bool(pause.ButtonSound), bool(pause.ButtonVibrate), bool(pause.GoSoundOn),
                       bool(pause.GoSoundOff), bool(pause.GoVibOn), bool(pause.GoVibOff), bool(pause.ButtonPause),
                       bool(pause.ButtonTheme)})
        EXPECT_TRUE(bound);

    auto& themes = Themes();
    ExpectPopupBound(themes);
    EXPECT_TRUE(themes.ButtonClose);
    // Fatal on purpose: the layout has to supply exactly six entries, and the ASSERT_TRUE inside
    // the loop stops the test before an empty handle is dereferenced.
    ASSERT_EQ(themes.ThemeItems.size(), 6u);
    for (auto& item : themes.ThemeItems) {
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->Button && item->GoLock && item->GoSelect);
    }

    auto& gift = FreeGift();
    ExpectPopupBound(gift);
    EXPECT_TRUE(gift.ButtonWatch && gift.ButtonClose);

    auto& levels = Levels();
    ExpectPopupBound(levels);
    EXPECT_TRUE(levels.ButtonNext && levels.ButtonBack && levels.ButtonClose && levels.TextLevel &&
                levels.TextChapter);
    // Being bound is not enough for the two paging buttons; each must also carry a CanvasGroup on
    // its own node.
    EXPECT_TRUE(levels.ButtonNext->GetComponent<engine::CanvasGroup>());
    EXPECT_TRUE(levels.ButtonBack->GetComponent<engine::CanvasGroup>());
    ASSERT_EQ(levels.levelItems.size(), 20u);
    for (auto& item : levels.levelItems) {
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->Button && item->TextLevel && item->GoDone && item->GoLock && item->GoCurrent);
    }
}

TEST_F(DialogsTest, DialogsAreCreatedHiddenOnceAndOpenAboveTheOthers) {
    // The count is taken before the levels dialog is first asked for. Two requests must then add
    // exactly one entry, which shows that the second returned the existing dialog.
    const auto created = Dialogs().ListDialogs.size();
    auto* levels = Dialogs().DialogLevels();
    EXPECT_EQ(Dialogs().DialogLevels(), levels);
    EXPECT_EQ(Dialogs().ListDialogs.size(), created + 1);
    EXPECT_FALSE(Shown(*levels));
    Open(Pause());
    Open(*levels);
    // Pause opens first and levels second, so the higher sibling index shows that opening moves a
    // dialog in front of those already open.
    EXPECT_GT(levels->object()->GetSiblingIndex(), Pause().object()->GetSiblingIndex());
    EXPECT_FLOAT_EQ(levels->Group->localScale().x, 1.0f) << "the opening has settled";
}

// The same through the dialogs' field tables, which wire them and describe them to the driver.
TEST_F(DialogsTest, EveryDialogTableFieldIsBoundAndDescribed) {
    using testing_support::ExpectEveryFieldBound;
    // The casts give the braced list one element type. The dialogs are passed here as Popup and
    // again below by their own types, so the check runs with both static types.
    for (tessaro::Popup* dialog : {static_cast<tessaro::Popup*>(&Pause()), static_cast<tessaro::Popup*>(&Themes()),
                                   static_cast<tessaro::Popup*>(&FreeGift()), static_cast<tessaro::Popup*>(&Levels())})
        ExpectEveryFieldBound(*dialog);
    ExpectEveryFieldBound(Pause());
    ExpectEveryFieldBound(Themes());
    ExpectEveryFieldBound(FreeGift());
    ExpectEveryFieldBound(Levels());
    for (auto& item : Themes().ThemeItems) ExpectEveryFieldBound(*item);
    for (auto& item : Levels().levelItems) ExpectEveryFieldBound(*item);
}

}  // namespace
}  // namespace dialogs_test
