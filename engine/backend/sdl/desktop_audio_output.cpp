// The desktop's sound device is SDL's own.
#include "engine/backend/sdl/audio_output.h"

namespace engine {

void PrepareAudioOutput() {}

}  // namespace engine
