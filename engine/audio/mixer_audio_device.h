#pragma once
// The SDL_mixer audio device: one-shots overlap on free channels, decoded once and kept; a loop is
// music, streamed from its file on the mixer's music channel (one at a time: a new loop replaces
// the last), never decoded whole. Ids given out are voices, not mixer channels: a finished
// voice's id never reaches the sound that reuses its channel.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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
    // Whether the music playing is held by a pause of the app.
    bool MusicPaused() const;

    static constexpr int kChannels = 32;

private:
    MixerAudioDevice() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);
    int Play(const AudioClip& clip, float volume, int loops);
    int ChannelOf(int voice) const;

    int NewVoice();
    bool MusicVoice(int voice) const { return voice >= 0 && voice == musicVoice_; }

    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const;
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::vector<int> voiceOnChannel_ = std::vector<int>(kChannels, -1);
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    int musicVoice_ = -1;
    std::set<std::string> unplayableMusic_;  // reported once; tried again, as the file may arrive later
    bool paused_ = false;
    int nextVoice_ = 0;
};

}  // namespace engine
