#pragma once
// Whether a sound device could be found at all, told cheaply: probing SDL's audio drivers one by
// one when there is none (a server, a container, CI) costs about a tenth of a second at start.
namespace engine {

// False only where it is certain nothing would be found: Linux with no sound server socket and
// no ALSA device, and no driver named by SDL_AUDIODRIVER.
bool SoundDeviceMayExist();

}  // namespace engine
