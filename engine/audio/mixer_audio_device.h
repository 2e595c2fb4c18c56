#pragma once
// The SDL_mixer audio device: one-shots overlap on free channels, loops repeat until stopped.
// Channel ids given out are voices, not mixer channels: a finished voice's id never reaches the
// sound that reuses its channel.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens the sound device (the dummy driver when no real one opens); null, after one log line,
    // when there is no sound at all.
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int PlayOneShot(const AudioClip& clip, float volume) override;
    int PlayLooping(const AudioClip& clip, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void PauseAll(bool paused) override;

    static constexpr int kChannels = 32;

private:
    MixerAudioDevice() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);
    int Play(const AudioClip& clip, float volume, int loops);
    int ChannelOf(int voice) const;

    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::vector<int> voiceOnChannel_ = std::vector<int>(kChannels, -1);
    int nextVoice_ = 0;
};

}  // namespace engine
