#pragma once
// Game time (scaled) and real time (unscaled), advanced once per frame by the engine.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;               // scaled seconds since start
    double unscaledTime = 0;       // real seconds since start
    float deltaTime = 0;           // this frame, scaled
    float unscaledDeltaTime = 0;   // this frame, real
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stall never jumps the game further than this
    std::int64_t frameCount = 0;

    void Advance(double realDelta) { Advance(realDelta, maximumDeltaTime); }
    // A frame that may step further than a stall's cap, up to `longest` seconds.
    void Advance(double realDelta, double longest);
};

// Read access for game code, as the engine's static time API.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
double time();
double unscaledTime();
double realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
std::int64_t frameCount();
}  // namespace Time

}  // namespace engine
