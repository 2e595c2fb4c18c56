#pragma once
// Tweens: a tween animates one value from the value it finds when it starts to a target over a
// duration. A tween is a function of normalised time (Apply) with a lazy start (Begin reads the
// start value when the tween first runs, that is, when its delay ends). Sequences are tweens
// made of tweens. Tweens update in creation order, so of two tweens driving one value the one
// created later prevails while it runs.
//
// A tween bound to a target (an object or component) ends silently once the target is
// destroyed; killing a target's tweens stops them where they are, without completion callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {

class SceneObject;
class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

enum class LoopType { Restart, Yoyo };
// Fast: each angle turns the shortest way. FastBeyond360: turns through the whole difference.
enum class RotateMode { Fast, FastBeyond360 };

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
    // Duration of all loops (infinite loops: +inf).
    float FullDuration() const;

    // Driven by the tween system: advances by dt; true once finished (completed, killed or orphaned).
    bool Step(float dt);
    // Driven by a sequence: sets the time since the start (after the delay) and applies it. The
    // completion callback fires when the time first reaches the end (again after a rewind).
    void SeekTo(double time);

protected:
    explicit Tween(float duration) : duration_(duration) {}
    virtual void Begin() {}
    virtual void Apply(float eased) = 0;
    bool TargetGone() const { return targetLife_ && !targetLife_->alive; }
    // The loop (0-based) of the state being applied, and whether odd loops play backwards.
    std::int64_t currentLoop() const { return loop_; }
    bool yoyo() const { return loopType_ == LoopType::Yoyo; }

private:
    friend class Sequence;
    friend class Tweens;
    void EnsureBegun();
    bool ApplyElapsed();
    double FullTime() const;

    float duration_;
    float delay_ = 0;
    // Clocks in double: a float sum of frame times drifts by whole frames over a long run.
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    std::int64_t loop_ = 0;  // the loop the last applied state lies in
    Ease ease_ = Ease::Unset;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    bool begun_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool inSequence_ = false;
    std::shared_ptr<Liveness> targetLife_;
    const void* targetKey_ = nullptr;
    std::function<void()> onStart_, onUpdate_, onComplete_;
};

// A timeline of tweens and callbacks. The play head sweeps from where it was to where it is
// now: a tween is applied when the sweep touches its span (so a finished one is left alone and
// one not yet reached has not read its start value), a callback fires each time the play head
// crosses it (forwards, and backwards in a yoyo loop). A restart loop rewinds every tween.
class Sequence final : public Tween {
public:
    Sequence();
    SequencePtr Append(TweenPtr t);
    SequencePtr Join(TweenPtr t);  // starts with the last appended item
    SequencePtr Insert(float at, TweenPtr t);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> f);
    SequencePtr InsertCallback(float at, std::function<void()> f);
    // Stops nested tweens bound to key where they are; returns how many.
    int KillNested(const void* key);

protected:
    void Apply(float eased) override;

private:
    struct Item {
        double start;
        double length;  // of a tween: all its loops
        TweenPtr tween;
        std::function<void()> callback;
    };
    static constexpr double kBeforeStart = -1;
    void Place(float start, TweenPtr t);
    void Sweep(double from, double to);
    void Rewind();
    std::vector<Item> items_;
    float lastStart_ = 0;
    bool entered_ = false;
    std::int64_t headLoop_ = 0;
    double head_ = kBeforeStart;
};

// The tween system of an engine; advanced once per frame.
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
    // scale; never while it is 0); none without tweens.
    std::optional<double> SecondsUntilMoving(float timeScale) const;

private:
    std::vector<TweenPtr> active_;
    bool updating_ = false;
};

namespace tween {

TweenPtr Move(SceneObject* o, Vector3 to, float duration);
TweenPtr MoveX(SceneObject* o, float to, float duration);
TweenPtr MoveY(SceneObject* o, float to, float duration);
TweenPtr LocalMove(SceneObject* o, Vector3 to, float duration);
TweenPtr LocalMoveX(SceneObject* o, float to, float duration);
TweenPtr LocalMoveY(SceneObject* o, float to, float duration);
TweenPtr LocalMoveZ(SceneObject* o, float to, float duration);
TweenPtr Rotate(SceneObject* o, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr LocalRotate(SceneObject* o, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr Scale(SceneObject* o, Vector3 to, float duration);
TweenPtr Scale(SceneObject* o, float to, float duration);
// Any float, vector or whole number through a read and a write callback; bound to target.
TweenPtr Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
               float duration);
TweenPtr Vector(const Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                float duration);
TweenPtr Int(const Object* target, std::function<int()> get, std::function<void(int)> set, int to, float duration);
// Calls f after a delay (a tween of nothing).
TweenPtr DelayedCall(float delay, std::function<void()> f, bool realTime = false);
// The same bound to target: Kill(target) cancels it, and it never fires once target is gone.
TweenPtr DelayedCall(const Object* target, float delay, std::function<void()> f, bool realTime = false);
SequencePtr NewSequence();

int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);

}  // namespace tween
}  // namespace engine
