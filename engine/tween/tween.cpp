#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

// --- Tween ---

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
    targetLife_ = target ? target->liveness() : nullptr;
    return shared_from_this();
}
TweenPtr Tween::OnStart(std::function<void()> f) { onStart_ = std::move(f); return shared_from_this(); }
TweenPtr Tween::OnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return shared_from_this(); }
TweenPtr Tween::OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return shared_from_this(); }

float Tween::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * float(loops_);
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && !TargetGone()) {
        EnsureBegun();
        if (loops_ < 0) {
            Apply(Evaluate(ease_, 1));
        } else {
            elapsed_ = FullDuration();
            ApplyElapsed();  // completes and calls back
        }
    }
    killed_ = true;
}

void Tween::EnsureBegun() {
    if (begun_) return;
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
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return false;
        dt = delayElapsed_ - delay_;
    }
    EnsureBegun();
    if (!IsActive()) return true;
    elapsed_ += dt;
    return ApplyElapsed();
}

void Tween::SeekTo(float time) {
    if (killed_ || TargetGone()) return;
    EnsureBegun();
    elapsed_ = std::max(0.0f, time);
    completed_ = false;
    ApplyElapsed();
}

bool Tween::ApplyElapsed() {
    const bool yoyo = loopType_ == LoopType::Yoyo;
    bool done;
    float t;
    if (duration_ <= 0) {
        done = true;
        t = 1;
    } else {
        done = loops_ >= 0 && elapsed_ >= FullDuration() - 1e-6f;
        if (done) {
            int last = std::max(1, loops_) - 1;
            t = (yoyo && last % 2 == 1) ? 0 : 1;
        } else {
            float loop = std::floor(elapsed_ / duration_);
            float local = (elapsed_ - loop * duration_) / duration_;
            t = (yoyo && int(loop) % 2 == 1) ? 1 - local : local;
        }
    }
    Apply(Evaluate(ease_, t));
    if (onUpdate_) onUpdate_();
    if (done && !completed_) {
        completed_ = true;
        if (onComplete_) onComplete_();
    }
    return done;
}

// --- Sequence ---

void Sequence::Place(float start, TweenPtr t) {
    if (!t) return;
    t->inSequence_ = true;
    start += t->delay_;
    t->delay_ = 0;
    t->delayElapsed_ = 0;
    float full = t->loops_ < 0 ? t->duration_ : t->FullDuration();
    if (t->loops_ < 0) t->loops_ = 1;  // an endless child cannot end a sequence
    items_.push_back({start, t, nullptr});
    lastStart_ = start;
    duration_ = std::max(duration_, start + full);
}

SequencePtr Sequence::Append(TweenPtr t) {
    Place(duration_, std::move(t));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::Join(TweenPtr t) {
    Place(lastStart_, std::move(t));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::Insert(float at, TweenPtr t) {
    float keep = lastStart_;
    Place(at, std::move(t));
    lastStart_ = keep;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::AppendInterval(float seconds) {
    lastStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& it : items_) it.start += seconds;
    duration_ += seconds;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::AppendCallback(std::function<void()> f) {
    items_.push_back({duration_, nullptr, std::move(f)});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::InsertCallback(float at, std::function<void()> f) {
    items_.push_back({at, nullptr, std::move(f)});
    duration_ = std::max(duration_, at);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::Apply(float eased) {
    float p = eased * duration_;
    if (p < lastPosition_) lastPosition_ = -1;  // a loop restarted
    // Copy: a callback may add to or kill this sequence.
    auto items = items_;
    for (auto& it : items) {
        if (!IsActive() && !IsComplete()) return;
        if (it.tween) {
            if (p < it.start && !it.tween->begun_) continue;  // not reached yet: start value not taken
            float full = it.tween->FullDuration();
            it.tween->SeekTo(std::clamp(p - it.start, 0.0f, full));
        } else if (it.callback && it.start > lastPosition_ && it.start <= p) {
            it.callback();
        }
    }
    lastPosition_ = p;
}

int Sequence::KillNested(const void* key) {
    int n = 0;
    for (auto& it : items_) {
        if (!it.tween) continue;
        if (it.tween->IsActive() && it.tween->HasTarget(key)) {
            it.tween->killed_ = true;
            ++n;
        }
        if (auto* s = dynamic_cast<Sequence*>(it.tween.get())) n += s->KillNested(key);
    }
    return n;
}

// --- Tweens ---

void Tweens::Add(TweenPtr t) { active_.push_back(std::move(t)); }

void Tweens::Update(float dt, float unscaledDt) {
    const std::size_t n = active_.size();  // tweens made during this pass run from next frame
    for (std::size_t i = 0; i < n; ++i) {
        TweenPtr t = active_[i];
        if (t->inSequence_) continue;
        t->Step(t->realTime_ ? unscaledDt : dt);
    }
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const TweenPtr& t) { return t->inSequence_ || !t->IsActive(); }),
                  active_.end());
}

int Tweens::KillTarget(const void* key, bool complete) {
    int n = 0;
    auto list = active_;
    for (auto& t : list)
        if (t->IsActive() && t->HasTarget(key)) {
            t->Kill(complete);
            ++n;
        }
    // Tweens nested in sequences stop too, where they are.
    for (auto& t : list)
        if (auto* s = dynamic_cast<Sequence*>(t.get())) n += s->KillNested(key);
    return n;
}

bool Tweens::IsTweening(const void* key) const {
    return std::any_of(active_.begin(), active_.end(),
                       [&](const TweenPtr& t) { return t->IsActive() && !t->inSequence_ && t->HasTarget(key); });
}

void Tweens::KillAll() {
    auto list = std::move(active_);
    active_.clear();
    for (auto& t : list) t->Kill(false);
}

std::size_t Tweens::count() const {
    return std::count_if(active_.begin(), active_.end(), [](const TweenPtr& t) { return t->IsActive(); });
}

// --- factories ---

namespace tween {
namespace {

template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T to, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    void Begin() override { from_ = get_(); }
    void Apply(float e) override {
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

float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

class RotateTween final : public Tween {
public:
    RotateTween(SceneObject* o, Vector3 to, float duration, RotateMode mode, bool world)
        : Tween(duration), o_(o), to_(to), mode_(mode), world_(world) {}

protected:
    void Begin() override {
        from_ = o_->localEulerAngles();
        Vector3 target = to_;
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

TweenPtr Register(TweenPtr t, const Object* target) {
    t->SetTarget(target);
    Engine::Current().tweens().Add(t);
    return t;
}

template <class T>
TweenPtr MakeValue(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float d) {
    return Register(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, d), target);
}

}  // namespace

TweenPtr Move(SceneObject* o, Vector3 to, float d) {
    return MakeValue<Vector3>(o, [o] { return o->position(); }, [o](Vector3 v) { o->SetPosition(v); }, to, d);
}
TweenPtr MoveX(SceneObject* o, float to, float d) {
    return MakeValue<float>(o, [o] { return o->position().x; },
                            [o](float v) { auto p = o->position(); p.x = v; o->SetPosition(p); }, to, d);
}
TweenPtr MoveY(SceneObject* o, float to, float d) {
    return MakeValue<float>(o, [o] { return o->position().y; },
                            [o](float v) { auto p = o->position(); p.y = v; o->SetPosition(p); }, to, d);
}
TweenPtr LocalMove(SceneObject* o, Vector3 to, float d) {
    return MakeValue<Vector3>(o, [o] { return o->localPosition(); }, [o](Vector3 v) { o->SetLocalPosition(v); },
                              to, d);
}
TweenPtr LocalMoveX(SceneObject* o, float to, float d) {
    return MakeValue<float>(o, [o] { return o->localPosition().x; },
                            [o](float v) { auto p = o->localPosition(); p.x = v; o->SetLocalPosition(p); }, to, d);
}
TweenPtr LocalMoveY(SceneObject* o, float to, float d) {
    return MakeValue<float>(o, [o] { return o->localPosition().y; },
                            [o](float v) { auto p = o->localPosition(); p.y = v; o->SetLocalPosition(p); }, to, d);
}
TweenPtr LocalMoveZ(SceneObject* o, float to, float d) {
    return MakeValue<float>(o, [o] { return o->localPosition().z; },
                            [o](float v) { auto p = o->localPosition(); p.z = v; o->SetLocalPosition(p); }, to, d);
}
TweenPtr Rotate(SceneObject* o, Vector3 euler, float d, RotateMode mode) {
    return Register(std::make_shared<RotateTween>(o, euler, d, mode, true), o);
}
TweenPtr LocalRotate(SceneObject* o, Vector3 euler, float d, RotateMode mode) {
    return Register(std::make_shared<RotateTween>(o, euler, d, mode, false), o);
}
TweenPtr Scale(SceneObject* o, Vector3 to, float d) {
    return MakeValue<Vector3>(o, [o] { return o->localScale(); }, [o](Vector3 v) { o->SetLocalScale(v); }, to, d);
}
TweenPtr Scale(SceneObject* o, float to, float d) { return Scale(o, Vector3{to, to, to}, d); }

TweenPtr Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
               float d) {
    return MakeValue<float>(target, std::move(get), std::move(set), to, d);
}
TweenPtr Vector(const Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                float d) {
    return MakeValue<Vector3>(target, std::move(get), std::move(set), to, d);
}
TweenPtr Int(const Object* target, std::function<int()> get, std::function<void(int)> set, int to, float d) {
    return MakeValue<int>(target, std::move(get), std::move(set), to, d);
}

TweenPtr DelayedCall(float delay, std::function<void()> f, bool realTime) {
    struct Nothing final : Tween {
        Nothing() : Tween(0) {}
        void Apply(float) override {}
    };
    auto t = Register(std::make_shared<Nothing>(), nullptr);
    t->SetDelay(delay)->SetRealTime(realTime)->OnComplete(std::move(f));
    return t;
}

SequencePtr NewSequence() {
    auto s = std::make_shared<Sequence>();
    Engine::Current().tweens().Add(s);
    return s;
}

int Kill(const Object* target, bool complete) { return Engine::Current().tweens().KillTarget(target, complete); }
bool IsTweening(const Object* target) { return Engine::Current().tweens().IsTweening(target); }

}  // namespace tween
}  // namespace engine
