#pragma once
// The live scene: root objects, the registry of components, deferred destroys and the
// delivery of lifecycle hooks.
//
// Order of hooks: Awake (once, when the object first exists active; an object created inactive
// gets it at its first activation), OnEnable, Start (once, in the frame's start pass, before the
// component's first Update), Update every frame, OnDisable, OnDestroy. Objects built inside a
// ConstructionScope (templates, stages) get their Awake and OnEnable only when the scope closes,
// so the builder wires every field first.
//
// The teardown lock. While the OnDisable and OnDestroy hooks of a teardown run, the tree is
// locked: what the hooks change is queued and applied once the walk is over, in this order:
//   1. the subtree's OnDisable hooks (every component of it), then its OnDestroy hooks;
//   2. the subtree is freed, and with it whatever the hooks attached to it or created below it
//      (those never woke, so they get no hooks) and any object the hooks moved out of it;
//   3. the queued changes, in the order they were made: components attached elsewhere wake
//      (Awake, OnEnable) and objects moved elsewhere move; a move into the freed subtree is
//      dropped;
//   4. the objects and components the hooks passed to Destroy, in that order, each by the same
//      rules.
// A stage change and the shutdown take two walks: the first tears down the stage's objects (or
// everything), the second what the first one's hooks made (with their hooks, like any object);
// what the second walk's hooks make never wakes and is freed with it, at a stage change unless
// it is marked to survive. So a hook that keeps spawning cannot keep a teardown going.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    std::vector<SceneObject*> roots() const;
    SceneObject* FindRoot(std::string_view name) const;
    // A node by path from a root: "Canvas/Hud/ButtonPause".
    SceneObject* FindPath(std::string_view path) const;

    // Frame passes.
    void RunStarts();
    void RunUpdates();
    void ProcessDestroys();

    // Replaces every root object not marked to survive (stage change); immediate, not deferred.
    void DestroyAllButSurvivors();
    // Immediate teardown of everything (engine shutdown).
    void Clear();

    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Every live, awoken component in creation order (the list may hold nulls mid-frame).
    template <class F>
    void ForEachComponent(F&& f) const {
        for (std::size_t i = 0; i < registry_.size(); ++i)
            if (auto* c = registry_[i]; c && c->awoken_) f(c);
    }
    std::size_t componentCount() const { return liveComponents_; }

    // Defers Awake/OnEnable of objects built inside the scope until it closes.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world_;
    };
    bool constructing() const { return constructionDepth_ > 0; }

    // --- used by SceneObject and Component ---
    void AddRoot(std::unique_ptr<SceneObject> o);
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* o);
    void MoveRoot(SceneObject* o, int index);
    int RootIndex(const SceneObject* o) const;
    void Register(Component* c);
    void QueueDestroy(SceneObject* o);
    void QueueDestroy(Component* c);
    void OnComponentAttached(Component* c);
    void OnActivationChanged(SceneObject* o);
    void OnEnabledChanged(Component* c);
    void MarkSurvivor(SceneObject* o);
    // While the tree is locked a move is queued; false when it should happen now.
    bool QueueMove(SceneObject* o, SceneObject* parent, bool worldPositionStays);

private:
    // What the lock is held for decides what happens to additions made meanwhile (see above).
    enum class Teardown { Frame, LastStageChangeWalk, LastShutdownWalk };
    class Lock {
    public:
        Lock(World& w, Teardown kind);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        World& world_;
    };
    struct Change {
        Ref<Component> wake;  // a component to wake, or
        Ref<SceneObject> move, parent;
        bool toRoot = false, worldPositionStays = true;
    };
    void ApplyChanges(Teardown kind);

    void DeliverActivation(SceneObject* o);
    void DeliverDeactivation(SceneObject* o);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void TeardownSubtree(SceneObject* o);
    void TeardownComponent(Component* c);
    void Unregister(Component* c);
    void DestroyNow(SceneObject* o);
    void ForgetSubtree(SceneObject* o);
    void DestroyQuietly(SceneObject* o);  // no hooks: for what never woke
    void DestroyQuietlyAllButSurvivors();
    // One walk of a stage change or the shutdown: every root object (but the survivors).
    void DestroyRoots(bool keepSurvivors, Teardown kind);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> registry_;
    std::size_t liveComponents_ = 0;
    bool registryHasHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<SceneObject>> constructed_;
    int constructionDepth_ = 0;
    int lockDepth_ = 0;
    Teardown lockKind_ = Teardown::Frame;
    std::vector<Change> changes_;
};

}  // namespace engine
