// The tessaro program. For now it runs the engine loop headless for a given time.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/engine.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    double seconds = 1.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: tessaro [--seconds S]\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::stod(argv[++i]);
    }
    engine::Engine eng;
    int frames = eng.Advance(seconds);
    engine::Log::Warn("ran {} frames", frames);
    return 0;
}
