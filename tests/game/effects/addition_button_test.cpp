// Buttons click with the tap sound and shrink while pressed; DecorateButtons gives every button
// of a tree its AdditionButton once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_runtime.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/effects/decorate.h"
#include "game/services/audio_controller.h"

using engine::SceneObject;
using engine::Vector3;
using tessaro::AdditionButton;
using tessaro::EFFECT_TYPE;

namespace {

// One button in the middle of a canvas, a device that records sounds, and a click counter. The
// audio slot and the preferences are static, so SetUp and TearDown both put them in a known state.
struct AdditionButtonTest : ::testing::Test {
    engine::Engine eng;
    engine::UiRuntime ui{eng};
    // Shared with the audio layer, so the test can still read what was played through its own
    // pointer.
    std::shared_ptr<engine::RecordingAudioDevice> device = std::make_shared<engine::RecordingAudioDevice>();
    SceneObject* canvas = nullptr;
    SceneObject* node = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    const engine::Vector2 centre{540, 960};

    void SetUp() override {
        engine::Resources::SetRoot(TESSARO_TEST_ASSETS);
        engine::SetAudioDevice(device);
        tessaro::Preference::ResetForTests();
        auto* services = SceneObject::Create("Services");
        // There is no root controller in this fixture, so the slot is filled by hand.
        tessaro::GameController::AudioController = services->AddComponent<tessaro::AudioController>();

        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        node = SceneObject::Create("ButtonNext", canvas);
        engine::RectTransform::Ensure(node)->SetSizeDelta({300, 120});
        // The size set above and this image give the button an area that the pointer can hit.
        node->AddComponent<engine::Image>();
        button = node->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    void TearDown() override {
        // The component belongs to the engine, which dies with the fixture; a slot left set would
        // point at freed memory in the next test.
        tessaro::GameController::AudioController = nullptr;
        tessaro::Preference::ResetForTests();
        engine::SetAudioDevice(std::make_shared<engine::RecordingAudioDevice>());
    }

    // Leaves the pointer held down, so a test can let time pass before it calls Release.
    void Press() {
        ui.events().QueuePointerDown(centre);
        eng.RunFrames(1);
    }
    void Release() {
        ui.events().QueuePointerUp(centre);
        eng.RunFrames(1);
    }
    int tapSounds() const {
        int n = 0;
        // Only the tap sound counts; each matching entry adds one because the comparison converts
        // to 1 or 0.
        for (auto& p : device->played()) n += p.path == "Audios/Effect/ss_taptile";
        return n;
    }
    float scale() const { return node->localScale().x; }
};

TEST_F(AdditionButtonTest, EveryClickSoundsAndThePressShrinksTheButton) {
    // The return value is the number of buttons that were given an AdditionButton by this call.
    ASSERT_EQ(tessaro::DecorateButtons(canvas), 1);
    Press();
    eng.Advance(0.1);
    // After 0.1 s the shrinking must be under way but not finished, which rules out a jump to the
    // final size. By 0.3 s it rests at 0.95.
    EXPECT_LT(scale(), 1);
    EXPECT_GT(scale(), 0.95f);
    eng.Advance(0.2);
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    EXPECT_EQ(node->localScale(), (Vector3{0.95f, 0.95f, 0.95f}));
    EXPECT_EQ(tapSounds(), 0);  // the sound is the click's, on release
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tapSounds(), 1);
    eng.Advance(0.25);
    EXPECT_FLOAT_EQ(scale(), 1);
    // Quick clicks that leave the scaling no time to finish; each must still sound, giving 1 + 3 =
    // 4.
    for (int i = 0; i < 3; ++i) {
        Press();
        Release();
    }
    EXPECT_EQ(tapSounds(), 4);
}

TEST_F(AdditionButtonTest, ThePressEffectRunsOnRealTime) {
    tessaro::DecorateButtons(canvas);
    engine::Time::SetTimeScale(0);  // a dialog has paused the game
    Press();
    eng.Advance(0.25);
    // Advance still moves real time on while game time stands still, so reaching 0.95 shows which
    // of the two the effect uses.
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    Release();
    eng.Advance(0.25);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(AdditionButtonTest, NoEffectStillClicks) {
    // A scale other than one makes any effect visible: a press effect would pull it towards 0.95
    // and a release effect towards one.
    node->SetLocalScale({1.2f, 1.2f, 1.2f});
    tessaro::DecorateButtons(canvas, EFFECT_TYPE::NOEFF);
    Press();
    eng.Advance(0.3);
    Release();
    eng.Advance(0.3);
    EXPECT_EQ(tapSounds(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
}

TEST_F(AdditionButtonTest, AButtonAtRestAboveScaleOneComesBackAtOne) {
    // The release aims at one and not at the scale found before the press, so the button goes from
    // 1.2 to 0.95 and then to 1.
    node->SetLocalScale({1.2f, 1.2f, 1.2f});
    tessaro::DecorateButtons(canvas);
    Press();
    eng.Advance(0.3);
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    Release();
    eng.Advance(0.3);
    EXPECT_EQ(node->localScale(), Vector3::one());
}

TEST_F(AdditionButtonTest, ADisabledButtonNeitherShrinksNorSounds) {
    node->SetLocalScale({1.2f, 1.2f, 1.2f});
    tessaro::DecorateButtons(canvas);
    button->SetInteractable(false);  // a covered tile
    Press();
    eng.Advance(0.3);
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    Release();
    eng.Advance(0.3);
    // Checked after the release as well, since a release effect running without a press would
    // bring the scale to one.
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    EXPECT_EQ(tapSounds(), 0);
}

TEST_F(AdditionButtonTest, SilentWithoutAudioOrWithSoundOff) {
    tessaro::DecorateButtons(canvas);
    tessaro::Preference::Instance().DataGame.IsSound = false;
    Press();
    Release();
    tessaro::GameController::AudioController = nullptr;
    Press();
    Release();
    // The click itself does not depend on sound: the listener hears both presses although nothing
    // is played.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(tapSounds(), 0);
}

TEST_F(AdditionButtonTest, DecorateButtonsReachesInactiveNodesAndAddsOnce) {
    auto* hidden = SceneObject::Create("Win", canvas);
    hidden->SetActive(false);
    auto* next = SceneObject::Create("ButtonReplay", hidden);
    engine::RectTransform::Ensure(next);
    next->AddComponent<engine::Image>();
    next->AddComponent<engine::Button>();
    // An image without a button, which must not be counted: the 2 below are ButtonNext and
    // ButtonReplay.
    SceneObject::Create("Label", next)->AddComponent<engine::Image>();
    EXPECT_EQ(tessaro::DecorateButtons(canvas), 2);
    // A second pass finds both buttons already equipped and adds nothing, so repeated calls cannot
    // double the sound.
    EXPECT_EQ(tessaro::DecorateButtons(canvas), 0);
    EXPECT_EQ(node->GetComponents<AdditionButton>().size(), 1u);
    EXPECT_EQ(next->GetComponents<AdditionButton>().size(), 1u);
    EXPECT_EQ(tessaro::DecorateButtons(nullptr), 0);
    // Once the window opens, its button clicks once with one sound.
    hidden->SetActive(true);
    // Both buttons lie at the centre of the canvas, so the first is switched off to let the press
    // reach the one in the window.
    node->SetActive(false);
    Press();
    Release();
    EXPECT_EQ(tapSounds(), 1);
}

}  // namespace
