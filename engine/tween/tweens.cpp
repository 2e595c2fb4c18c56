#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/sequence.h"

namespace engine {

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
        if (t->InSequence() || !t->IsActive()) {
            finished = true;
            continue;
        }
        finished |= t->Step(t->realTime() ? unscaledDt : dt);
    }
    updating_ = false;
    if (finished)
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [](const TweenPtr& t) { return t->InSequence() || !t->IsActive(); }),
                      active_.end());
}

int Tweens::KillTarget(const void* key, bool complete) {
    if (!key) return 0;
    int n = 0;
    // Completion callbacks may add tweens; those made meanwhile are not part of this kill.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = active_[i].get();
        if (t->IsActive() && t->HasTarget(key)) {
            TweenPtr keep = active_[i];
            keep->Kill(complete);
            ++n;
        }
    }
    // Tweens nested in sequences stop too, where they are.
    for (std::size_t i = 0; i < count && i < active_.size(); ++i)
        if (auto* s = dynamic_cast<Sequence*>(active_[i].get()); s && !s->InSequence()) n += s->KillNested(key);
    return n;
}

bool Tweens::IsTweening(const void* key) const {
    return std::any_of(active_.begin(), active_.end(),
                       [&](const TweenPtr& t) { return t->IsActive() && !t->InSequence() && t->HasTarget(key); });
}

void Tweens::KillAll() {
    // Stopped where they are: no completion callbacks.
    for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->Kill();
    if (!updating_) active_.clear();
}

namespace {

// A tween that only moves a hidden object (its target inactive, no callbacks but cosmetic ones)
// changes nothing anyone sees: a loop at rest need not wake for it (a closed level list's pulse
// and a hidden button's glint run forever).
bool MovesOnlyTheHidden(const Tween& t) {
    if (t.HasCallbacks() && !t.cosmetic()) return false;
    const Object* target = t.target();
    if (const auto* object = dynamic_cast<const SceneObject*>(target)) return !object->activeInHierarchy();
    if (const auto* component = dynamic_cast<const Component*>(target))
        return !component->object() || !component->object()->activeInHierarchy();
    return false;
}

}  // namespace

std::optional<double> Tweens::SecondsUntilMoving(float timeScale) const {
    std::optional<double> soonest;
    for (const auto& t : active_) {
        if (!t || !t->IsActive() || MovesOnlyTheHidden(*t)) continue;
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

std::size_t Tweens::count() const {
    return std::count_if(active_.begin(), active_.end(),
                         [](const TweenPtr& t) { return t->IsActive() && !t->InSequence(); });
}

}  // namespace engine
