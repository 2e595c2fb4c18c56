// The effects the play screen gets: the tray's shake when the game is lost, and the glint.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/effects/decorate.h"
#include "game/effects/lose_shake.h"

using engine::SceneObject;
using engine::Vector3;
using tessaro::PlayController;

namespace {

// A play controller that is never started: only its state is read.
struct LoseShakeTest : ::testing::Test {
    // Declared first because members are initialised in this order: the engine has to exist before
    // the scene objects below are created.
    engine::Engine eng;
    SceneObject* playObject = SceneObject::Create("Play");
    PlayController* play = nullptr;
    SceneObject* tray = nullptr;
    const Vector3 rest{0, 440, 0};

    void SetUp() override {
        engine::Random::Seed(7);
        play = playObject->AddComponent<PlayController>();
        play->SetEnabled(false);
        tray = SceneObject::Create("TrayArea", playObject);
        tray->SetLocalPosition(rest);
        tray->AddComponent<tessaro::LoseShake>()->PlayController = play;
        // Two frames run before a test touches the tray or the status, so every test changes the
        // state under an effect that is already running.
        eng.RunFrames(2);
    }
    void FillTray(int tiles) {
        // Only the list is reset between calls, so the number of tiles in play is the size of
        // ListPickTiles, not the number of objects created under the tray.
        play->ListPickTiles.clear();
        for (int i = 0; i < tiles; ++i) {
            auto* tile = SceneObject::Create("Tile", tray)->AddComponent<tessaro::TileItem>();
            tile->SetEnabled(false);
            play->ListPickTiles.emplace_back(tile);
        }
    }
    float offset() const { return (tray->localPosition() - rest).Length(); }
    // The largest distance from rest over the next frames.
    float MaxOffset(int frames) {
        // Sampling after each single frame matters: a shake passes close to rest again and again,
        // so one reading at the end could miss it.
        float most = 0;
        for (int i = 0; i < frames; ++i) {
            eng.RunFrames(1);
            most = std::max(most, offset());
        }
        return most;
    }
};

TEST_F(LoseShakeTest, ATrayFullWithoutATripleShakesOnceAndSettles) {
    FillTray(7);
    play->MGameStatus = PlayController::GameStatus::GAMEOVER;
    EXPECT_GT(MaxOffset(20), 3);
    eng.Advance(1.5);
    EXPECT_LT(offset(), 0.01f);
    EXPECT_LT(MaxOffset(30), 0.01f);  // still lost, but no second shake

    // Revived: play goes on; the next loss shakes again.
    FillTray(4);
    play->MGameStatus = PlayController::GameStatus::PLAYING;
    // These frames must run while the status is PLAYING. Without them the effect would see
    // GAMEOVER before and after, and no new loss to shake for.
    EXPECT_LT(MaxOffset(5), 0.01f);
    FillTray(7);
    play->MGameStatus = PlayController::GameStatus::GAMEOVER;
    EXPECT_GT(MaxOffset(20), 3);
}

TEST_F(LoseShakeTest, AWinDoesNotShake) {
    // The status is the same as for a loss; only the two tiles in the tray, against seven above,
    // mark this as a win.
    FillTray(2);
    play->MGameStatus = PlayController::GameStatus::GAMEOVER;
    EXPECT_LT(MaxOffset(30), 0.001f);
}

TEST(Glint, SweepsUnderTheLabelClippedToTheButton) {
    engine::Engine eng;
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* button = SceneObject::Create("ButtonNext", canvas);
    engine::RectTransform::Ensure(button)->SetSizeDelta({460, 152});
    button->AddComponent<engine::Image>();
    SceneObject::Create("Label", button)->AddComponent<engine::Text>();
    auto* flash = tessaro::AddGlint(button);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(tessaro::AddGlint(button), flash);  // once per button
    // The label and one glint: the second AddGlint call added nothing. The glint is child 0
    // although the label was created first, which puts it underneath.
    ASSERT_EQ(button->childCount(), 2u);
    SceneObject* glint = button->GetChild(0);
    EXPECT_EQ(glint->name(), "Glint");
    EXPECT_NE(button->GetComponent<engine::RectMask>(), nullptr);
    EXPECT_FALSE(glint->GetComponent<engine::Image>()->raycastTarget());
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(glint)->size().y, 152);
    eng.RunFrames(1);
    // The waiting place is the button's width plus 20: 460 + 20 = 480.
    EXPECT_FLOAT_EQ(glint->localPosition().x, 480);  // waits past the right edge
    // One delay of 1.5 s and one sweep of 1.5 s.
    eng.Advance(1.5 + 1.5);
    EXPECT_NEAR(glint->localPosition().x, 480, 10);  // swept across and started over

    EXPECT_EQ(tessaro::AddGlint(nullptr), nullptr);
    EXPECT_EQ(tessaro::AddGlint(SceneObject::Create("NoImage", canvas)), nullptr);
}

}  // namespace
