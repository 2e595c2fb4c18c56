/*
 * Drives tweens from frame time to written values. Tweens::Update steps each listed tween; Step
 * uses up the delay, begins the tween and adds to its clock, and ApplyElapsed turns that clock
 * into a loop number and an eased position for the virtual Apply. A Sequence is itself a tween
 * whose Apply seeks its children through SeekTo, so a child must leave the update list once it
 * joins. Callbacks may kill or add tweens at nearly every step, which is why killing marks killed_
 * and removal waits until the pass is over. The factories at the end build and register the
 * concrete tweens.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

// --- Tween ---

TweenPtr Tween::SetDelay(float seconds) { delay_ = std::max(0.0f, seconds); return shared_from_this(); }
// The setters return shared_from_this, so the tween must already be owned by a shared_ptr. A
// constructor has to set the fields directly instead.
TweenPtr Tween::SetEase(Ease ease) { ease_ = ease; return shared_from_this(); }
// Counts plays, not repeats: 3 plays three times. Zero is taken as 1, and a negative count is
// endless.
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetRealTime(bool realTime) { realTime_ = realTime; return shared_from_this(); }
// Key and liveness are replaced together, so both speak of the same object; null clears both.
TweenPtr Tween::SetTarget(const Object* target) {
    targetKey_ = target;
    targetLife_ = target ? target->liveness() : nullptr;
    return shared_from_this();
}
// Each hook has room for one callback, and setting it again replaces the earlier one.
TweenPtr Tween::OnStart(std::function<void()> f) { onStart_ = std::move(f); return shared_from_this(); }
TweenPtr Tween::OnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return shared_from_this(); }
// A DelayedCall keeps its function in this slot, so calling OnComplete on one replaces what it was
// going to run.
TweenPtr Tween::OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return shared_from_this(); }

namespace {
// Frame times are floats: a tween is done when its clock is this close to the end.
constexpr double kEndSlack = 1e-6;
}  // namespace

float Tween::FullDuration() const { return float(FullTime()); }

// Leaves out the delay: 0.5 seconds with 4 loops is 2 seconds. Infinity for endless tweens lets
// the comparisons with the end work without a special case.
double Tween::FullTime() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return double(duration_) * loops_;
}

// Without complete the value stays where it is and no callback runs. With it, the tween jumps to
// its end, skipping whatever is left of the delay.
void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && !TargetGone()) {
        // A tween still in its delay has not read its start value yet, and Apply needs it.
        EnsureBegun();
        if (loops_ < 0) {
            // An endless tween has no last loop, so it takes the end of a forward run, and
            // onComplete_ is not called.
            Apply(Evaluate(ease_, 1));
        } else {
            elapsed_ = FullTime();
            ApplyElapsed();  // completes and calls back
        }
    }
    // Set last: ApplyElapsed withholds onComplete_ from a killed tween, so marking it earlier
    // would swallow the callback.
    killed_ = true;
}

// The flag goes up first, so a callback that comes back here cannot begin the tween twice. Begin
// runs before onStart_, so the start value is read before that callback can change it.
void Tween::EnsureBegun() {
    if (begun_) return;
    begun_ = true;
    Begin();
    if (onStart_) onStart_();
}

// Returns true once the tween is over and can leave the list.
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
        // Time left over from the delay goes into the tween. With a delay of 0.5 and two steps of
        // 0.3, the second step plays 0.1. The max is needed because the slack can let the delay
        // end slightly early, leaving a negative rest.
        step = std::max(0.0, delayElapsed_ - delay_);
        delayElapsed_ = delay_;
    }
    EnsureBegun();
    // Begin or onStart_ may have killed it.
    if (!IsActive()) return true;
    elapsed_ += step;
    return ApplyElapsed();
}

// Sets the clock to an absolute time, for a child driven by a Sequence. The delay plays no part
// here, since Place has moved it into the item's start.
void Tween::SeekTo(double time) {
    if (killed_) return;
    if (TargetGone()) {
        killed_ = true;
        return;
    }
    time = std::max(0.0, time);
    // Keeps a sweep that touches a finished child again from repeating its onUpdate_. The first
    // seek passes even at time 0, because begun_ is still false.
    if (begun_ && time == elapsed_) return;  // nothing moves
    EnsureBegun();
    if (killed_) return;
    elapsed_ = time;
    // Going back before the end re-arms completion, so onComplete_ fires again in the next loop of
    // the enclosing timeline.
    if (elapsed_ < FullTime() - kEndSlack) completed_ = false;
    ApplyElapsed();
}

// Writes the value for elapsed_ and reports whether the end is reached. With duration 2 and 3
// loops, elapsed 2.5 is loop 1 at 0.25; in a yoyo that loop runs backwards, so t is 0.75.
bool Tween::ApplyElapsed() {
    bool done;
    double t;
    std::int64_t loop;
    // The max gives endless tweens a last loop of 0, which matters when the duration is zero.
    const std::int64_t lastLoop = std::max(1, loops_) - 1;
    // Handled apart because the division below needs a positive duration. Such a tween is done at
    // once, even with an endless loop count.
    if (duration_ <= 0) {
        done = true;
        loop = lastLoop;
        t = (yoyo() && loop % 2 == 1) ? 0 : 1;
    } else {
        done = loops_ >= 0 && elapsed_ >= FullTime() - kEndSlack;
        if (done) {
            // Pinned, because the division would land one loop too far: 6 seconds of 3 loops of 2
            // gives loop 3 at 0 instead of loop 2 at 1. A yoyo with an even count ends at 0, back
            // on its start value.
            loop = lastLoop;
            t = (yoyo() && loop % 2 == 1) ? 0 : 1;
        } else {
            loop = std::int64_t(std::floor(elapsed_ / duration_));
            double local = std::clamp((elapsed_ - double(loop) * duration_) / duration_, 0.0, 1.0);
            t = (yoyo() && loop % 2 == 1) ? 1 - local : local;
        }
    }
    // Stored before Apply, because Sequence::Apply asks for the current loop.
    loop_ = loop;
    Apply(Evaluate(ease_, float(t)));
    if (onUpdate_) onUpdate_();
    // onUpdate_ may have killed the tween, and then it does not complete. The flag is set before
    // the callback, so seeking or killing from inside it does not complete the tween twice.
    if (done && !completed_ && !killed_) {
        completed_ = true;
        if (onComplete_) onComplete_();
    }
    return done;
}

// --- Sequence ---

Sequence::Sequence() : Tween(0) { ease_ = Ease::Linear; }  // a timeline plays at an even pace

// Adopts a tween at the given start. A null is ignored and leaves the timeline as it was.
void Sequence::Place(float start, TweenPtr t) {
    if (!t) return;
    // Tweens::Update drops tweens marked this way, so the child is moved by the sequence alone and
    // not a second time by the frame clock.
    t->inSequence_ = true;
    // The delay becomes part of the start and is cleared. A child with delay 0.5 appended at 2
    // starts at 2.5, and a Join after it lines up with 2.5.
    start += t->delay_;
    t->delay_ = 0;
    t->delayElapsed_ = 0;
    if (t->loops_ < 0) t->loops_ = 1;  // an endless child cannot end a sequence
    const double length = t->FullTime();
    items_.push_back({start, length, t, nullptr});
    lastStart_ = start;
    duration_ = std::max(duration_, float(start + length));
}

SequencePtr Sequence::Append(TweenPtr t) {
    Place(duration_, std::move(t));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
// The joined tween's own delay is added on top of the shared start. In an empty sequence that
// start is 0.
SequencePtr Sequence::Join(TweenPtr t) {
    Place(lastStart_, std::move(t));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::Insert(float at, TweenPtr t) {
    float keep = lastStart_;
    Place(std::max(0.0f, at), std::move(t));
    lastStart_ = keep;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
// Moves lastStart_ to where the gap begins, so a following Join plays during the gap. A negative
// length counts as none.
SequencePtr Sequence::AppendInterval(float seconds) {
    lastStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
// Items, lastStart_ and the length shift by the same amount, which keeps later Join and Append
// calls lined up.
SequencePtr Sequence::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& it : items_) it.start += seconds;
    lastStart_ += seconds;
    duration_ += seconds;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
// Sits at the present end and leaves lastStart_ alone, so a Join after it still pairs with the
// tween before.
SequencePtr Sequence::AppendCallback(std::function<void()> f) {
    items_.push_back({duration_, 0, nullptr, std::move(f)});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::InsertCallback(float at, std::function<void()> f) {
    at = std::max(0.0f, at);
    items_.push_back({at, 0, nullptr, std::move(f)});
    // Stretches the timeline, or the head would stop short of a callback placed past the end.
    duration_ = std::max(duration_, at);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// Moves the play head to the eased position in the current loop. In a yoyo of length 2, going from
// 1.5 in loop 0 to eased 0.8 in loop 1 sweeps 1.5 to 2 and then back from 2 to 1.6.
void Sequence::Apply(float eased) {
    const double pos = double(eased) * duration_;
    const std::int64_t loop = currentLoop();
    if (!entered_) {
        entered_ = true;
        headLoop_ = 0;
        head_ = kBeforeStart;
    }
    // Finish every loop passed since the last frame, turning or rewinding at each boundary.
    for (int guard = 0; headLoop_ < loop && !killed_ && guard < 100000; ++guard) {
        const bool forward = !yoyo() || headLoop_ % 2 == 0;
        const double boundary = forward ? double(duration_) : 0.0;
        Sweep(head_, boundary);
        ++headLoop_;
        if (yoyo()) {
            // The head stays on the turning point. Each sweep leaves out callbacks at its starting
            // point and takes in those at its end, so a callback exactly at the turn fires once.
            head_ = boundary;
        } else {
            Rewind();
            head_ = kBeforeStart;
        }
    }
    if (headLoop_ > loop) headLoop_ = loop;  // sought back by an enclosing timeline
    if (!killed_) Sweep(head_, pos);
    head_ = pos;
}

void Sequence::Sweep(double from, double to) {
    // Indexes, not iterators: a callback may add to this timeline or kill it.
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size() && !killed_; ++i) {
            const Item& it = items_[i];
            if (it.tween) {
                // The test is whether the sweep touches the span, not whether the head is inside
                // it. A long frame that jumps over a whole tween still seeks it to its end.
                if (to >= it.start && from <= it.start + it.length) {
                    TweenPtr t = it.tween;
                    t->SeekTo(std::clamp(to - it.start, 0.0, it.length));
                }
            } else if (from < it.start && it.start <= to) {
                // Copied first, since the callback may add items and move the storage it lives in.
                auto callback = it.callback;
                if (callback) callback();
            }
        }
    } else {
        // Runs last to first, so overlapping tweens are undone in the reverse of the order they
        // were applied.
        for (std::size_t i = items_.size(); i-- > 0 && !killed_;) {
            if (i >= items_.size()) continue;
            const Item& it = items_[i];
            if (it.tween) {
                if (it.tween->begun_ && to <= it.start + it.length && from >= it.start) {
                    TweenPtr t = it.tween;
                    t->SeekTo(std::clamp(to - it.start, 0.0, it.length));
                }
            } else if (to <= it.start && it.start < from) {
                auto callback = it.callback;
                if (callback) callback();
            }
        }
    }
}

// Takes the tweens that have begun back to time 0 without firing this timeline's own callbacks.
// With x going 0 to 5 and then 5 to 10, the reverse order writes 5 and then 0, leaving x at 0.
void Sequence::Rewind() {
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (i >= items_.size()) continue;
        if (TweenPtr t = items_[i].tween; t && t->begun_) t->SeekTo(0);
    }
}

int Sequence::KillNested(const void* key) {
    int n = 0;
    for (auto& it : items_) {
        if (!it.tween) continue;
        if (it.tween->IsActive() && it.tween->HasTarget(key)) {
            it.tween->killed_ = true;
            ++n;
        }
        // Looks into nested sequences whether or not they matched themselves, since their children
        // may have other targets.
        if (auto* s = dynamic_cast<Sequence*>(it.tween.get())) n += s->KillNested(key);
    }
    return n;
}

// --- Tweens ---

void Tweens::Add(TweenPtr t) {
    if (t) active_.push_back(std::move(t));
}

void Tweens::Update(float dt, float unscaledDt) {
    // Tweens made during this pass run from the next frame. Nothing leaves the list during the
    // pass (kills only mark), so the raw pointer stays owned.
    const std::size_t n = active_.size();
    updating_ = true;
    bool finished = false;
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = active_[i].get();
        // Skipped tweens still set the flag, so those killed or adopted since the last pass are
        // cleared out below.
        if (t->inSequence_ || !t->IsActive()) {
            finished = true;
            continue;
        }
        // The |= evaluates Step on each turn; a short-circuiting || would stop stepping the rest
        // after the first finished tween.
        finished |= t->Step(t->realTime_ ? unscaledDt : dt);
    }
    updating_ = false;
    // A tween killed by another's callback after its own turn may stay listed until the next pass
    // finds it inactive.
    if (finished)
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [](const TweenPtr& t) { return t->inSequence_ || !t->IsActive(); }),
                      active_.end());
}

int Tweens::KillTarget(const void* key, bool complete) {
    // Tweens without a target hold a null key, so a null here could match tweens that belong to
    // nobody.
    if (!key) return 0;
    int n = 0;
    // Completion callbacks may add tweens; those made meanwhile are not part of this kill.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = active_[i].get();
        if (t->IsActive() && t->HasTarget(key)) {
            // Holds the tween alive through its completion callback, which may change the list.
            TweenPtr keep = active_[i];
            keep->Kill(complete);
            ++n;
        }
    }
    // Tweens nested in sequences stop too, where they are.
    for (std::size_t i = 0; i < count && i < active_.size(); ++i)
        if (auto* s = dynamic_cast<Sequence*>(active_[i].get()); s && !s->inSequence_) n += s->KillNested(key);
    return n;
}

// A target moved just by tweens nested in a sequence is reported as not tweening, unless the
// sequence itself is bound to it.
bool Tweens::IsTweening(const void* key) const {
    return std::any_of(active_.begin(), active_.end(),
                       [&](const TweenPtr& t) { return t->IsActive() && !t->inSequence_ && t->HasTarget(key); });
}

// Marks without running completion callbacks. During an update pass the list is left in place,
// because clearing it would free the tween being stepped and pull the entries from under the loop.
void Tweens::KillAll() {
    for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->killed_ = true;
    if (!updating_) active_.clear();
}

// Real seconds until some tween needs a frame: 0 when one is past its delay, empty when none is
// going to move.
std::optional<double> Tweens::SecondsUntilMoving(float timeScale) const {
    std::optional<double> soonest;
    for (const auto& t : active_) {
        if (!t || !t->IsActive()) continue;
        const double left = t->SecondsBeforeBegin();
        double wait = 0;
        if (left > 0) {
            if (t->realTime()) wait = left;
            else if (timeScale > 0) wait = left / double(timeScale);
            else continue;  // frozen game time: it will not start
        }
        soonest = soonest ? std::min(*soonest, wait) : wait;
    }
    return soonest;
}

// Filters, because killed and adopted tweens stay in the list until a pass removes them.
std::size_t Tweens::count() const {
    return std::count_if(active_.begin(), active_.end(),
                         [](const TweenPtr& t) { return t->IsActive() && !t->inSequence_; });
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
    // An easing that overshoots passes e outside 0..1, and the value then goes beyond its ends for
    // a while.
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

// The result lies between -180 and 180. A difference of exactly half a turn keeps its sign: 0 to
// 180 turns forwards, 180 to 0 backwards.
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
        // For 0 to 720, Fast finds a difference of 0 and stays put, while the other mode makes two
        // full turns.
        if (mode_ == RotateMode::Fast)
            delta_ = {ShortestDelta(from_.x, target.x), ShortestDelta(from_.y, target.y),
                      ShortestDelta(from_.z, target.z)};
        else
            delta_ = target - from_;
    }
    void Apply(float e) override { o_->SetLocalEulerAngles(from_ + delta_ * e); }

private:
    // A plain pointer: Step and SeekTo check the bound target before they reach Begin or Apply,
    // and the factories bind this same object.
    SceneObject* o_;
    Vector3 to_, from_, delta_;
    RotateMode mode_;
    bool world_;
};

// What a factory returns for a missing object: already over, so chaining on it is harmless.
class Inert final : public Tween {
public:
    // Placed in a sequence, it takes up no time beyond a delay set on it, and SeekTo passes over
    // it.
    Inert() : Tween(0) { Kill(); }

protected:
    void Apply(float) override {}
};

// Adding just lists the tween, so the caller can still chain a delay, an ease or callbacks before
// the first step.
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
    if (!o) return std::make_shared<Inert>();
    return MakeValue<Vector3>(o, [o] { return o->position(); }, [o](Vector3 v) { o->SetPosition(v); }, to, d);
}
// Just x is captured at the start. The other coordinates are read again at each write, so whatever
// else moves them is not overwritten.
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
// The null check is left to the vector overload.
TweenPtr Scale(SceneObject* o, float to, float d) { return Scale(o, Vector3{to, to, to}, d); }

// Both callbacks are required, since Begin calls one and Apply the other without testing them.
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
    auto t = Register(std::make_shared<Nothing>(), target);
    // An empty f is accepted, because completion tests the callback before calling it.
    t->SetDelay(delay)->SetRealTime(realTime)->OnComplete(std::move(f));
    return t;
}

// Registered while still empty, so it should be filled before the next update pass; an empty one
// has no length and completes on its first step.
SequencePtr NewSequence() {
    auto s = std::make_shared<Sequence>();
    Engine::Current().tweens().Add(s);
    return s;
}

// Returns how many tweens were stopped, those nested in sequences included.
int Kill(const Object* target, bool complete) { return Engine::Current().tweens().KillTarget(target, complete); }
bool IsTweening(const Object* target) { return Engine::Current().tweens().IsTweening(target); }

}  // namespace tween
}  // namespace engine
