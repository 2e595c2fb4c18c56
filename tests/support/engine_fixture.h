#pragma once
// Shared helpers for the engine tests: a fresh engine per test and a component that records
// its lifecycle hooks into a shared journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class EngineTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine: hooks still write to it at teardown
    engine::Engine eng;
};

// Writes "<tag>.<Hook>" for every hook it receives.
class Recorder : public engine::Component {
public:
    Recorder(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); if (onStart) onStart(*this); }
    void Update() override { Note("Update"); if (onUpdate) onUpdate(*this); }
    void OnDisable() override { Note("OnDisable"); if (onDisable) onDisable(*this); }
    void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(*this); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { j_->push_back(tag_ + "." + hook); }
    Journal* j_;
    std::string tag_;
};

// The journal entries that start with prefix, in order.
inline Journal Only(const Journal& j, const std::string& prefix) {
    Journal out;
    for (auto& s : j)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

}  // namespace enginetest
