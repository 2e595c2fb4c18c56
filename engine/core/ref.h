#pragma once
// Weak handles. Every scene object and component owns a shared liveness cell; a Ref keeps the
// cell, not the object, so a handle to something destroyed reads as empty instead of dangling.
#include <memory>
#include <type_traits>

namespace engine {

struct Liveness {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : life_(std::make_shared<Liveness>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Liveness>& liveness() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Liveness> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->liveness();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

    T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { life_.reset(); ptr_ = nullptr; }

    // Two handles are equal when they point at the same thing (a dead handle equals nullptr).
    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U> friend class Ref;
    std::shared_ptr<Liveness> life_;
    T* ptr_ = nullptr;
};

// Checked cast of a handle; empty when the thing is gone or of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine
