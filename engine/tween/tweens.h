#pragma once
// The tween system of an engine: the tweens that run, in creation order, advanced once a frame.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/tween/tween_base.h"

namespace engine {

class Tweens {
public:
    void Add(TweenPtr t);
    void Update(float dt, float unscaledDt);
    int KillTarget(const void* key, bool complete = false);
    bool IsTweening(const void* key) const;
    void KillAll();
    std::size_t count() const;
    // Real seconds until a tween moves anything, for a loop that sleeps while nothing moves: 0
    // while one is under way, the shortest delay left otherwise (game-time delays at the time
    // scale; never while it is 0); none without tweens. A tween whose target is inactive, without
    // callbacks or with cosmetic ones only, moves nothing seen and does not count.
    std::optional<double> SecondsUntilMoving(float timeScale) const;

private:
    std::vector<TweenPtr> active_;
    bool updating_ = false;
};

}  // namespace engine
