#pragma once
// Work handed to the main thread: a device service that finishes on a thread of its own posts
// its completion here, and the frame loop runs it at the start of the next frame.
#include <functional>

namespace engine::MainThread {

// Thread-safe.
void Post(std::function<void()> task);
// Runs every task posted so far, in order (the frame loop calls it).
void Drain();
bool HasPending();
// Called (on the posting thread) after every Post: a window asleep at rest wakes for the task.
void SetWakeHook(std::function<void()> hook);

}  // namespace engine::MainThread
