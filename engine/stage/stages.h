#pragma once
// Stages (scenes) by name. Loading is asynchronous: a load asked for in one frame completes at
// the start of the next frame. Completing replaces every root object not marked to survive with
// the new stage's objects (their Awake and OnEnable run as the stage is built), then reports done.
//
// Order pinned by tests: in the frame a load completes, the operation is done before that
// frame's start pass, so the new stage's Start hooks run in the same frame, before any routine
// waiting on the operation resumes (routines resume after Update).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

class Stages {
public:
    using Builder = std::function<void()>;

    void Register(std::string name, Builder build);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    // Null (and a log line) when no stage has that name.
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    // Loads at once (the first stage at start-up). Asked for from inside a frame, the swap
    // happens at the end of that frame, after its deferred destroys.
    bool LoadNow(const std::string& name);
    const std::string& current() const { return current_; }
    bool loading() const { return !pending_.empty() || !deferred_.empty(); }

    // Called by the frame loop.
    void CompletePending();
    void CompleteDeferred();

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::int64_t askedInFrame;
    };
    void Build(const std::string& name);
    std::map<std::string, Builder> builders_;
    std::vector<Pending> pending_;
    std::string deferred_;
    std::string current_;
};

}  // namespace engine
