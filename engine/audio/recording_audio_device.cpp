/*
 * Simulates playback by bookkeeping: each request is appended to a history, given a channel entry
 * and written to the service log. Whether a one-shot still plays is worked out on demand from the
 * engine's unscaled time.
 */
#include "engine/audio/audio.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/service_log.h"

namespace engine {
namespace {

double Now() { return Engine::HasCurrent() ? Engine::Current().time().unscaledTime : 0.0; }

}  // namespace

int RecordingAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    if (!clip) return -1;
    double now = Now();
    played_.push_back({clip->path, volume, false, now});
    // A 1.5 second clip started at 2.0 counts as playing until 3.5; one of length 0 never does.
    channels_.push_back({volume, false, now + clip->length});
    ServiceLog::Record("audio", "play", {{"clip", clip->path}, {"volume", volume}, {"loop", false}});
    // The id is an index into channels_, whose entries are never removed, so ids are not reused.
    return int(channels_.size() - 1);
}

int RecordingAudioDevice::PlayLooping(const AudioClip& clip, float volume) {
    if (!clip) return -1;
    double now = Now();
    played_.push_back({clip->path, volume, true, now});
    // The end time is a filler, since IsPlaying does not look at it for loops.
    channels_.push_back({volume, true, 0});
    ServiceLog::Record("audio", "play", {{"clip", clip->path}, {"volume", volume}, {"loop", true}});
    return int(channels_.size() - 1);
}

void RecordingAudioDevice::SetVolume(int channel, float volume) {
    if (channel >= 0 && std::size_t(channel) < channels_.size()) channels_[channel].volume = volume;
}

void RecordingAudioDevice::Stop(int channel) {
    if (channel >= 0 && std::size_t(channel) < channels_.size()) channels_[channel].stopped = true;
}

bool RecordingAudioDevice::IsPlaying(int channel) const {
    if (channel < 0 || std::size_t(channel) >= channels_.size()) return false;
    const auto& c = channels_[channel];
    return !c.stopped && (c.looping || Now() < c.endsAt);
}

}  // namespace engine
