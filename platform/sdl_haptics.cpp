/*
 * Records the requested strength, then plays it as a rumble on the attached game controllers that
 * can be opened; while SDL's controller subsystem is not running, the record is all that happens.
 */
#include "platform/sdl_haptics.h"

#include <SDL.h>

#include "engine/runtime/service_log.h"

namespace platform {

void SdlHaptics::Haptic(HapticType type, bool /*fallbackToVibration: a controller has only rumble*/) {
    const bool heavy = type == HapticType::HeavyImpact;
    engine::ServiceLog::Record("haptics", heavy ? "heavy" : "light");
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // An already open pad is found by its instance ID first, so repeated haptics do not raise
        // SDL's open count.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad) pad = SDL_GameControllerOpen(i);  // stays open for the rest of the run
        if (!pad) continue;
        if (heavy)
            SDL_GameControllerRumble(pad, 0xC000, 0xFFFF, 300);
        else
            SDL_GameControllerRumble(pad, 0x2000, 0x4000, 40);
    }
}

}  // namespace platform
