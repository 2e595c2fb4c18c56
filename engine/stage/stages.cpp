/*
 * Keeps stage builders by name and swaps stages in two steps: the world drops its non-survivors,
 * then the builder runs. A queued load reaches this in CompletePending once the frame number has
 * moved on, and an immediate load reaches it directly or, from inside a frame, through the name
 * parked in deferred_.
 */
#include "engine/stage/stages.h"

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {

void Stages::Register(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }

std::shared_ptr<AsyncOperation> Stages::LoadAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("no stage named '{}'", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({name, op, Engine::Current().time().frameCount});
    return op;
}

bool Stages::LoadNow(const std::string& name) {
    if (!Has(name)) {
        Log::Error("no stage named '{}'", name);
        return false;
    }
    if (Engine::Current().inFrame()) {
        // The caller is a hook inside the frame's walk: tearing the tree down now would free it
        // under its feet. The stage is swapped in as the frame ends.
        deferred_ = name;
        return true;
    }
    Engine::Current().world().DestroyAllButSurvivors();
    Build(name);
    return true;
}

void Stages::CompleteDeferred() {
    if (deferred_.empty()) return;
    // Emptied before the swap, so a request parked by a hook during it is kept for the next call.
    std::string name = std::move(deferred_);
    deferred_.clear();
    Engine::Current().world().DestroyAllButSurvivors();
    Build(name);
}

void Stages::Build(const std::string& name) {
    current_ = name;
    {
        World::ConstructionScope scope(Engine::Current().world());
        builders_.at(name)();
    }
    Trace::Mark("stage " + name);
}

void Stages::CompletePending() {
    const auto frame = Engine::Current().time().frameCount;
    // A load asked for in frame 10 completes in frame 11. One requested by a hook during this loop
    // carries the current number and waits.
    while (!pending_.empty() && pending_.front().askedInFrame < frame) {
        Pending p = std::move(pending_.front());
        pending_.erase(pending_.begin());
        Engine::Current().world().DestroyAllButSurvivors();
        Build(p.name);
        p.op->progress = 1;
        p.op->isDone = true;
        if (p.op->completed) p.op->completed();
    }
}

}  // namespace engine
