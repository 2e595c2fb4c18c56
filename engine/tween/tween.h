#pragma once
// Tweens: a tween animates one value from the value it finds when it starts to a target over a
// duration. A tween is a function of normalised time (Apply) with a lazy start (Begin reads the
// start value when the tween first runs, that is, when its delay ends). Sequences are tweens
// made of tweens. Tweens update in creation order, so of two tweens driving one value the one
// created later prevails while it runs.
//
// A tween bound to a target (an object or component) ends silently once the target is
// destroyed; killing a target's tweens stops them where they are, without completion callbacks.
#include <functional>
#include <memory>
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
    float elapsed() const { return elapsed_; }
    bool HasTarget(const void* key) const { return targetKey_ && targetKey_ == key; }
    // Duration of all loops (infinite loops: +inf).
    float FullDuration() const;

    // Driven by the tween system: advances by dt; true once finished (completed, killed or orphaned).
    bool Step(float dt);
    // Driven by a sequence: sets the time since the start (after the delay) and applies it.
    void SeekTo(float time);

protected:
    explicit Tween(float duration) : duration_(duration) {}
    virtual void Begin() {}
    virtual void Apply(float eased) = 0;
    bool TargetGone() const { return targetLife_ && !targetLife_->alive; }

private:
    friend class Sequence;
    friend class Tweens;
    void EnsureBegun();
    bool ApplyElapsed();

    float duration_;
    float delay_ = 0;
    float delayElapsed_ = 0;
    float elapsed_ = 0;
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

class Sequence final : public Tween {
public:
    Sequence() : Tween(0) { SetEase(Ease::Linear); }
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
        float start;
        TweenPtr tween;
        std::function<void()> callback;
    };
    void Place(float start, TweenPtr t);
    std::vector<Item> items_;
    float lastStart_ = 0;
    float lastPosition_ = -1;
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

private:
    std::vector<TweenPtr> active_;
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
SequencePtr NewSequence();

int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);

}  // namespace tween
}  // namespace engine
