#pragma once
#include <cstdint>
#include <string>

namespace morva {

class Engine;
class GameObject;
class Component;

// A generation-checked handle to a scene object. An empty handle and a handle
// to a destroyed object both read as invalid; dereferencing one throws
// MissingReference instead of touching freed memory.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* obj); // NOLINT: handles are made from objects freely

    bool valid() const;
    explicit operator bool() const { return valid(); }
    GameObject* get() const;        // nullptr when invalid
    GameObject& operator*() const;  // throws MissingReference
    GameObject* operator->() const; // throws MissingReference

    bool operator==(const ObjectRef& o) const { return engine_ == o.engine_ && index_ == o.index_ && gen_ == o.gen_; }
    bool operator==(const GameObject* o) const;
    bool empty() const { return engine_ == nullptr; }
    void reset() { *this = ObjectRef(); }

    Engine* engine() const { return engine_; }
    uint32_t index() const { return index_; }
    uint32_t generation() const { return gen_; }

private:
    friend class Engine;
    ObjectRef(Engine* e, uint32_t i, uint32_t g) : engine_(e), index_(i), gen_(g) {}
    Engine* engine_ = nullptr;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

// A handle to a component of type T on an object, checked on every access.
template <class T> class CompRef {
public:
    using element_type = T;
    CompRef() = default;
    CompRef(const T* c); // NOLINT
    T* get() const;
    T& operator*() const;
    T* operator->() const { return &**this; }
    bool valid() const { return get() != nullptr; }
    explicit operator bool() const { return valid(); }
    const ObjectRef& object() const { return obj_; }
    void setObject(const ObjectRef& o) { obj_ = o; }
    bool operator==(const CompRef& o) const { return obj_ == o.obj_; }

private:
    ObjectRef obj_;
};

} // namespace morva
