// Sound clips and devices: clip lengths from file headers, the recorder on the virtual clock,
// audio sources, and the SDL_mixer device on SDL's dummy driver (one-shots overlap).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <fstream>

#include "support/test_assets.h"
#include "engine/runtime/engine.h"
#include "engine/audio/audio.h"
#include "engine/audio/clip_length.h"
#include "engine/audio/mixer_audio_device.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"

namespace {

using namespace engine;

// A mono 16-bit PCM WAV of the given length.
void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    // Each sample is one 16-bit value, so the data is twice the sample count in bytes. The count
    // is truncated: 0.25 s at 22050 gives 5512 samples and 11024 bytes, a length of about 0.24998
    // s, which is why the length checks allow 1e-3.
    std::uint32_t samples = std::uint32_t(seconds * rate), data = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // The integers go out in the host's byte order, and RIFF fields are little-endian, so the
    // header is valid only when written on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of
    // the data chunk's header, then the samples.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Two fields that happen to hold the same value: format 1 is uncompressed PCM, and the next 1
    // is the channel count.
    u16(1);
    u16(1);
    u32(std::uint32_t(rate));
    // Bytes per second, then bytes per frame and bits per sample. All three follow from mono
    // 16-bit and must change together with it.
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    // A ramp from 0 to 9800 that repeats every 50 samples, so the clip holds a tone and not
    // silence.
    for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t((i % 50) * 200));
}

TEST(ClipLength, ReadsWavAndOggHeadersAndRefusesGarbage) {
    backend_test::TestAssets assets;
    std::filesystem::create_directories(assets.root() / "Audios");
    WriteWav(assets.root() / "Audios" / "half.wav", 0.5);
    EXPECT_NEAR(ReadClipLength(assets.root() / "Audios" / "half.wav"), 0.5, 1e-3);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the next line reads them.
    std::ofstream(assets.root() / "Audios" / "junk.ogg") << "OggS but nothing else of a vorbis stream";
    EXPECT_EQ(ReadClipLength(assets.root() / "Audios" / "junk.ogg"), 0);
    EXPECT_EQ(ReadClipLength(assets.root() / "Audios" / "missing.wav"), 0);

    // Every shipped sound has a sensible length.
    std::filesystem::path shipped = std::filesystem::path(TESSARO_TEST_ASSETS) / "Audios";
    // The skip leaves the test here, after the checks on the generated files have already run.
    if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "no shipped sounds";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
        if (!entry.is_regular_file() || (entry.path().extension() != ".wav" && entry.path().extension() != ".ogg"))
            continue;
        ++files;
        float length = ReadClipLength(entry.path());
        // The lower bound also catches a header that could not be read, since that gives a length
        // of 0.
        EXPECT_GT(length, 0.01f) << entry.path();
        EXPECT_LT(length, 600.0f) << entry.path();
    }
    // Without this, a folder with no sounds in it would pass with nothing checked.
    EXPECT_GT(files, 0);
}

// Every test gets a fresh fixture, so the recorder's list and voice ids start over each time. The
// device is set for the whole process: SetUp installs the recorder, and TearDown takes it out
// before the members are destroyed.
class AudioTest : public ::testing::Test {
protected:
    backend_test::TestAssets assets;
    Engine engine;
    std::shared_ptr<RecordingAudioDevice> recorder = std::make_shared<RecordingAudioDevice>();
    void SetUp() override {
        std::filesystem::create_directories(assets.root() / "Audios");
        WriteWav(assets.root() / "Audios" / "tap.wav", 0.25);
        SetAudioDevice(recorder);
    }
    void TearDown() override { SetAudioDevice(nullptr); }
};

TEST_F(AudioTest, ClipsLoadByPathAndAreCached) {
    AudioClip clip = LoadAudioClip("Audios/tap");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->path, "Audios/tap");
    EXPECT_NEAR(clip->length, 0.25f, 1e-3);
    EXPECT_EQ(LoadAudioClip("Audios/tap"), clip);
    EXPECT_FALSE(LoadAudioClip("Audios/none"));
    EXPECT_FALSE(LoadAudioClip("../outside"));
}

TEST_F(AudioTest, TheRecorderPlaysForTheClipsLengthOnTheVirtualClock) {
    AudioClip clip = LoadAudioClip("Audios/tap");
    int a = recorder->PlayOneShot(clip, 1);
    int b = recorder->PlayOneShot(clip, 0.5f);
    int loop = recorder->PlayLooping(clip, 0.3f);
    EXPECT_NE(a, b);
    EXPECT_TRUE(recorder->IsPlaying(a));
    EXPECT_TRUE(recorder->IsPlaying(b));
    recorder->Stop(b);
    EXPECT_FALSE(recorder->IsPlaying(b));
    EXPECT_TRUE(recorder->IsPlaying(a));
    // Moves the virtual clock past the clip's 0.25 s without any real waiting: the one-shot ends,
    // the loop goes on.
    engine.Advance(0.3);
    EXPECT_FALSE(recorder->IsPlaying(a));
    EXPECT_TRUE(recorder->IsPlaying(loop));
    recorder->Stop(loop);
    EXPECT_FALSE(recorder->IsPlaying(loop));
    // The list keeps every start in order, including voices that were stopped since, so index 1 is
    // still the half-volume one-shot.
    ASSERT_EQ(recorder->played().size(), 3u);
    EXPECT_EQ(recorder->played()[1].volume, 0.5f);
    EXPECT_TRUE(recorder->played()[2].looping);
    // A null clip starts nothing and gives -1, and asking about that id, or one never handed out,
    // simply answers false.
    EXPECT_EQ(recorder->PlayOneShot(nullptr, 1), -1);
    EXPECT_FALSE(recorder->IsPlaying(-1));
    EXPECT_FALSE(recorder->IsPlaying(99));
}

TEST_F(AudioTest, AnAudioSourcePlaysStopsAndMutes) {
    auto* o = SceneObject::Create("Music");
    auto* source = o->AddComponent<AudioSource>();
    source->clip = LoadAudioClip("Audios/tap");
    source->loop = true;
    source->volume = 0.4f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Play();  // again: the first voice stops, one plays
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(recorder->played().size(), 2u);
    // Id 0 is the first voice this recorder handed out, the one the second Play replaced.
    EXPECT_FALSE(recorder->IsPlaying(0));
    EXPECT_EQ(recorder->played()[1].volume, 0.4f);

    o->SetActive(false);  // disabling stops the loop
    EXPECT_FALSE(source->isPlaying());
    o->SetActive(true);
    source->mute = true;
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_FALSE(source->isPlaying());
    // Still two: neither switching the object back on nor the two muted calls reached the device.
    EXPECT_EQ(recorder->played().size(), 2u);
    source->mute = false;
    source->PlayOneShot(source->clip, 0.5f);  // scaled by the source's volume
    ASSERT_EQ(recorder->played().size(), 3u);
    // 0.4 from the source times 0.5 from the call. The product is rounded, hence the float
    // comparison.
    EXPECT_FLOAT_EQ(recorder->played()[2].volume, 0.2f);
}

TEST_F(AudioTest, TheMixerOverlapsOneShotsAndNeverStopsAStrangersSound) {
    auto mixer = MixerAudioDevice::Open();  // the dummy driver in tests
    if (!mixer) GTEST_SKIP() << "no audio driver at all";
    // The mixer runs in real time and ignores the engine's clock, so this clip is made short
    // enough to wait out.
    WriteWav(assets.root() / "Audios" / "blip.wav", 0.02);
    AudioClip tap = LoadAudioClip("Audios/tap"), blip = LoadAudioClip("Audios/blip");
    int a = mixer->PlayOneShot(tap, 1);
    int b = mixer->PlayOneShot(tap, 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));

    // A finished voice's id stays dead even when its channel plays someone else's sound.
    int shortVoice = mixer->PlayOneShot(blip, 1);
    ASSERT_GE(shortVoice, 0);
    // Waits up to a second, 100 steps of 10 ms, and leaves as soon as the voice ends. The
    // assertion after it tells an ended voice from a timeout.
    for (int i = 0; i < 100 && mixer->IsPlaying(shortVoice); ++i) SDL_Delay(10);
    ASSERT_FALSE(mixer->IsPlaying(shortVoice));
    int next = mixer->PlayLooping(tap, 0.5f);
    mixer->Stop(shortVoice);
    EXPECT_TRUE(mixer->IsPlaying(next));
    mixer->Stop(next);
    EXPECT_FALSE(mixer->IsPlaying(next));
    EXPECT_EQ(mixer->PlayOneShot(LoadAudioClip("Audios/none"), 1), -1);
}

// The game's own mixer (mono, as it opens) decodes and plays every shipped effect, WAV or OGG.
TEST_F(AudioTest, TheMixerPlaysEveryShippedEffect) {
    const auto shipped = std::filesystem::path(TESSARO_TEST_ASSETS) / "Audios" / "Effect";
    if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "no shipped sounds";
    auto mixer = MixerAudioDevice::Open();
    if (!mixer) GTEST_SKIP() << "no audio driver at all";
    // Clips are looked up under the test's own asset root, so the shipped effects have to be
    // copied there before they can be loaded.
    std::filesystem::copy(shipped, assets.root() / "Audios" / "Effect");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        // Clip paths carry no extension: tap.wav is loaded as "Audios/tap".
        const std::string path = "Audios/Effect/" + entry.path().stem().string();
        int voice = mixer->PlayOneShot(LoadAudioClip(path), 1);
        ASSERT_GE(voice, 0) << entry.path();
        EXPECT_TRUE(mixer->IsPlaying(voice)) << entry.path();
        // Stopping each voice keeps them from piling up, however many effects there are.
        mixer->Stop(voice);
    }
}

TEST_F(AudioTest, TheMixerStreamsOneLoopAtATimeAndHoldsItWhileTheAppIsAway) {
    auto mixer = MixerAudioDevice::Open();
    if (!mixer) GTEST_SKIP() << "no audio driver at all";
    WriteWav(assets.root() / "Audios" / "calm.wav", 0.5);
    AudioClip tap = LoadAudioClip("Audios/tap"), calm = LoadAudioClip("Audios/calm");
    const int first = mixer->PlayLooping(tap, 0.5f);
    ASSERT_GE(first, 0);
    const int effect = mixer->PlayOneShot(tap, 1);  // effects play beside the music
    EXPECT_TRUE(mixer->IsPlaying(first));
    const int second = mixer->PlayLooping(calm, 1);  // a new loop replaces the last
    EXPECT_NE(second, first);
    EXPECT_FALSE(mixer->IsPlaying(first));
    EXPECT_TRUE(mixer->IsPlaying(second));
    EXPECT_TRUE(mixer->IsPlaying(effect));
    mixer->Stop(first);  // a replaced loop's id stops nothing
    EXPECT_TRUE(mixer->IsPlaying(second));

    // The pause belongs to the device, not to one loop: it outlasts stopping the current music and
    // holds whatever loop starts next, until PauseAll(false) releases it.
    mixer->PauseAll(true);
    EXPECT_TRUE(mixer->MusicPaused());
    mixer->Stop(second);
    const int whileAway = mixer->PlayLooping(calm, 1);  // started while the app is away: it waits
    EXPECT_TRUE(mixer->MusicPaused());
    mixer->PauseAll(false);
    EXPECT_FALSE(mixer->MusicPaused());
    EXPECT_TRUE(mixer->IsPlaying(whileAway));
    mixer->Stop(whileAway);
    EXPECT_FALSE(mixer->IsPlaying(whileAway));
}

TEST_F(AudioTest, MusicThatCannotBeReadYetPlaysOnceItsFileArrives) {
    auto mixer = MixerAudioDevice::Open();
    if (!mixer) GTEST_SKIP() << "no audio driver at all";
    const auto file = assets.root() / "Audios" / "late.wav";
    WriteWav(file, 0.5);
    // The clip has to be loaded while the file is whole. The handle then stays in use while the
    // file under it is cut short and written again.
    AudioClip late = LoadAudioClip("Audios/late");
    ASSERT_TRUE(late);
    // Ten bytes end inside the 12-byte RIFF/WAVE opening, so there is no format or sample data to
    // decode.
    std::filesystem::resize_file(file, 10);  // still arriving
    EXPECT_EQ(mixer->PlayLooping(late, 1), -1);
    WriteWav(file, 0.5);
    // The same handle now plays: the earlier -1 is not remembered against the clip, so a caller
    // can simply try again.
    const int voice = mixer->PlayLooping(late, 1);
    EXPECT_GE(voice, 0);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->Stop(voice);
}

}  // namespace
