/*
 * Keeps one mutex-guarded task list that any thread can append to and the frame loop empties.
 * Neither the wake hook nor a task runs with the lock held, so both can call back in here without
 * a deadlock.
 */
#include "engine/runtime/main_thread.h"

#include <mutex>
#include <vector>

namespace engine::MainThread {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    std::function<void()> wake;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

}  // namespace

void Post(std::function<void()> task) {
    auto& q = TheQueue();
    std::function<void()> wake;
    {
        std::lock_guard lock(q.mutex);
        q.tasks.push_back(std::move(task));
        wake = q.wake;
    }
    if (wake) wake();
}

void SetWakeHook(std::function<void()> hook) {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.wake = std::move(hook);
}

void Drain() {
    std::vector<std::function<void()>> tasks;
    {
        auto& q = TheQueue();
        std::lock_guard lock(q.mutex);
        // Swapping empties the shared list, so work posted by a running task waits for the next
        // Drain.
        tasks.swap(q.tasks);
    }
    for (auto& t : tasks) t();
}

bool HasPending() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return !q.tasks.empty();
}

}  // namespace engine::MainThread
