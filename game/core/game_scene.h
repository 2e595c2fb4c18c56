#pragma once
// The three stages of the app.
#include <cstdint>

namespace tessaro {

enum class GAME_SCENE : std::int32_t { LOAD = 0, MAIN = 1, PLAY = 2 };

// The stage name the engine knows each value by.
constexpr const char* StageName(GAME_SCENE scene) {
    switch (scene) {
        case GAME_SCENE::LOAD: return "Load";
        case GAME_SCENE::MAIN: return "Main";
        case GAME_SCENE::PLAY: return "Play";
    }
    return "Load";
}

}  // namespace tessaro
