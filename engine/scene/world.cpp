/*
 * Drives component lifecycles and owns the root objects. Attaching or activating leads to Awake
 * and OnEnable, RunStarts then delivers Start, and RunUpdates visits the started, enabled
 * components in the registry. Destruction is queued and carried out by ProcessDestroys, which
 * disables, runs OnDestroy, unregisters and finally frees. During a teardown a lock makes
 * reparenting and first wakings wait in a change list, applied when the outermost lock is
 * released. Refs are used in the queues because hooks may destroy what is waiting there.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/routine/routine.h"

namespace engine {

World::World() = default;
World::~World() { Clear(); }

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* World::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

// Leading slashes are dropped, so "/UI/Menu" looks for "Menu" below a root named "UI". If several
// roots share that name, each is tried until one contains the rest of the path.
SceneObject* World::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (auto* hit = r->Find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

// --- registry ---

void World::Register(Component* c) {
    // The stored position lets Unregister find the entry without a search.
    c->registryIndex_ = registry_.size();
    registry_.push_back(c);
    ++liveComponents_;
}

void World::Unregister(Component* c) {
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
        // The slot is blanked rather than erased, so the stored indexes of other components and a
        // running update loop keep their positions. ProcessDestroys closes the gaps later.
        registry_[c->registryIndex_] = nullptr;
        registryHasHoles_ = true;
        --liveComponents_;
    }
    // ForgetSubtree reads this value as a sign that the component has already been torn down.
    c->registryIndex_ = SIZE_MAX;
}

void World::AddRoot(std::unique_ptr<SceneObject> o) {
    o->parent_ = nullptr;
    roots_.push_back(std::move(o));
}

std::unique_ptr<SceneObject> World::TakeRoot(SceneObject* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == o; });
    if (it == roots_.end()) return nullptr;
    auto self = std::move(*it);
    roots_.erase(it);
    return self;
}

int World::RootIndex(const SceneObject* o) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == o) return int(i);
    return -1;
}

void World::MoveRoot(SceneObject* o, int index) {
    auto self = TakeRoot(o);
    if (!self) return;
    // The object is already out of the list, so size() itself is a valid target and means last.
    index = std::clamp(index, 0, int(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(self));
}

void World::MarkSurvivor(SceneObject* o) { o->survivesStageChange_ = true; }

// --- the teardown lock ---

World::Lock::Lock(World& w, Teardown kind) : world_(w) {
    // Only the outermost lock decides the kind; nested ones just deepen the count.
    if (world_.lockDepth_++ == 0) world_.lockKind_ = kind;
}

World::Lock::~Lock() {
    // The depth reaches zero before the changes are applied, so the moves and wakings run directly
    // instead of being queued again.
    if (--world_.lockDepth_ == 0) world_.ApplyChanges(world_.lockKind_);
}

bool World::QueueMove(SceneObject* o, SceneObject* parent, bool worldPositionStays) {
    if (lockDepth_ == 0) return false;
    Change move;
    move.move = Ref<SceneObject>(o);
    move.parent = Ref<SceneObject>(parent);
    // Tells a requested move to the root level from a parent whose Ref has become empty by the
    // time the move is applied.
    move.toRoot = parent == nullptr;
    move.worldPositionStays = worldPositionStays;
    changes_.push_back(std::move(move));
    return true;
}

namespace {
// Checks the ancestors too, because queueing an object for destruction flags only that object and
// not its descendants.
bool Dying(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->destroying()) return true;
    return false;
}
}  // namespace

void World::ApplyChanges(Teardown kind) {
    // Freed first: what must not outlive this teardown never wakes.
    if (kind == Teardown::LastShutdownWalk) {
        changes_.clear();
        while (!roots_.empty()) DestroyQuietly(roots_.back().get());
        return;
    }
    if (kind == Teardown::LastStageChangeWalk) DestroyQuietlyAllButSurvivors();
    // Applying may wake hooks that queue more (they run unlocked, so nothing is queued anew).
    auto changes = std::move(changes_);
    changes_.clear();
    for (auto& change : changes) {
        if (Component* c = change.wake.get()) {
            // The conditions are tested again because earlier changes in the list may have
            // deactivated or doomed the object since the waking was queued.
            if (!c->destroying_ && !Dying(c->object_) && c->object_->activeInHierarchy()) ActivateComponent(c);
        } else if (SceneObject* o = change.move.get()) {
            SceneObject* parent = change.parent.get();
            if (Dying(o) || (!change.toRoot && (!parent || Dying(parent)))) continue;
            // This time SetParent does the move itself, since QueueMove declines when no lock is
            // held.
            o->SetParent(parent, change.worldPositionStays);
        }
    }
}

// --- activation ---

World::ConstructionScope::ConstructionScope(World& w) : world_(w) { ++world_.constructionDepth_; }

World::ConstructionScope::~ConstructionScope() {
    // Only the outermost scope wakes what was built, so nested construction finishes as a whole
    // before any Awake runs.
    if (--world_.constructionDepth_ > 0) return;
    auto built = std::move(world_.constructed_);
    world_.constructed_.clear();
    // An object may be listed more than once; its second visit finds the hooks delivered and does
    // nothing.
    for (auto& ref : built) {
        SceneObject* o = ref.get();
        if (!o || o->destroying_ || !o->activeInHierarchy()) continue;
        // Built by a teardown hook: wakes once the teardown is over (ActivateComponent queues).
        for (Component* c : o->components())
            if (!c->destroying_ && o->activeInHierarchy()) world_.ActivateComponent(c);
    }
}

void World::OnComponentAttached(Component* c) {
    pendingStart_.emplace_back(c);
    if (constructionDepth_ > 0) {
        // Comparing with the last entry is enough to fold several components attached in a row to
        // one object into a single entry.
        if (constructed_.empty() || constructed_.back().get() != c->object_) constructed_.emplace_back(c->object_);
        return;
    }
    if (c->object_->activeInHierarchy()) ActivateComponent(c);
}

// Awake runs once, then OnEnable if the component is still eligible. Each flag is set before its
// hook so that a nested call does not deliver it twice. Only the first waking waits for a teardown
// lock; a component already awoken can be enabled again at once.
void World::ActivateComponent(Component* c) {
    if (!c->awoken_ && lockDepth_ > 0) {
        Change wake;
        wake.wake = Ref<Component>(c);
        changes_.push_back(std::move(wake));
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake because that hook may have disabled or destroyed the component or
    // deactivated its object.
    if (c->enabled_ && !c->enableDelivered_ && !c->destroying_ && c->object_->activeInHierarchy()) {
        c->enableDelivered_ = true;
        c->OnEnable();
    }
}

void World::DeactivateComponent(Component* c) {
    if (c->enableDelivered_) {
        // Cleared before the hook, so a nested disable does not deliver OnDisable again.
        c->enableDelivered_ = false;
        c->OnDisable();
    }
}

void World::OnActivationChanged(SceneObject* o) {
    if (o->activeInHierarchy())
        DeliverActivation(o);
    else
        DeliverDeactivation(o);
}

// Wakes an object's own components before its children. Children switched off themselves are
// skipped along with everything below them.
void World::DeliverActivation(SceneObject* o) {
    if (!o->activeInHierarchy() || o->destroying_) return;
    for (Component* c : o->components()) {
        if (c->destroying_) continue;
        if (constructionDepth_ > 0 && !c->awoken_) {
            constructed_.emplace_back(o);
            continue;
        }
        ActivateComponent(c);
        if (!o->activeInHierarchy()) return;  // a hook turned it off again
    }
    for (SceneObject* child : o->children())
        if (child->activeSelf_) DeliverActivation(child);
}

void World::DeliverDeactivation(SceneObject* o) {
    for (Component* c : o->components()) {
        DeactivateComponent(c);
        // Routines are stopped for every component here, even one that was disabled and so gets no
        // OnDisable.
        Engine::Current().routines().StopAll(c);
    }
    for (SceneObject* child : o->children())
        if (child->activeSelf_) DeliverDeactivation(child);  // an inactive child was already off
}

void World::OnEnabledChanged(Component* c) {
    if (c->enabled_) {
        // A component that has not awoken yet only keeps its flag; its first activation reads it.
        if (c->awoken_ && c->object_->activeInHierarchy()) ActivateComponent(c);
    } else {
        DeactivateComponent(c);
    }
}

// --- frame passes ---

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // Start may create components; those appended here start in this same pass. Components
    // not yet active stay queued (compacted in place: no allocation per frame).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // Entries that are dead, started or doomed are dropped by not being counted as kept.
        if (!c || c->started_ || c->destroying_) continue;
        if (!c->awoken_ || !c->enableDelivered_) {
            // With A waiting, B ready and C waiting, A stays at 0, B starts, C moves from 2 to 1,
            // and the list shrinks to two entries.
            if (kept != i) pendingStart_[kept] = std::move(pendingStart_[i]);
            ++kept;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    pendingStart_.resize(kept);
}

void World::RunUpdates() {
    const std::size_t n = registry_.size();  // components added meanwhile wait for their Start
    // Indexing rather than iterators, because an Update that attaches components can make the
    // registry reallocate.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->started_ && c->enableDelivered_ && !c->destroying_) c->Update();
    }
}

void World::QueueDestroy(SceneObject* o) {
    if (o->destroying_) return;
    // The flag also prevents a second queueing. Components and descendants get theirs later, in
    // TeardownSubtree.
    o->destroying_ = true;
    destroyObjects_.emplace_back(o);
}

void World::QueueDestroy(Component* c) {
    if (c->destroying_) return;
    c->destroying_ = true;
    destroyComponents_.emplace_back(c);
}

void World::ProcessDestroys() {
    // OnDisable and OnDestroy hooks may queue further destruction, so the passes repeat until both
    // lists are empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            // Held until after the erase below, so changes requested by the hooks are applied once
            // the component is gone.
            Lock lock(*this, lockDepth_ > 0 ? lockKind_ : Teardown::Frame);
            TeardownComponent(c);
            auto& list = c->object_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) DestroyNow(o);
    }
    if (registryHasHoles_) {
        registry_.erase(std::remove(registry_.begin(), registry_.end(), nullptr), registry_.end());
        // Positions shift when gaps close: in A, null, B the last entry moves from 2 to 1, and
        // Unregister would miss it with the old index.
        for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
        registryHasHoles_ = false;
    }
}

void World::TeardownComponent(Component* c) {
    DeactivateComponent(c);
    Engine::Current().routines().StopAll(c);
    // A component that never awoke gets no OnDestroy, and clearing the flag first keeps the hook
    // from running twice.
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    Unregister(c);
}

void World::TeardownSubtree(SceneObject* o) {
    o->destroying_ = true;
    // Disable the whole subtree first, then destroy: OnDisable hooks run before any OnDestroy.
    std::vector<SceneObject*> all{o};
    // The list grows while it is read, which visits parents before their children; hence the index
    // and the size test on each round.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (SceneObject* ch : all[i]->children()) all.push_back(ch);
    for (SceneObject* x : all)
        for (Component* c : x->components()) {
            // Flagged before OnDisable so that the hook cannot get the component enabled again.
            c->destroying_ = true;
            DeactivateComponent(c);
            Engine::Current().routines().StopAll(c);
        }
    for (SceneObject* x : all)
        for (Component* c : x->components()) TeardownComponent(c);
}

void World::DestroyNow(SceneObject* o) {
    // Declared before owned, so the lock outlives the subtree's memory and queued changes meet
    // only empty Refs to it.
    Lock lock(*this, lockDepth_ > 0 ? lockKind_ : Teardown::Frame);
    TeardownSubtree(o);
    // What the hooks attached to the dying subtree never woke; it goes with it, without hooks.
    ForgetSubtree(o);
    auto owned = o->DetachFromParent();
    owned.reset();
}

// Silences and unregisters a subtree without calling hooks. Freeing it without this step would
// leave dangling pointers in the registry and routines for dead components.
void World::ForgetSubtree(SceneObject* o) {
    for (auto& c : o->components_) {
        c->destroying_ = true;
        c->enableDelivered_ = false;
        if (c->registryIndex_ == SIZE_MAX) continue;  // torn down already
        Engine::Current().routines().StopAll(c.get());
        Unregister(c.get());
    }
    for (auto& ch : o->children_) ForgetSubtree(ch.get());
}

void World::DestroyRoots(bool keepSurvivors, Teardown kind) {
    Lock lock(*this, kind);
    std::vector<Ref<SceneObject>> doomed;  // Refs: a hook may take a root down meanwhile
    for (auto& r : roots_)
        if (!keepSurvivors || !r->survivesStageChange_) doomed.emplace_back(r.get());
    for (auto& r : doomed)
        if (SceneObject* o = r.get()) DestroyNow(o);
    // Runs under the same lock, so destruction queued by the hooks finishes before the lock
    // applies the waiting changes.
    ProcessDestroys();
}

void World::DestroyAllButSurvivors() {
    // Objects that the dying stage's hooks create go too (second walk), or they would leak into
    // the new stage.
    DestroyRoots(true, Teardown::Frame);
    DestroyRoots(true, Teardown::LastStageChangeWalk);
    ProcessDestroys();  // what the survivors' woken additions destroyed
}

void World::DestroyQuietlyAllButSurvivors() {
    std::vector<Ref<SceneObject>> leftovers;
    for (auto& r : roots_)
        if (!r->survivesStageChange_) leftovers.emplace_back(r.get());
    for (auto& r : leftovers)
        if (SceneObject* o = r.get()) DestroyQuietly(o);
}

// The first walk destroys every root with hooks. The second takes what those hooks created, and
// releasing its lock frees any remainder quietly, so the lists are reset only once no roots are
// left.
void World::Clear() {
    DestroyRoots(false, Teardown::Frame);
    DestroyRoots(false, Teardown::LastShutdownWalk);
    destroyObjects_.clear();
    destroyComponents_.clear();
    pendingStart_.clear();
    registry_.clear();
    liveComponents_ = 0;
}

void World::DestroyQuietly(SceneObject* o) {
    ForgetSubtree(o);
    auto owned = o->DetachFromParent();
    owned.reset();
}

void World::BroadcastPause(bool paused) {
    ForEachComponent([&](Component* c) {
        // A component queued for destruction stays alive until ProcessDestroys, so it has to be
        // filtered out here.
        if (!c->destroying_) c->OnApplicationPause(paused);
    });
}

void World::BroadcastQuit() {
    ForEachComponent([&](Component* c) {
        if (!c->destroying_) c->OnApplicationQuit();
    });
}

}  // namespace engine
