#pragma once
// Resumable routines as C++20 coroutines. A function returning Routine may co_await
//   NextFrame{}        resumes in the next frame, after Update
//   EndOfFrame{}       resumes at the end of this frame, after rendering
//   Seconds{t}         resumes after t seconds of game (scaled) time
//   SecondsRealtime{t} resumes after t seconds of real time
//   WaitUntil{pred}    resumes in the first frame where pred() is true
//   an AsyncOperation  resumes once it is done (a stage load)
// Routines are started by Component::StartCoroutine and belong to that component.
#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/compat.h"
#include "engine/runtime/time.h"
#include "engine/scene/component.h"

namespace engine {

// Progress of something that completes on a later frame (a stage load).
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::function<void()> completed;
};

enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Predicate, Operation };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::int64_t frame = 0;
        std::function<bool()> predicate;
        std::shared_ptr<AsyncOperation> operation;

        Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // no exceptions across game code
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct SecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct AwaitOperation {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline AwaitOperation operator co_await(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }

// The scheduler: owns every running routine.
class Routines {
public:
    Routines();
    ~Routines();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    std::size_t count() const;
    // True while any routine exists (it may be due in any frame).
    bool AnyDueEveryFrame() const;
    // Real seconds until the first waiting routine is due, for a loop that sleeps while nothing
    // happens: 0 for one that must be looked at every frame (next frame, end of frame, a
    // condition, a load); none when no routine waits at all. Game-time waits count at the
    // current time scale (never, while it is 0).
    std::optional<double> SecondsUntilDue(const TimeState& time) const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        std::uint64_t id;
        bool running = false;
        bool cancelled = false;
    };
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Sweep();
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    bool needsSweep_ = false;
};

}  // namespace engine
