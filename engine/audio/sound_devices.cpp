/*
 * Looks for signs of audio in turn, from environment variables to server sockets to ALSA device
 * nodes, and stops at the first one found.
 */
#include "engine/audio/sound_devices.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine {

bool SoundDeviceMayExist() {
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    // With an error code the checks do not throw; a missing /dev/snd just gives an empty loop.
    std::error_code ec;
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    if (std::getenv("PULSE_SERVER") || std::getenv("PIPEWIRE_REMOTE") || std::getenv("JACK_DEFAULT_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const fs::path dir(runtime);
        if (fs::exists(dir / "pulse" / "native", ec) || fs::exists(dir / "pipewire-0", ec)) return true;
    }
    if (fs::exists("/run/pulse/native", ec)) return true;  // a system-wide server
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        // Only PCM nodes count, because the folder can hold others, such as a timer, with no card
        // present.
        if (name.rfind("pcm", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace engine
