/*
 * Exercises the audio controller with a recording device and fake haptics in place of real output,
 * while clips are looked up under the test assets folder. The tests flip the sound, music and
 * vibration switches in the player record between calls and expect the next call or frame to
 * follow them. Advancing engine time carries the music fades forward. The audio device and
 * Preference are shared beyond one test, so TearDown puts both back.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/core/preference.h"
#include "game/services/audio_controller.h"
#include "game/services/background_music.h"
#include "game/core/game_controller.h"
#include "platform/haptics.h"

using tessaro::AudioController;
using tessaro::Preference;

namespace {

struct FakeHaptics final : platform::Haptics {
    std::vector<platform::HapticType> calls;
    void Haptic(platform::HapticType t, bool fallback) override {
        // Makes each haptic test also check that the fallback is not requested.
        EXPECT_FALSE(fallback);
        calls.push_back(t);
    }
};

struct AudioTest : ::testing::Test {
    engine::Engine eng;
    std::shared_ptr<engine::RecordingAudioDevice> device = std::make_shared<engine::RecordingAudioDevice>();
    std::shared_ptr<FakeHaptics> haptics = std::make_shared<FakeHaptics>();
    AudioController* audio = nullptr;
    const std::string tap = "Audios/Effect/ss_taptile";
    const std::string music = "Audios/Music/bgm_calm";

    void SetUp() override {
        Preference::ResetForTests();
        engine::Resources::SetRoot(TESSARO_TEST_ASSETS);
        engine::SetAudioDevice(device);
        audio = engine::SceneObject::Create("AudioController")->AddComponent<AudioController>();
        audio->SetHaptics(haptics);
        eng.RunFrames(1);
    }
    void TearDown() override {
        engine::SetAudioDevice(nullptr);
        Preference::ResetForTests();
    }
    tessaro::DataGame& record() { return Preference::Instance().DataGame; }
    // Looks the source up on the controller's own object each time; the result is null if there is
    // none.
    engine::AudioSource* player() { return audio->object()->GetComponent<engine::AudioSource>(); }
};

}  // namespace

TEST_F(AudioTest, SoundOffNeitherPlaysNorLoads) {
    record().IsSound = false;
    audio->PlayOneShot(tap);
    EXPECT_TRUE(device->played().empty());
    // SoundClips is keyed by clip path, so a count of zero shows that the switch is checked before
    // anything is loaded.
    EXPECT_EQ(audio->SoundClips.count(tap), 0u);
    record().IsSound = true;
    audio->PlayOneShot(tap);
    EXPECT_EQ(device->played().size(), 1u);
    EXPECT_EQ(audio->SoundClips.count(tap), 1u);
}

TEST_F(AudioTest, TwoOneShotsInAFrameBothSoundAndMissingClipIsSilent) {
    audio->PlayOneShot(tap);
    audio->PlayOneShot("Audios/Effect/ss_tile_clean");
    EXPECT_EQ(device->played().size(), 2u);
    audio->PlayOneShot("Audios/Effect/no_such_clip");
    EXPECT_EQ(device->played().size(), 2u);
    // The missing clip leaves no entry behind; only the two that played are kept.
    EXPECT_EQ(audio->SoundClips.size(), 2u);
}

TEST_F(AudioTest, MusicFadeCancelledByPlayLoop) {
    audio->PlayLoop(music);
    ASSERT_TRUE(player());
    EXPECT_TRUE(player()->isPlaying());
    audio->StopBackgroundMusic(music);
    // 0.2 s lands in the middle of the fade: the volume has dropped but the music has not stopped
    // yet.
    eng.Advance(0.2);
    EXPECT_LT(player()->volume, 1.0f);
    audio->PlayLoop(music);
    EXPECT_FLOAT_EQ(player()->volume, 1.0f);
    // A full second is longer than the 0.6 s that completes a fade below, so a fade still running
    // would have stopped the music by now.
    eng.Advance(1);
    EXPECT_TRUE(player()->isPlaying());  // the cancelled fade never stopped it
    EXPECT_FLOAT_EQ(player()->volume, 1.0f);

    audio->StopBackgroundMusic(music);
    eng.Advance(0.6);
    EXPECT_FALSE(player()->isPlaying());
    EXPECT_FLOAT_EQ(player()->volume, 1.0f);  // restored after the fade
}

TEST_F(AudioTest, PlayLoopWithMusicOffKeepsVolumeAndPlaysNothing) {
    record().IsMusic = false;
    audio->PlayLoop(music);
    EXPECT_TRUE(device->played().empty());
    // The source exists even though nothing was played, and its volume stays at full for when
    // music is switched on again.
    EXPECT_FLOAT_EQ(player()->volume, 1.0f);
}

TEST_F(AudioTest, HapticsFollowTheVibrationSwitch) {
    audio->PlayHaptic();
    audio->PlayDeadVibrate();
    record().IsVibrate = false;
    audio->PlayHaptic();
    // The third call comes after the switch is off and adds nothing, so two entries remain: light
    // for PlayHaptic, heavy for PlayDeadVibrate.
    EXPECT_EQ(haptics->calls, (std::vector<platform::HapticType>{platform::HapticType::LightImpact,
                                                                 platform::HapticType::HeavyImpact}));
}

TEST_F(AudioTest, BackgroundMusicFollowsBothSwitches) {
    // The music component gets no controller from the test directly, so this shared pointer is set
    // before its first frame.
    tessaro::GameController::AudioController = audio;
    audio->object()->AddComponent<tessaro::BackgroundMusic>();
    eng.RunFrames(2);
    EXPECT_TRUE(player()->isPlaying());
    // The sound switch alone silences the music, although the music switch is untouched. The 0.6 s
    // gives the fade time to finish; coming back takes one frame.
    record().IsSound = false;
    eng.Advance(0.6);
    EXPECT_FALSE(player()->isPlaying());
    record().IsSound = true;
    eng.RunFrames(1);
    EXPECT_TRUE(player()->isPlaying());
    // The pointer is static and would otherwise outlive this fixture's controller.
    tessaro::GameController::AudioController = nullptr;
}
