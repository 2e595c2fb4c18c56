/*
 * Turns resource paths into shared clip descriptions and plays them through one process-wide
 * device. A source hands its clip to whichever device is current and keeps the returned channel
 * id, which its later stops, volume changes and playing checks go by. No samples are decoded here;
 * only the clip's length is read.
 */
#include "engine/audio/audio.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/clip_length.h"
#include "engine/resources/later_files.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

std::shared_ptr<AudioDevice>& DeviceSlot() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<RecordingAudioDevice>();
    return device;
}

}  // namespace

AudioClip LoadAudioClip(const std::string& path) {
    // Clips are cached by path, as the game asks for the same effects over and over.
    static std::map<std::string, AudioClip> cache;
    // The root is part of the key, so the same path under another root gets its own entry.
    std::string key = Resources::Root().string() + '\n' + path;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto file = Resources::FindSound(path);
    if (!file) return nullptr;
    // Not played until it is here (and not remembered as missing): asked for first instead.
    if (LaterFiles::Pending(file->string())) {
        LaterFiles::Want(file->string());
        return nullptr;
    }
    auto data = std::make_shared<AudioClipData>();
    data->path = path;
    data->file = file->string();
    data->length = ReadClipLength(*file);
    AudioClip clip = std::move(data);
    cache[key] = clip;
    return clip;
}

AudioDevice& CurrentAudioDevice() { return *DeviceSlot(); }

void SetAudioDevice(std::shared_ptr<AudioDevice> device) {
    // Null puts a fresh recorder back, so the slot is never empty and CurrentAudioDevice can
    // dereference it.
    DeviceSlot() = device ? std::move(device) : std::make_shared<RecordingAudioDevice>();
}

// --- AudioSource ---

void AudioSource::Play() {
    // Comes before the mute check: playing a muted or clipless source still ends its previous
    // sound.
    Stop();
    if (!clip || mute) return;
    auto& device = CurrentAudioDevice();
    channel_ = loop ? device.PlayLooping(clip, volume) : device.PlayOneShot(clip, volume);
}

void AudioSource::Stop() {
    if (channel_ >= 0) CurrentAudioDevice().Stop(channel_);
    channel_ = -1;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    if (!c || mute) return;
    // The channel id is dropped, so Stop, SetVolume and isPlaying don't cover one-shots. Volume
    // 0.5 with scale 0.5 plays at 0.25.
    CurrentAudioDevice().PlayOneShot(c, volume * volumeScale);
}

bool AudioSource::isPlaying() const { return channel_ >= 0 && CurrentAudioDevice().IsPlaying(channel_); }

void AudioSource::SetVolume(float v) {
    volume = v;
    if (channel_ >= 0) CurrentAudioDevice().SetVolume(channel_, v);
}

void AudioSource::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["clip"] = clip ? nlohmann::json(clip->path) : nlohmann::json(nullptr);
    out["volume"] = volume;
    out["loop"] = loop;
    out["mute"] = mute;
    out["isPlaying"] = isPlaying();
}

}  // namespace engine
