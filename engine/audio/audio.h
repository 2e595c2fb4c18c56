#pragma once
// Audio: clips loaded by resource path, and an audio source component that plays them. The
// backend's AudioDevice does the real playing (SDL_mixer, or a recorder when headless).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct AudioClipData {
    std::string path;  // resource path without extension
    std::string file;  // on disk
    float length = 0;  // seconds
};
using AudioClip = std::shared_ptr<const AudioClipData>;

// Loads a clip's description (the device decodes and caches the samples); null when missing.
AudioClip LoadAudioClip(const std::string& path);

// What actually makes sound. Channels are the device's; one-shots overlap.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Returns a channel id (>= 0) or -1 when it could not play.
    virtual int PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual int PlayLooping(const AudioClip& clip, float volume) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void PauseAll(bool paused) = 0;
};

// A device that plays nothing and records what would have played (headless runs, tests).
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Played {
        std::string path;
        float volume;
        bool looping;
        double time;  // unscaled time of the request
    };
    int PlayOneShot(const AudioClip& clip, float volume) override;
    int PlayLooping(const AudioClip& clip, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void PauseAll(bool) override {}
    const std::vector<Played>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    struct Channel {
        float volume;
        bool looping;
        double endsAt;
        bool stopped = false;
    };
    std::vector<Played> played_;
    std::vector<Channel> channels_;
};

// The device the engine plays through (a recorder until a backend installs another).
AudioDevice& CurrentAudioDevice();
void SetAudioDevice(std::shared_ptr<AudioDevice> device);

class AudioSource final : public Component {
public:
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& c, float volumeScale = 1);
    bool isPlaying() const;
    void SetVolume(float v);

    void Describe(nlohmann::json& out) const override;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    int channel_ = -1;
};

}  // namespace engine
