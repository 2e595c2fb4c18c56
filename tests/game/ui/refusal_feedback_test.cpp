// A refused action answers on the real Play stage: a locked level or theme shakes its lock with
// a dull sound; Undo with an empty tray and Help with no triple to make shake their button;
// six tiles in the tray make its last free slot pulse red once.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/service_log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events.h"
#include "game/board/live_play.h"
#include "game/board/tile_item.h"
#include "game/effects/refusal_shake.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/dialog_themes.h"
#include "game/ui/theme_item.h"
#include "game/ui/tray_warning.h"
#include "game/ui/ui_play.h"

namespace tessaro::testing {
namespace {

constexpr int LEVEL_OF_MANY_PICTURES = 60;

class RefusalFeedbackTest : public LivePlayTest {
protected:
    static void Click(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }
    static bool Shaking(const engine::SceneObject* o) {
        const auto* s = o ? o->GetComponent<RefusalShake>() : nullptr;
        return s && s->shaking();
    }
    static int RefuseSounds() {
        int n = 0;
        for (const auto& e : engine::ServiceLog::Drain())
            if (e.value("service", "") == "audio" && e.value("clip", "") == RefusalShake::EFFECT_REFUSE) ++n;
        return n;
    }
    // Picks tiles with pictures not yet in the tray until it holds n.
    void FillTrayWithStrangers(std::size_t n) {
        while (play()->ListPickTiles.size() < n && PickFreeTile(1)) {
        }
        ASSERT_EQ(play()->ListPickTiles.size(), n);
    }
    UiPlay& Ui() { return *play()->UiPlay; }
};

TEST_F(RefusalFeedbackTest, UndoWithAnEmptyTrayShakesItsButtonAndSettlesBack) {
    engine::SceneObject* button = Ui().ButtonRedo->object();
    const engine::Vector3 rest = button->localPosition();
    const int stock = Data().NumUndo;
    Click(Ui().ButtonRedo.get());
    EXPECT_EQ(Data().NumUndo, stock) << "nothing spent";
    EXPECT_TRUE(Shaking(button));
    backend.RunFrames(4);
    EXPECT_NE(button->localPosition().x, rest.x) << "it moves";
    backend.Advance(0.5);
    EXPECT_FALSE(Shaking(button));
    EXPECT_EQ(button->localPosition(), rest) << "and rests where it was";

    // An Undo that acts does not shake.
    play()->PickTile(play()->GetAllFreePickTile().back());
    Click(Ui().ButtonRedo.get());
    EXPECT_EQ(Data().NumUndo, stock - 1);
    EXPECT_FALSE(Shaking(button));
}

TEST_F(RefusalFeedbackTest, HelpWithNoRoomShakesAndTheSixthTilePulsesTheLastSlotOnce) {
    StartLevel(LEVEL_OF_MANY_PICTURES);
    TrayWarning* warning = play()->object()->GetComponent<TrayWarning>();
    ASSERT_NE(warning, nullptr);
    FillTrayWithStrangers(5);
    backend.RunFrames(2);
    EXPECT_EQ(warning->pulses(), 0);
    FillTrayWithStrangers(6);
    backend.Advance(TrayWarning::PULSE_SECONDS / 2);
    EXPECT_EQ(warning->pulses(), 1);
    EXPECT_GT(warning->ImageWarning->color().a, 0.5f) << "glowing";
    backend.Advance(TrayWarning::PULSE_SECONDS);
    EXPECT_EQ(warning->ImageWarning->color().a, 0.0f) << "once, then clear";

    // Six tiles and no pair: Help would overfill the tray and refuses.
    const int stock = Data().NumHelp;
    Click(Ui().ButtonHelp.get());
    EXPECT_EQ(Data().NumHelp, stock);
    EXPECT_TRUE(Shaking(Ui().ButtonHelp->object()));
    backend.Advance(1.0);
    EXPECT_EQ(warning->pulses(), 1) << "the tray stayed at six: no second pulse";
}

TEST_F(RefusalFeedbackTest, ALockedLevelOrThemeShakesItsLockWithADullSound) {
    Data().UnlockLevel = LIVE_PLAY_LEVEL;  // the list raises it to the level in play anyway
    auto* dialogs = GameController::DialogManager;
    ASSERT_NE(dialogs, nullptr);
    DialogLevels* levels = dialogs->DialogLevels();
    levels->Show();
    backend.Advance(0.5);
    RefuseSounds();
    LevelItem* locked = levels->levelItems.at(LIVE_PLAY_LEVEL + 5).get();
    ASSERT_TRUE(locked->GoLock->activeSelf());
    Click(locked->Button.get());
    EXPECT_TRUE(Shaking(locked->GoLock.get()));
    EXPECT_EQ(RefuseSounds(), 1);
    EXPECT_TRUE(levels->object()->activeSelf()) << "the list stays";
    LevelItem* open = levels->levelItems.at(2).get();
    Click(open->Button.get());
    EXPECT_FALSE(Shaking(open->GoLock.get()));
    EXPECT_EQ(RefuseSounds(), 0) << "an open level is no refusal";

    DialogThemes* themes = dialogs->DialogThemes();
    themes->Show();
    backend.Advance(0.5);
    ThemeItem* lockedTheme = themes->ThemeItems.at(5).get();
    Click(lockedTheme->Button.get());
    EXPECT_TRUE(Shaking(lockedTheme->GoLock.get()));
    EXPECT_EQ(RefuseSounds(), 1);
    EXPECT_NE(Data().CurrentTheme, 5);
}

}  // namespace
}  // namespace tessaro::testing
