/*
 * Schedules coroutines by storing in each promise what it waits for and the first frame in which
 * it may go on. Start runs a routine up to its first wait; from then on the two passes that the
 * engine's frame calls, one after Update and one after rendering, test the stored wait and resume
 * what is due. A finished or stopped routine only loses its handle. Its entry stays until Sweep at
 * the end of a pass, so indexes hold while routines start and stop one another.
 */
#include "engine/routine/routine.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace engine {
namespace {
TimeState& Now() { return Engine::Current().time(); }
// Frame times are floats: a wait is over when the clock is this close to its end.
constexpr double kTimeSlack = 1e-6;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.frame = Now().frameCount + 1;
}
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::EndOfFrame;
    // Stamped with the current frame, not the next, so a routine that suspends during Update still
    // goes on at the end of this same frame.
    p.frame = Now().frameCount;
}
void Seconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::GameTime;
    p.until = Now().time + seconds;
    p.frame = Now().frameCount + 1;  // never resumes in the frame it started waiting
}
void SecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::RealTime;
    p.until = Now().unscaledTime + seconds;
    p.frame = Now().frameCount + 1;
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Predicate;
    p.predicate = predicate;
    p.frame = Now().frameCount + 1;
}
void AwaitOperation::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Operation;
    p.operation = op;
    p.frame = Now().frameCount + 1;
}

Routines::Routines() = default;
Routines::~Routines() {
    // The size is read again on each round, since destroying a frame can start further routines.
    for (std::size_t i = 0; i < entries_.size(); ++i) Finish(*entries_[i]);
}

void Routines::Finish(Entry& e) {
    // Out of the entry first: the frame's locals may reach back in here as they are destroyed.
    if (auto h = std::exchange(e.handle, {})) h.destroy();
    needsSweep_ = true;
}

// Takes the coroutine frame over from the Routine, whose destructor then has nothing to destroy.
// The entry is stored before the first Resume, so the routine can already be stopped through its
// owner while it runs. One that never waits is finished by the time its handle is returned.
RoutineHandle Routines::Start(Component* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    // Each entry has its own allocation, so references to it stay valid when a running routine
    // starts another and the vector grows.
    auto entry = std::make_unique<Entry>(Entry{handle, owner, nextId_++});
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    RoutineHandle id{raw->id};
    Resume(*raw);  // runs up to its first wait
    return id;
}

// While running is set, the frame is executing and must not be destroyed or resumed, so Stop and
// StopAll only mark it cancelled and the passes skip it. The wait is cleared first; the next
// awaiter fills it in again.
void Routines::Resume(Entry& e) {
    e.running = true;
    e.handle.promise().wait = WaitKind::None;
    e.handle.resume();
    e.running = false;
    if (e.handle.done() || e.cancelled) Finish(e);
}

void Routines::Stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->id != handle.id || !e->handle) continue;
        if (e->running)
            e->cancelled = true;  // destroyed when it next suspends
        else
            Finish(*e);
    }
}

void Routines::StopAll(const Component* owner) {
    if (entries_.empty()) return;
    // Indexes: a finishing frame's locals may start routines.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->owner != owner || !e->handle) continue;
        if (e->running)
            e->cancelled = true;
        else
            Finish(*e);
    }
}

void Routines::ResumeAfterUpdate() {
    const TimeState& t = Now();
    // Routines started during this pass wait for a later frame (their frame stamp is ahead).
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (!e->handle || e->running) continue;
        auto& p = e->handle.promise();
        // The stamp comes before the wait itself: Seconds{0} awaited in frame 10 has its time up
        // at once but is held back until frame 11.
        if (p.frame > t.frameCount) continue;
        bool due = false;
        switch (p.wait) {
            case WaitKind::NextFrame: due = true; break;
            // With Seconds{1} awaited at 2.0, until is 3.0, and a clock at 2.9999995 already
            // counts as due.
            case WaitKind::GameTime: due = t.time >= p.until - kTimeSlack; break;
            case WaitKind::RealTime: due = t.unscaledTime >= p.until - kTimeSlack; break;
            case WaitKind::Predicate: due = p.predicate && p.predicate(); break;
            case WaitKind::Operation: due = !p.operation || p.operation->isDone; break;
            default: break;
        }
        if (due) Resume(*entries_[i]);
    }
    Sweep();
}

void Routines::ResumeEndOfFrame() {
    const auto frame = Now().frameCount;
    // A routine that starts in this pass and waits for the end of the frame gets the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (!e->handle || e->running) continue;
        auto& p = e->handle.promise();
        if (p.wait == WaitKind::EndOfFrame && p.frame <= frame) Resume(*entries_[i]);
    }
    Sweep();
}

void Routines::Sweep() {
    if (!needsSweep_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->handle; }),
                   entries_.end());
    needsSweep_ = false;
}

// Counts live handles, not entries, because ended routines linger until the next Sweep.
std::size_t Routines::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return bool(e->handle); });
}

std::optional<double> Routines::SecondsUntilDue(const TimeState& t) const {
    std::optional<double> soonest;
    auto consider = [&](double seconds) { soonest = soonest ? std::min(*soonest, seconds) : seconds; };
    for (auto& e : entries_) {
        if (!e->handle) continue;
        const auto& p = e->handle.promise();
        switch (p.wait) {
            case WaitKind::GameTime:
                // Converts game seconds to real ones: 2 seconds left at a time scale of 0.5 are 4
                // real seconds.
                if (t.timeScale > 0) consider(std::max(0.0, (p.until - t.time) / double(t.timeScale)));
                break;
            case WaitKind::RealTime: consider(std::max(0.0, p.until - t.unscaledTime)); break;
            default: consider(0); break;
        }
    }
    return soonest;
}

bool Routines::AnyDueEveryFrame() const {
    for (auto& e : entries_)
        if (e->handle) return true;
    return false;
}

}  // namespace engine
