#pragma once
// A tween animates one value from the value it finds when it starts to a target over a duration.
// It is a function of normalised time (the Apply hook) with a lazy start (the Begin hook reads
// the start value when the tween first runs, that is, when its delay ends). The clock, delay,
// loops and callbacks are kept by the non-virtual Step; kinds of tween only fill in the hooks.
//
// A tween bound to a target (an object or component) ends silently once the target is
// destroyed; killing a target's tweens stops them where they are, without completion callbacks.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    TweenPtr SetDelay(float seconds);
    TweenPtr SetEase(Ease ease);
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    TweenPtr SetRealTime(bool realTime = true);                        // ignore the time scale
    TweenPtr SetTarget(const Object* target);
    TweenPtr OnStart(std::function<void()> f);
    TweenPtr OnUpdate(std::function<void()> f);
    TweenPtr OnComplete(std::function<void()> f);
    // Its callbacks only keep its own animation going (a glint that starts its next sweep): it
    // changes nothing but its target's look, so a hidden target's need not wake a loop at rest.
    TweenPtr SetCosmetic(bool cosmetic = true);

    // Stops the tween; with complete, it first jumps to its end and calls its completion callback.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsPlaying() const { return IsActive() && begun_; }
    bool realTime() const { return realTime_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    Ease ease() const { return ease_; }
    float elapsed() const { return float(elapsed_); }
    // Seconds of its clock before it begins to move (what is left of its delay); 0 once it has.
    double SecondsBeforeBegin() const { return delayElapsed_ < delay_ ? double(delay_) - delayElapsed_ : 0.0; }
    // Bound to key and the key still alive (a dead target's address may be reused).
    bool HasTarget(const void* key) const { return targetKey_ && targetKey_ == key && !TargetGone(); }
    // The live target it is bound to, or null.
    const Object* target() const { return TargetGone() ? nullptr : static_cast<const Object*>(targetKey_); }
    bool HasCallbacks() const { return onStart_ || onUpdate_ || onComplete_; }
    bool cosmetic() const { return cosmetic_; }
    // Duration of all loops (infinite loops: +inf).
    float FullDuration() const;

    bool HasBegun() const { return begun_; }
    // Held by a timeline, which drives it; the tween system leaves it alone.
    bool InSequence() const { return inSequence_; }

    // Driven by the tween system: advances by dt; true once finished (completed, killed or orphaned).
    // Non-virtual: it keeps the clock, the delay, the loops and the callbacks, and calls the hooks.
    bool Step(float dt);

protected:
    explicit Tween(float duration, Ease ease = Ease::Unset) : duration_(duration), ease_(ease) {}
    // The hooks: Begin reads the start value when the tween first runs; Apply sets the value at
    // an eased fraction of the way.
    virtual void Begin() {}
    virtual void Apply(float eased) = 0;

    // For timelines made of tweens (Sequence): how a tween joins one and is driven by it.
    struct Joined {
        float delay;    // the child's delay, which becomes part of its start on the timeline
        double length;  // the child's time on the timeline: all its loops
    };
    // Takes child over: the timeline drives it from now on; an endless child plays once.
    static Joined JoinTimeline(Tween& child);
    // Sets child's time since its start and applies it. The completion callback fires when the
    // time first reaches the end (again after a rewind).
    static void Seek(Tween& child, double time);
    void SetDuration(float seconds) { duration_ = seconds; }
    bool IsKilled() const { return killed_; }
    bool TargetGone() const { return targetLife_ && !targetLife_->alive; }
    // The loop (0-based) of the state being applied, and whether odd loops play backwards.
    std::int64_t currentLoop() const { return loop_; }
    bool yoyo() const { return loopType_ == LoopType::Yoyo; }

private:
    void SeekTo(double time);
    void EnsureBegun();
    bool ApplyElapsed();
    double FullTime() const;

    float duration_;
    Ease ease_;
    float delay_ = 0;
    // Clocks in double: a float sum of frame times drifts by whole frames over a long run.
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    std::int64_t loop_ = 0;  // the loop the last applied state lies in
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    bool begun_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool inSequence_ = false;
    bool cosmetic_ = false;
    std::shared_ptr<Liveness> targetLife_;
    const void* targetKey_ = nullptr;  // only ever set from a const Object* (SetTarget)
    std::function<void()> onStart_, onUpdate_, onComplete_;
};

}  // namespace engine
