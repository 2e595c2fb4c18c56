/*
 * Sends effects and music through one AudioSource, created on first use, with clips loaded on
 * demand into a cache keyed by path. Music starts in PlayLoop and ends in StopBackgroundMusic
 * through a volume fade, and the two share _tween so that a new start can cancel a running fade.
 * Looped effects repeat for as long as their name stays in SoundEffectLoop.
 */
#include "game/services/audio_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "platform/haptics.h"

namespace tessaro {

AudioController::~AudioController() {
    if (GameController::AudioController == this) GameController::AudioController = nullptr;
}

namespace {
DataGame& Record() { return Preference::Instance().DataGame; }
}  // namespace

engine::AudioSource* AudioController::audioPlayer() {
    if (!_audioPlayer) {
        auto* source = object()->GetComponent<engine::AudioSource>();
        if (!source) source = object()->AddComponent<engine::AudioSource>();
        _audioPlayer = source;
    }
    return _audioPlayer.get();
}

// True means the clip is now in SoundClips, so callers may index the cache with the path straight
// afterwards.
bool AudioController::CheckClipExist(const std::string& path) {
    if (SoundClips.count(path)) return true;
    engine::AudioClip clip = engine::LoadAudioClip(path);
    if (!clip) return false;  // looked up again at the next call
    SoundClips[path] = clip;
    return true;
}

void AudioController::PlayOneShot(const std::string& path) {
    // The switch comes first: with sound off nothing is loaded.
    if (!Record().IsSound || !CheckClipExist(path)) return;
    audioPlayer()->PlayOneShot(SoundClips[path]);
}

void AudioController::PlayOneShot(const engine::AudioClip& clip) {
    if (!Record().IsSound || !clip) return;
    audioPlayer()->PlayOneShot(clip);
}

void AudioController::PlayRandom(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    // Relies on the upper bound being exclusive: three paths give an index from 0 to 2. An empty
    // list has no valid index, hence the return above.
    PlayOneShot(paths[engine::Random::Range(0, int(paths.size()))]);
}

void AudioController::PlayLoop(const std::string& path) {
    // A fade still running would go on lowering the volume of the new music. Killing it can leave
    // the volume part-way, say at 0.4, so it is put back to 1 below.
    if (_tween) {
        _tween->Kill(false);
        _tween.reset();
    }
    audioPlayer()->SetVolume(1);
    if (!Record().IsMusic || !CheckClipExist(path)) return;
    auto* player = audioPlayer();
    player->clip = SoundClips[path];
    player->loop = true;
    isPlaying = true;
    player->Play();
}

void AudioController::StopBackgroundMusic(const std::string& name) {
    if (_tween) _tween->Kill(false);
    // The fade counts a whole number from 100 down to 0, and a step of 40 sets the volume to 0.4.
    // The counter is shared because both lambdas use it after this method has returned.
    auto value = std::make_shared<int>(100);
    engine::Ref<AudioController> self(this);
    _tween = engine::tween::Int(this, [value] { return *value; },
                                [value, self](int v) {
                                    *value = v;
                                    if (self) self->audioPlayer()->SetVolume(v / 100.0f);
                                },
                                0, 0.5f)
                 ->SetEase(engine::Ease::Linear)
                 ->OnComplete([self, name] {
                     if (!self) return;
                     self->audioPlayer()->Stop();
                     self->StopLoopSoundEffect(name);
                     // One-shot effects play through the same source, so full volume has to return
                     // once the music has stopped.
                     self->audioPlayer()->SetVolume(1);
                 });
}

// Removes every entry with this name. A sound already playing runs to its end, and the routine
// stops at its next check of the list.
void AudioController::StopLoopSoundEffect(const std::string& name) {
    std::erase(SoundEffectLoop, name);
}

void AudioController::StopAllLoopSoundEffect() { SoundEffectLoop.clear(); }

void AudioController::PlayHaptic() {
    if (Record().IsVibrate && _haptics) _haptics->Haptic(platform::HapticType::LightImpact, false);
}

// Differs from PlayHaptic only in the type of impact.
void AudioController::PlayDeadVibrate() {
    if (Record().IsVibrate && _haptics) _haptics->Haptic(platform::HapticType::HeavyImpact, false);
}

// Plays one round, waits for the clip's length, then starts itself again. The name must be in
// SoundEffectLoop beforehand or the routine ends at once. It is taken by value because a reference
// could dangle while the routine is suspended.
engine::Routine AudioController::_PlayLoopSoundEffect(std::string name) {
    if (std::find(SoundEffectLoop.begin(), SoundEffectLoop.end(), name) == SoundEffectLoop.end()) co_return;
    auto it = SoundClips.find(name);
    if (it == SoundClips.end()) co_return;  // a starter loads the clip first
    engine::AudioClip clip = it->second;
    audioPlayer()->PlayOneShot(clip);
    co_await engine::Seconds{clip->length};
    StartCoroutine(_PlayLoopSoundEffect(name));
}

void AudioController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    auto clips = nlohmann::json::array();
    for (auto& [path, clip] : SoundClips) clips.push_back(path);
    out["SoundClips"] = clips;
    out["SoundEffectLoop"] = SoundEffectLoop;
    out["isPlaying"] = isPlaying;
}

}  // namespace tessaro
