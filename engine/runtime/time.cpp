#include "engine/runtime/time.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace engine {

void TimeState::Advance(double realDelta, double longest) {
    // Negative or not-a-number deltas (a clock going backwards) count as no time at all.
    const double real = realDelta > 0 ? std::min(realDelta, longest) : 0.0;
    const double scaled = real * std::max(0.0f, timeScale);
    unscaledDeltaTime = float(real);
    deltaTime = float(scaled);
    unscaledTime += real;
    time += scaled;
    ++frameCount;
}

namespace Time {
float deltaTime() { return Engine::Current().time().deltaTime; }
float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
double time() { return Engine::Current().time().time; }
double unscaledTime() { return Engine::Current().time().unscaledTime; }
double realtimeSinceStartup() { return Engine::Current().time().unscaledTime; }
float timeScale() { return Engine::Current().time().timeScale; }
// Applies from the next Advance; the deltaTime of the frame in progress is already computed.
void SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
std::int64_t frameCount() { return Engine::Current().time().frameCount; }
}  // namespace Time

}  // namespace engine
