/*
 * Lays tweens and callbacks on one time axis and plays them by seeking. The building calls fix
 * each item's start at once, from the length so far or from lastStart_. On playback Apply receives
 * the eased position, finishes the loops that were passed and lets Sweep move the children. Items
 * stay in the order they were added, not in order of start, so of two tweens writing one value the
 * later added wins on a forward sweep.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() : Tween(0, Ease::Linear) {}  // a timeline plays at an even pace

// The child's delay is moved into its start. With 2 seconds so far, a child with delay 0.5 and
// length 1 starts at 2.5 and stretches the timeline to 3.5.
void Sequence::Place(float start, TweenPtr t) {
    if (!t) return;
    const Joined joined = JoinTimeline(*t);
    start += joined.delay;
    items_.push_back({start, joined.length, t, nullptr});
    lastStart_ = start;
    SetDuration(std::max(duration(), float(start + joined.length)));
}

SequencePtr Sequence::Append(TweenPtr t) {
    Place(duration(), std::move(t));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::Join(TweenPtr t) {
    Place(lastStart_, std::move(t));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::Insert(float at, TweenPtr t) {
    // Restored afterwards, so Join still pairs with the last appended item and not with this one.
    float keep = lastStart_;
    Place(std::max(0.0f, at), std::move(t));
    lastStart_ = keep;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::AppendInterval(float seconds) {
    // A Join after the interval starts together with the gap, not after it.
    lastStart_ = duration();
    SetDuration(duration() + std::max(0.0f, seconds));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& it : items_) it.start += seconds;
    lastStart_ += seconds;
    SetDuration(duration() + seconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::AppendCallback(std::function<void()> f) {
    items_.push_back({duration(), 0, nullptr, std::move(f)});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::InsertCallback(float at, std::function<void()> f) {
    at = std::max(0.0f, at);
    items_.push_back({at, 0, nullptr, std::move(f)});
    SetDuration(std::max(duration(), at));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::Apply(float eased) {
    const double pos = double(eased) * duration();
    const std::int64_t loop = currentLoop();
    if (!entered_) {
        entered_ = true;
        headLoop_ = 0;
        // Below zero, so that a callback placed at 0 passes the from < start test on the first
        // sweep.
        head_ = kBeforeStart;
    }
    // Finish every loop passed since the last frame, turning or rewinding at each boundary.
    for (int guard = 0; headLoop_ < loop && !IsKilled() && guard < 100000; ++guard) {
        const bool forward = !yoyo() || headLoop_ % 2 == 0;
        const double boundary = forward ? double(duration()) : 0.0;
        // In a restart loop of length 2, going from 1.5 to 0.3 of the next loop sweeps 1.5 to 2,
        // rewinds, then sweeps from before the start to 0.3.
        Sweep(head_, boundary);
        ++headLoop_;
        if (yoyo()) {
            head_ = boundary;
        } else {
            Rewind();
            head_ = kBeforeStart;
        }
    }
    if (headLoop_ > loop) headLoop_ = loop;  // sought back by an enclosing timeline
    if (!IsKilled()) Sweep(head_, pos);
    head_ = pos;
}

void Sequence::Sweep(double from, double to) {
    // Indexes, not iterators: a callback may add to this timeline or kill it.
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size() && !IsKilled(); ++i) {
            const Item& it = items_[i];
            if (it.tween) {
                if (to >= it.start && from <= it.start + it.length) {
                    // Copied because a callback may grow items_ and leave the reference dangling.
                    TweenPtr t = it.tween;
                    Seek(*t, std::clamp(to - it.start, 0.0, it.length));
                }
            } else if (from < it.start && it.start <= to) {
                auto callback = it.callback;
                if (callback) callback();
            }
        }
    } else {
        for (std::size_t i = items_.size(); i-- > 0 && !IsKilled();) {
            if (i >= items_.size()) continue;
            const Item& it = items_[i];
            if (it.tween) {
                // A tween that has not begun is skipped, as seeking it would make it read its
                // start value while the head moves back.
                if (it.tween->HasBegun() && to <= it.start + it.length && from >= it.start) {
                    TweenPtr t = it.tween;
                    Seek(*t, std::clamp(to - it.start, 0.0, it.length));
                }
            } else if (to <= it.start && it.start < from) {
                auto callback = it.callback;
                if (callback) callback();
            }
        }
    }
}

// Goes last to first, so that where tweens share a value the earliest one restores its start last.
void Sequence::Rewind() {
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (i >= items_.size()) continue;
        if (TweenPtr t = items_[i].tween; t && t->HasBegun()) Seek(*t, 0);
    }
}

int Sequence::KillNested(const void* key) {
    int n = 0;
    for (auto& it : items_) {
        if (!it.tween) continue;
        if (it.tween->IsActive() && it.tween->HasTarget(key)) {
            // The item keeps its slot, so the timing of the others does not change.
            it.tween->Kill();
            ++n;
        }
        if (auto* s = dynamic_cast<Sequence*>(it.tween.get())) n += s->KillNested(key);
    }
    return n;
}

}  // namespace engine
