#pragma once
// Scene objects: a named node with an active flag, a transform and ordered children (sibling
// order is draw order). The tree owns its objects; everything else holds Refs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {

class World;

class SceneObject final : public Object {
public:
    // Creates an active object under parent, or as a root object when parent is null.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroying() const { return destroying_; }

    // --- hierarchy ---
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    // worldPositionStays: keep the world position (and rotation, scale) rather than the local values.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(std::size_t i) const { return children_[i].get(); }
    std::vector<SceneObject*> children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child by '/'-separated path of names, relative to this object; inactive ones included.
    SceneObject* Find(std::string_view path) const;
    // The '/'-separated path from the root object.
    std::string Path() const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // --- transform (layout units; rotation as three angles in degrees) ---
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 position() const;  // world position
    void SetPosition(Vector3 world);
    float worldRotationZ() const;
    Vector2 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // On this object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::vector<Component*> components() const;

private:
    friend class World;
    explicit SceneObject(std::string name) : name_(std::move(name)) {}
    Component* Attach(std::unique_ptr<Component> c);
    std::unique_ptr<SceneObject> DetachFromParent();

    std::string name_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool survivesStageChange_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// The object and everything below it live through every stage change. Root objects only.
void DontDestroyOnLoad(SceneObject* object);

// --- templates ---

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->typeIndex_ = component_type::IndexOf<T>();
    Attach(std::move(c));
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (c->template Is<T>()) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (c->template Is<T>()) out.push_back(static_cast<T*>(c.get()));
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_)
        for (auto* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
