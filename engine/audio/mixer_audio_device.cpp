#include "engine/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/sound_devices.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The game's sounds are mono: a mono mixer keeps each effect at its file's size once decoded
// (the device turns it into what the speakers take). Where the device will not open mono, effects
// are decoded to the channels it opened.
bool OpenMixer() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) == 0; }

// Rounds to SDL_mixer's 0 to 128 scale: 0.5 becomes 64, and 1.5 is clamped to 128.
int MixVolume(float volume) { return std::clamp(int(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }

}  // namespace

void MixerAudioDevice::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void MixerAudioDevice::MusicDeleter::operator()(Mix_Music* m) const { Mix_FreeMusic(m); }

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    const bool probe = SoundDeviceMayExist();
    if (!probe || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenMixer()) {
        // The message is copied now because the calls below can replace SDL's current error.
        std::string firstError = probe ? SDL_GetError() : "none on this machine";
        // No sound card (a server, a container): the dummy driver keeps timing and channels real.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL reads the driver hint while audio initialises, so it has to be set before the second
        // attempt.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenMixer()) {
            Log::Warn("no sound: {}; the game runs silent", firstError);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Log::Warn("no sound device ({}); the game runs silent", firstError);
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns a pointer that chunks_ keeps owning, or null when the file could not be decoded.
Mix_Chunk* MixerAudioDevice::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip->file);
    if (it != chunks_.end()) return it->second.get();
    Mix_Chunk* chunk = Mix_LoadWAV(clip->file.c_str());
    if (!chunk) Log::Warn("cannot decode sound '{}': {}", clip->path, Mix_GetError());
    // A failed decode is cached too, so a broken file is reported once, not at every play.
    return chunks_.emplace(clip->file, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)).first->second.get();
}

int MixerAudioDevice::NewVoice() {
    int voice = nextVoice_++;
    if (nextVoice_ < 0) nextVoice_ = 0;
    return voice;
}

int MixerAudioDevice::Play(const AudioClip& clip, float volume, int loops) {
    if (!clip) return -1;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: drop this one
    Mix_Volume(channel, MixVolume(volume));
    const int voice = NewVoice();
    voiceOnChannel_[channel] = voice;
    return voice;
}

int MixerAudioDevice::PlayOneShot(const AudioClip& clip, float volume) { return Play(clip, volume, 0); }

int MixerAudioDevice::PlayLooping(const AudioClip& clip, float volume) {
    if (!clip) return -1;
    Mix_HaltMusic();
    music_.reset();
    musicVoice_ = -1;
    // Opened at every start, not kept: the file is read as it plays, and one that could not be
    // read (not there yet, in a browser that fetches it later) is tried again next time.
    music_.reset(Mix_LoadMUS(clip->file.c_str()));
    if (!music_) {
        if (unplayableMusic_.insert(clip->file).second) Log::Warn("cannot play music '{}': {}", clip->path, Mix_GetError());
        return -1;
    }
    unplayableMusic_.erase(clip->file);
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_.get(), -1) != 0) {
        Log::Warn("cannot play music '{}': {}", clip->path, Mix_GetError());
        music_.reset();
        return -1;
    }
    if (paused_) Mix_PauseMusic();  // the app is away: the music waits for it
    musicVoice_ = NewVoice();
    return musicVoice_;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    auto it = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
    return it == voiceOnChannel_.end() ? -1 : int(it - voiceOnChannel_.begin());
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    if (MusicVoice(voice)) Mix_VolumeMusic(MixVolume(volume));
    else if (int c = ChannelOf(voice); c >= 0 && Mix_Playing(c)) Mix_Volume(c, MixVolume(volume));
}

void MixerAudioDevice::Stop(int voice) {
    if (MusicVoice(voice)) {
        Mix_HaltMusic();
        music_.reset();
        musicVoice_ = -1;
    } else if (int c = ChannelOf(voice); c >= 0) {
        Mix_HaltChannel(c);
        voiceOnChannel_[c] = -1;
    }
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    if (MusicVoice(voice)) return Mix_PlayingMusic() != 0;
    int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudioDevice::PauseAll(bool paused) {
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool MixerAudioDevice::MusicPaused() const { return music_ && Mix_PausedMusic() != 0; }

}  // namespace engine
