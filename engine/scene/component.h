#pragma once
// Components: the units of behaviour attached to scene objects. The engine calls their
// lifecycle hooks in a fixed order (see World); they own their resumable routines.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component_type.h"

namespace engine {

class SceneObject;
class World;
class Routine;
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject* object() const { return object_; }
    // Component lookup on the owning object, for brevity in game code.
    template <class T> T* GetComponent() const;
    // Whether this component is a T (its class or one derived from it).
    template <class T>
    bool Is() const {
        if (typeIndex_ < 0) return dynamic_cast<const T*>(this) != nullptr;
        std::int8_t& known = component_type::Answer(typeIndex_, component_type::IndexOf<T>());
        if (known < 0) known = dynamic_cast<const T*>(this) != nullptr;
        return known != 0;
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // Starts a routine: it runs at once up to its first wait. It ends when it returns, when
    // stopped, or when this component's object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // The type name shown by the inspector (namespace stripped).
    virtual std::string TypeName() const;
    // Adds the fields the inspector shows, under their own names.
    virtual void Describe(nlohmann::json& out) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroying_ = false;
    std::size_t registryIndex_ = SIZE_MAX;
    int typeIndex_ = -1;  // the index of the class it was created as (AddComponent)
};

}  // namespace engine
