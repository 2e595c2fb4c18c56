/*
 * Keeps the object tree and computes its transforms. Each parent owns its children through
 * unique_ptr, while parentless objects are owned by the world's root list, so every move hands
 * ownership from one list to the other. World transforms are not cached: each query walks the
 * parent chain and composes local values. Changes that can alter whether an object is active, and
 * newly attached components, are reported to the world, which runs the lifecycle hooks.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/engine.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

World& TheWorld() { return Engine::Current().world(); }

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// 2D affine part of a local transform: translation, rotation about z, scale.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    float tz = 0;
    // The right operand acts first: (A * B).Apply(p) equals A.Apply(B.Apply(p)). That is why a
    // parent multiplies from the left. Depth is only added, never rotated or scaled.
    Affine operator*(const Affine& o) const {
        Affine r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        r.tz = tz + o.tz;
        return r;
    }
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vector3 ApplyInverse(Vector3 p) const {
        float det = a * d - b * c;
        // A zero scale flattens the plane and has no inverse, so x and y fall back to 0 instead of
        // dividing by almost nothing.
        if (std::abs(det) < 1e-12f) return {0, 0, p.z - tz};
        float x = p.x - tx, y = p.y - ty;
        // With scale (2, 3), no rotation and no offset, det is 6, so world x = 10 gives 3 * 10 / 6
        // = 5.
        return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - tz};
    }
};

// Scales first, then rotates, then translates. Only the z angle and the x and y scale take part.
// For 90 degrees and scale (2, 1), a = 0, b = 2, c = -1, d = 0, so (1, 0) maps to (0, 2).
Affine LocalAffine(Vector3 pos, Vector3 euler, Vector3 scale) {
    float r = euler.z * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = pos.x;
    m.ty = pos.y;
    m.tz = pos.z;
    return m;
}

Affine WorldAffine(const SceneObject* o) {
    Affine m = LocalAffine(o->localPosition(), o->localEulerAngles(), o->localScale());
    for (const SceneObject* p = o->parent(); p; p = p->parent())
        m = LocalAffine(p->localPosition(), p->localEulerAngles(), p->localScale()) * m;
    return m;
}

}  // namespace

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    // Moving the unique_ptr into a list does not move the object, so this pointer stays valid for
    // the return.
    SceneObject* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        TheWorld().AddRoot(std::move(o));
    }
    return raw;
}

SceneObject::~SceneObject() {
    // Dead before anything below goes: a Ref to a half-destroyed object must read empty.
    MarkDead();
    // Children first, then own components; each marks its liveness dead as it goes.
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the flag changes nothing in the hierarchy, so no hooks are due; the
    // new value takes effect when the parent is activated.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) TheWorld().OnActivationChanged(this);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Hands ownership to the caller, who must store the result or the object is destroyed with its
// subtree. For an object without a parent the result is null if the world does not list it as a
// root.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (!parent_) return TheWorld().TakeRoot(this);
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    if (TheWorld().QueueMove(this, parent, worldPositionStays)) return;  // a teardown's hooks run
    // These values depend on the parent chain, so they must be read before the object is detached.
    bool wasActive = activeInHierarchy();
    Affine before = WorldAffine(this);
    float worldRot = worldRotationZ();
    Vector2 worldScale = lossyScale();

    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        TheWorld().AddRoot(std::move(self));
    }

    if (worldPositionStays) {
        Vector3 worldPos = before.Apply({0, 0, 0});
        // Position can be set before rotation and scale because it is converted through the
        // parent's transform alone.
        SetPosition(worldPos);
        float parentRot = parent_ ? parent_->worldRotationZ() : 0;
        // A world rotation of 90 under a parent at 30 leaves a local angle of 60.
        localEuler_.z = worldRot - parentRot;
        Vector2 ps = parent_ ? parent_->lossyScale() : Vector2{1, 1};
        // No local scale can undo a parent scale of zero, so the old world scale is kept as the
        // local one.
        localScale_.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
        localScale_.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
    }
    if (wasActive != activeInHierarchy()) {
        // Activation follows the new parent.
        TheWorld().OnActivationChanged(this);
    }
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int SceneObject::GetSiblingIndex() const {
    if (!parent_) return TheWorld().RootIndex(this);
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return int(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) {
        TheWorld().MoveRoot(this, index);
        return;
    }
    auto& sib = parent_->children_;
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, int(sib.size()) - 1);
    if (cur == index) return;
    // The target index counts positions after removal: moving A from 0 to 2 in A, B, C leaves B,
    // C, and inserting at 2 gives B, C, A.
    auto self = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(self));
}

// The oversized index relies on the clamping in SetSiblingIndex and MoveRoot.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Consumes one name per round. Empty parts are skipped, so "a//b" equals "a/b", and an empty path
// returns this object. Among children sharing a name the first one is followed, without going back
// to try the others.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) { next = c.get(); break; }
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Vector3 SceneObject::position() const { return WorldAffine(this).Apply({0, 0, 0}); }

void SceneObject::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    localPosition_ = WorldAffine(parent_).ApplyInverse(world);
}

// Angles are summed without wrapping, so 200 under 200 reads as 400.
float SceneObject::worldRotationZ() const {
    float r = 0;
    for (const SceneObject* o = this; o; o = o->parent_) r += o->localEuler_.z;
    return r;
}

Vector2 SceneObject::lossyScale() const {
    Vector2 s{1, 1};
    for (const SceneObject* o = this; o; o = o->parent_) {
        s.x *= o->localScale_.x;
        s.y *= o->localScale_.y;
    }
    return s;
}

Vector3 SceneObject::TransformPoint(Vector3 local) const { return WorldAffine(this).Apply(local); }
Vector3 SceneObject::InverseTransformPoint(Vector3 world) const { return WorldAffine(this).ApplyInverse(world); }

// Returns a snapshot, so a hook that attaches or removes components cannot invalidate a caller's
// loop. The pointers do not own anything.
std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> out;
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before the world is told, since the world reads it to decide on
    // activation, and Awake may already run inside the last call.
    raw->object_ = this;
    components_.push_back(std::move(c));
    TheWorld().Register(raw);
    TheWorld().OnComponentAttached(raw);
    return raw;
}

void Destroy(SceneObject* object) {
    if (object) TheWorld().QueueDestroy(object);
}
void Destroy(Component* component) {
    if (component) TheWorld().QueueDestroy(component);
}
void DontDestroyOnLoad(SceneObject* object) {
    // The mark goes on the root because the stage change tests only root objects for it.
    if (object) TheWorld().MarkSurvivor(object->root());
}

}  // namespace engine
