/*
 * Builds ready-made tweens and hands them to the current engine's tween system. Most factories
 * wrap a getter and a setter in a ValueTween; rotations use their own class because angles wrap
 * around. Register binds the target before adding the tween, and that binding is what later kills
 * and lifetime checks go by. A factory given no object or no callback returns an Inert tween that
 * is not registered, so callers can chain without a null check.
 */
#include "engine/tween/factories.h"

#include <cmath>
#include <type_traits>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace tween {
namespace {

// Interpolates between a start value read through get_ and a fixed end value, writing through
// set_.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T to, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    // The start is read when the tween begins, not when it is made, so a delayed tween sets off
    // from wherever the value is by then.
    void Begin() override { from_ = get_(); }
    void Apply(float e) override {
        // Whole numbers are computed in double and rounded to the nearest, since a plain cast
        // would cut towards zero. From 0 to 10 at 0.25 gives 2.5, which lround takes to 3.
        if constexpr (std::is_same_v<T, int>)
            set_(int(std::lround(from_ + (to_ - from_) * double(e))));
        else
            set_(from_ + (to_ - from_) * e);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_;
    T from_{};
};

// fmod leaves a value between -360 and 360 with the sign of the difference, so one correction is
// enough. From 350 to 10 the difference is -340, which becomes a turn of +20.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Stores a start and a difference instead of an end, so that Fast can replace the difference with
// the short way round.
class RotateTween final : public Tween {
public:
    RotateTween(SceneObject* o, Vector3 to, float duration, RotateMode mode, bool world)
        : Tween(duration), o_(o), to_(to), mode_(mode), world_(world) {}

protected:
    void Begin() override {
        from_ = o_->localEulerAngles();
        Vector3 target = to_;
        // Under a parent, a world angle becomes a local one for z alone; x and y are taken as
        // given. World 90 under a parent at 30 means a local target of 60. The parent is read
        // once, so its later turning is not followed.
        if (world_ && o_->parent()) target.z -= o_->parent()->worldRotationZ();
        if (mode_ == RotateMode::Fast)
            delta_ = {ShortestDelta(from_.x, target.x), ShortestDelta(from_.y, target.y),
                      ShortestDelta(from_.z, target.z)};
        else
            delta_ = target - from_;
    }
    void Apply(float e) override { o_->SetLocalEulerAngles(from_ + delta_ * e); }

private:
    SceneObject* o_;
    Vector3 to_, from_, delta_;
    RotateMode mode_;
    bool world_;
};

// What a factory returns for a missing object: already over, so chaining on it is harmless.
class Inert final : public Tween {
public:
    // Kill without complete just sets a flag, so it can run in a constructor, where
    // shared_from_this has no owner yet. Callbacks set on this tween do not fire.
    Inert() : Tween(0) { Kill(); }

protected:
    void Apply(float) override {}
};

TweenPtr Register(TweenPtr t, const Object* target) {
    t->SetTarget(target);
    Engine::Current().tweens().Add(t);
    return t;
}

// Callers spell out T because a lambda does not deduce to std::function<T()>.
template <class T>
TweenPtr MakeValue(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float d) {
    return Register(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, d), target);
}

}  // namespace

TweenPtr Move(SceneObject* o, Vector3 to, float d) {
    if (!o) return std::make_shared<Inert>();
    return MakeValue<Vector3>(o, [o] { return o->position(); }, [o](Vector3 v) { o->SetPosition(v); }, to, d);
}
// The setter reads the whole position afresh on each step and changes one coordinate, so MoveX and
// MoveY can run on one object together.
TweenPtr MoveX(SceneObject* o, float to, float d) {
    if (!o) return std::make_shared<Inert>();
    return MakeValue<float>(o, [o] { return o->position().x; },
                            [o](float v) { auto p = o->position(); p.x = v; o->SetPosition(p); }, to, d);
}
TweenPtr MoveY(SceneObject* o, float to, float d) {
    if (!o) return std::make_shared<Inert>();
    return MakeValue<float>(o, [o] { return o->position().y; },
                            [o](float v) { auto p = o->position(); p.y = v; o->SetPosition(p); }, to, d);
}
TweenPtr LocalMove(SceneObject* o, Vector3 to, float d) {
    if (!o) return std::make_shared<Inert>();
    return MakeValue<Vector3>(o, [o] { return o->localPosition(); }, [o](Vector3 v) { o->SetLocalPosition(v); },
                              to, d);
}
TweenPtr LocalMoveX(SceneObject* o, float to, float d) {
    if (!o) return std::make_shared<Inert>();
    return MakeValue<float>(o, [o] { return o->localPosition().x; },
                            [o](float v) { auto p = o->localPosition(); p.x = v; o->SetLocalPosition(p); }, to, d);
}
TweenPtr LocalMoveY(SceneObject* o, float to, float d) {
    if (!o) return std::make_shared<Inert>();
    return MakeValue<float>(o, [o] { return o->localPosition().y; },
                            [o](float v) { auto p = o->localPosition(); p.y = v; o->SetLocalPosition(p); }, to, d);
}
TweenPtr LocalMoveZ(SceneObject* o, float to, float d) {
    if (!o) return std::make_shared<Inert>();
    return MakeValue<float>(o, [o] { return o->localPosition().z; },
                            [o](float v) { auto p = o->localPosition(); p.z = v; o->SetLocalPosition(p); }, to, d);
}
TweenPtr Rotate(SceneObject* o, Vector3 euler, float d, RotateMode mode) {
    if (!o) return std::make_shared<Inert>();
    return Register(std::make_shared<RotateTween>(o, euler, d, mode, true), o);
}
TweenPtr LocalRotate(SceneObject* o, Vector3 euler, float d, RotateMode mode) {
    if (!o) return std::make_shared<Inert>();
    return Register(std::make_shared<RotateTween>(o, euler, d, mode, false), o);
}
TweenPtr Scale(SceneObject* o, Vector3 to, float d) {
    if (!o) return std::make_shared<Inert>();
    return MakeValue<Vector3>(o, [o] { return o->localScale(); }, [o](Vector3 v) { o->SetLocalScale(v); }, to, d);
}
TweenPtr Scale(SceneObject* o, float to, float d) { return Scale(o, Vector3{to, to, to}, d); }

// A null target is accepted, but then Kill by target has nothing to match.
TweenPtr Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
               float d) {
    if (!get || !set) return std::make_shared<Inert>();
    return MakeValue<float>(target, std::move(get), std::move(set), to, d);
}
TweenPtr Vector(const Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                float d) {
    if (!get || !set) return std::make_shared<Inert>();
    return MakeValue<Vector3>(target, std::move(get), std::move(set), to, d);
}
TweenPtr Int(const Object* target, std::function<int()> get, std::function<void(int)> set, int to, float d) {
    if (!get || !set) return std::make_shared<Inert>();
    return MakeValue<int>(target, std::move(get), std::move(set), to, d);
}

TweenPtr DelayedCall(float delay, std::function<void()> f, bool realTime) {
    return DelayedCall(nullptr, delay, std::move(f), realTime);
}

TweenPtr DelayedCall(const Object* target, float delay, std::function<void()> f, bool realTime) {
    struct Nothing final : Tween {
        Nothing() : Tween(0) {}
        void Apply(float) override {}
    };
    // A tween of zero length completes on its first step after the delay, and completion calls f.
    // Even with no delay, f waits for an update instead of running inside this call. Kill(target,
    // true) runs f at once.
    auto t = Register(std::make_shared<Nothing>(), target);
    t->SetDelay(delay)->SetRealTime(realTime)->OnComplete(std::move(f));
    return t;
}

// The sequence gets no target of its own; Kill by target still reaches the tweens nested in it.
SequencePtr NewSequence() {
    auto s = std::make_shared<Sequence>();
    Engine::Current().tweens().Add(s);
    return s;
}

int Kill(const Object* target, bool complete) { return Engine::Current().tweens().KillTarget(target, complete); }
bool IsTweening(const Object* target) { return Engine::Current().tweens().IsTweening(target); }

}  // namespace tween
}  // namespace engine
