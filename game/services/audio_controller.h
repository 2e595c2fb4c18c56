#pragma once
// Plays every sound of the game and triggers the device's haptic feedback, as the player's
// switches (IsSound, IsMusic, IsVibrate) allow; the switches are read at every call.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "engine/scene/component.h"

namespace platform {
class Haptics;
}

namespace tessaro {

class AudioController : public engine::Component {
public:
    // Empties the root controller's slot if it holds this one.
    ~AudioController() override;

    // Cache of loaded clips by resource path; entries are never removed.
    std::unordered_map<std::string, engine::AudioClip> SoundClips;
    // Names of the looped sound effects that keep repeating.
    std::vector<std::string> SoundEffectLoop;

    bool CheckClipExist(const std::string& path);
    void PlayOneShot(const std::string& path);
    void PlayOneShot(const engine::AudioClip& clip);
    void PlayRandom(const std::vector<std::string>& paths);
    void PlayLoop(const std::string& path);
    void StopBackgroundMusic(const std::string& name);
    void StopLoopSoundEffect(const std::string& name);
    void StopAllLoopSoundEffect();
    void PlayHaptic();
    void PlayDeadVibrate();
    engine::Routine _PlayLoopSoundEffect(std::string name);

    // The device's haptics (a game controller's rumble on a desktop); none: no haptics.
    void SetHaptics(std::shared_ptr<platform::Haptics> haptics) { _haptics = std::move(haptics); }

    void Describe(nlohmann::json& out) const override;

private:
    engine::AudioSource* audioPlayer();

    engine::Ref<engine::AudioSource> _audioPlayer;
    bool isPlaying = false;
    engine::TweenPtr _tween;
    std::shared_ptr<platform::Haptics> _haptics;
};

}  // namespace tessaro
