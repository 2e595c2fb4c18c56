#include "engine/audio/alsa_errors.h"

#include <dlfcn.h>

namespace engine {
namespace {

// ALSA's snd_lib_error_handler_t.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void KeepAlsaErrorsOffTheTerminal() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // The library SDL loads for itself: looked up by name so the game needs no ALSA to build.
    // The handle stays open, and the handler with it, for as long as the program runs.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
#endif
}

}  // namespace engine
