/*
 * Keeps one Pool for each template path in a static registry. Spawn reuses a copy from the pool's
 * stack or instantiates a new one, which gets a PoolMember pointing back to its pool. Despawn
 * follows that pointer to return the copy, and destroys an object that has none.
 */
#include "game/core/vask_pool.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace tessaro {

std::map<std::string, std::shared_ptr<VaskPool::Pool>>& VaskPool::pools() {
    static std::map<std::string, std::shared_ptr<Pool>> registry;
    return registry;
}

void VaskPool::Init(const std::string& templatePath, int /*qty: a stack grows as needed*/) {
    // An empty path gets no pool, so Spawn returns null for it; a known path keeps its pool and
    // waiting copies.
    if (templatePath.empty() || pools().count(templatePath)) return;
    auto pool = std::make_shared<Pool>();
    pool->templatePath = templatePath;
    pools()[templatePath] = pool;
}

void VaskPool::Preload(const std::string& templatePath, engine::SceneObject* parent, int qty) {
    Init(templatePath, qty);
    // Copies are returned after all have been spawned: returning each at once would let the next
    // Spawn take it again, leaving one copy instead of qty.
    std::vector<engine::SceneObject*> spawned;
    for (int i = 0; i < qty; ++i)
        if (auto* o = Spawn(templatePath, parent)) spawned.push_back(o);
    for (auto* o : spawned) Despawn(o);
}

engine::SceneObject* VaskPool::Spawn(const std::string& templatePath, engine::SceneObject* parent) {
    Init(templatePath, DEFAULT_POOL_SIZE);
    auto it = pools().find(templatePath);
    return it == pools().end() ? nullptr : it->second->Spawn(parent);
}

void VaskPool::Despawn(engine::SceneObject* object) {
    if (!object) return;
    auto* member = object->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        engine::Destroy(object);
        return;
    }
    member->myPool->Despawn(object);
}

void VaskPool::Reset() { pools().clear(); }

engine::SceneObject* VaskPool::Pool::Spawn(engine::SceneObject* parent) {
    engine::SceneObject* copy = nullptr;
    while (!copy) {
        if (inactive.empty()) {
            copy = engine::Resources::Instantiate(templatePath, parent);
            if (!copy) return nullptr;  // no such template: logged by the resources
            copy->SetName(copy->name() + " (" + std::to_string(nextId) + ")");
            ++nextId;
            // The copy shares ownership of its pool, so a copy still in use when Reset clears the
            // registry can be despawned afterwards.
            auto self = pools()[templatePath];
            copy->AddComponent<PoolMember>()->myPool = self;
            break;
        }
        engine::Ref<engine::SceneObject> top = inactive.top();
        inactive.pop();
        // A copy may have been destroyed while it waited; it is dropped and the loop tries the
        // next, or instantiates once the stack is empty.
        if (top && !top->destroying()) copy = top.get();
    }
    copy->SetActive(true);
    copy->SetParent(parent, false);
    return copy;
}

void VaskPool::Pool::Despawn(engine::SceneObject* object) {
    object->SetActive(false);
    // A tween left running would carry on into the copy's next use.
    engine::tween::Kill(object);
    inactive.push(engine::Ref<engine::SceneObject>(object));
}

}  // namespace tessaro
