#pragma once
// An object pool for copies of a template: copies come from a stack of inactive ones and go back
// there instead of being destroyed. Templates are known by their resource path.
#include <map>
#include <memory>
#include <stack>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

namespace tessaro {

class VaskPool {
public:
    static void Preload(const std::string& templatePath, engine::SceneObject* parent, int qty);
    static engine::SceneObject* Spawn(const std::string& templatePath, engine::SceneObject* parent);
    static void Despawn(engine::SceneObject* object);
    // Forgets every pool (between tests; the game's registry lives for the whole run).
    static void Reset();

private:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    struct Pool {
        int nextId = 1;
        std::stack<engine::Ref<engine::SceneObject>> inactive;
        std::string templatePath;

        engine::SceneObject* Spawn(engine::SceneObject* parent);
        void Despawn(engine::SceneObject* object);
    };

    class PoolMember : public engine::Component {
    public:
        std::shared_ptr<Pool> myPool;
    };

    static void Init(const std::string& templatePath, int qty);
    static std::map<std::string, std::shared_ptr<Pool>>& pools();
};

}  // namespace tessaro
