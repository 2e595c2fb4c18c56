/*
 * Plays clips through SDL_mixer. Each play decodes its file on first use, takes a free channel and
 * records a new voice number for that channel. Later calls translate the voice back to a channel,
 * and do nothing once another sound has taken it over. The device owns the decoded chunks, so they
 * must outlive playback and go before the mixer closes.
 */
#include "engine/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/sound_devices.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool OpenMixer() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

// Rounds to SDL_mixer's 0 to 128 scale: 0.5 becomes 64, and 1.5 is clamped to 128.
int MixVolume(float volume) { return std::clamp(int(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }

}  // namespace

void MixerAudioDevice::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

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
    // Playback halts first so that no channel is still reading a chunk when it is freed.
    Mix_HaltChannel(-1);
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

int MixerAudioDevice::Play(const AudioClip& clip, float volume, int loops) {
    if (!clip) return -1;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: drop this one
    // A mixer channel keeps its volume from one sound to the next, so it is set at every play.
    Mix_Volume(channel, MixVolume(volume));
    int voice = nextVoice_++;
    if (nextVoice_ < 0) nextVoice_ = 0;
    // Overwriting the entry retires the earlier voice: if channel 3 held voice 7 and now gets 40,
    // ChannelOf(7) returns -1.
    voiceOnChannel_[channel] = voice;
    return voice;
}

int MixerAudioDevice::PlayOneShot(const AudioClip& clip, float volume) { return Play(clip, volume, 0); }
// SDL_mixer counts repeats after the first pass: 0 plays once, -1 repeats without end.
int MixerAudioDevice::PlayLooping(const AudioClip& clip, float volume) { return Play(clip, volume, -1); }

int MixerAudioDevice::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    auto it = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
    return it == voiceOnChannel_.end() ? -1 : int(it - voiceOnChannel_.begin());
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    // A finished voice stays in the table until its channel is reused, hence the extra check that
    // it is playing.
    if (int c = ChannelOf(voice); c >= 0 && Mix_Playing(c)) Mix_Volume(c, MixVolume(volume));
}

void MixerAudioDevice::Stop(int voice) {
    if (int c = ChannelOf(voice); c >= 0) {
        Mix_HaltChannel(c);
        // Clearing the entry makes a second Stop of the same voice a no-op.
        voiceOnChannel_[c] = -1;
    }
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudioDevice::PauseAll(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
