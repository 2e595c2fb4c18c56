#pragma once
// The playing time of a sound file, read from its headers without decoding the samples.
#include <filesystem>

namespace engine {

// Seconds of audio in a WAV or Ogg Vorbis file; 0 when the file cannot be read or understood.
float ReadClipLength(const std::filesystem::path& file);

}  // namespace engine
