/*
 * Turns a tween's clock into an eased fraction for the Apply hook and fires the callbacks around
 * it. Step adds frame time, using up the delay first, while SeekTo sets the time outright for a
 * timeline. Both begin the tween lazily through EnsureBegun, then leave the choice of loop and the
 * completion to ApplyElapsed. A start callback may kill the tween, so both look at its state again
 * before applying anything.
 */
#include "engine/tween/tween_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

TweenPtr Tween::SetDelay(float seconds) { delay_ = std::max(0.0f, seconds); return shared_from_this(); }
TweenPtr Tween::SetEase(Ease ease) { ease_ = ease; return shared_from_this(); }
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetRealTime(bool realTime) { realTime_ = realTime; return shared_from_this(); }
TweenPtr Tween::SetTarget(const Object* target) {
    targetKey_ = target;
    // Shared, so it can still be asked whether the target lives after the target itself is gone.
    targetLife_ = target ? target->liveness() : nullptr;
    return shared_from_this();
}
TweenPtr Tween::OnStart(std::function<void()> f) { onStart_ = std::move(f); return shared_from_this(); }
TweenPtr Tween::OnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return shared_from_this(); }
TweenPtr Tween::OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return shared_from_this(); }
TweenPtr Tween::SetCosmetic(bool cosmetic) { cosmetic_ = cosmetic; return shared_from_this(); }

namespace {
// Frame times are floats: a tween is done when its clock is this close to the end.
constexpr double kEndSlack = 1e-6;
}  // namespace

float Tween::FullDuration() const { return float(FullTime()); }

double Tween::FullTime() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return double(duration_) * loops_;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && !TargetGone()) {
        EnsureBegun();
        // An endless tween has no last moment to jump to: it takes the value at the end of a
        // forward pass, and no completion callback runs.
        if (loops_ < 0) {
            Apply(Evaluate(ease_, 1));
        } else {
            elapsed_ = FullTime();
            ApplyElapsed();  // completes and calls back
        }
    }
    killed_ = true;
}

void Tween::EnsureBegun() {
    if (begun_) return;
    // Set before the hook and the callback, so a Kill(true) from inside them does not begin the
    // tween twice.
    begun_ = true;
    Begin();
    if (onStart_) onStart_();
}

bool Tween::Step(float dt) {
    if (!IsActive()) return true;
    if (TargetGone()) {
        killed_ = true;
        return true;
    }
    double step = dt;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += step;
        if (delayElapsed_ < delay_ - kEndSlack) return false;
        // The time beyond the delay counts as motion: delay 0.5, clock at 0.4, dt 0.25 leaves a
        // step of 0.15. The slack can end the delay a hair early, hence the floor at 0.
        step = std::max(0.0, delayElapsed_ - delay_);
        delayElapsed_ = delay_;
    }
    EnsureBegun();
    if (!IsActive()) return true;
    elapsed_ += step;
    return ApplyElapsed();
}

void Tween::SeekTo(double time) {
    if (killed_) return;
    if (TargetGone()) {
        killed_ = true;
        return;
    }
    time = std::max(0.0, time);
    // Only once begun: a first seek to 0 must still read the start value and apply it.
    if (begun_ && time == elapsed_) return;  // nothing moves
    EnsureBegun();
    if (killed_) return;
    elapsed_ = time;
    // Rewound before the end, so completion can fire again.
    if (elapsed_ < FullTime() - kEndSlack) completed_ = false;
    ApplyElapsed();
}

Tween::Joined Tween::JoinTimeline(Tween& child) {
    child.inSequence_ = true;
    const float delay = child.delay_;
    child.delay_ = 0;
    child.delayElapsed_ = 0;
    if (child.loops_ < 0) child.loops_ = 1;  // an endless child cannot end a sequence
    return {delay, child.FullTime()};
}

void Tween::Seek(Tween& child, double time) { child.SeekTo(time); }

bool Tween::ApplyElapsed() {
    bool done;
    double t;
    std::int64_t loop;
    const std::int64_t lastLoop = std::max(1, loops_) - 1;
    // Kept apart to avoid dividing by zero; it finishes at once, even with endless loops.
    if (duration_ <= 0) {
        done = true;
        loop = lastLoop;
        t = (yoyo() && loop % 2 == 1) ? 0 : 1;
    } else {
        done = loops_ >= 0 && elapsed_ >= FullTime() - kEndSlack;
        if (done) {
            loop = lastLoop;
            // An even number of yoyo loops ends back at the start value.
            t = (yoyo() && loop % 2 == 1) ? 0 : 1;
        } else {
            loop = std::int64_t(std::floor(elapsed_ / duration_));
            double local = std::clamp((elapsed_ - double(loop) * duration_) / duration_, 0.0, 1.0);
            // Yoyo with duration 2 at 3.5 s: loop 1, local 0.75, so t is 0.25.
            t = (yoyo() && loop % 2 == 1) ? 1 - local : local;
        }
    }
    loop_ = loop;
    Apply(Evaluate(ease_, float(t)));
    if (onUpdate_) onUpdate_();
    // Seeking past the end repeatedly completes once, and a kill from the update callback
    // suppresses completion.
    if (done && !completed_ && !killed_) {
        completed_ = true;
        if (onComplete_) onComplete_();
    }
    return done;
}

}  // namespace engine
