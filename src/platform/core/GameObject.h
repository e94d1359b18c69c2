#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Transform.h"

namespace morva {

class Engine;
class Component;
struct TypeInfo;

// A named, tagged node of the scene with a transform and components. Owned by
// the engine; behaviours hold ObjectRef handles.
class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    // Tag changes in the process so far: a service that filters by tag
    // looks again when this moves.
    static uint64_t tagWrites();
    bool compareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* p, bool worldPositionStays = true);
    GameObject* findChild(const std::string& name) const;      // direct child, any state
    GameObject* findDescendant(const std::string& path) const; // "A/B/C"
    std::string path() const;                                  // "Root/Child" from the scene root

    // Components, looked up by C++ type (dynamic_cast, so bases match too)
    // or by registered type name.
    template <class T> T* getComponent() const;
    template <class T> T& requireComponent() const; // throws MissingReference
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponents() const;
    Component* getComponent(const std::string& typeName) const;
    Component* getComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Moves when a component is added or taken away, so that what a component
    // gathers from its neighbours is gathered again only then.
    uint32_t componentStamp() const { return componentStamp_; }

    template <class T> T& addComponent();
    Component& addComponent(const TypeInfo& type);

    ObjectRef ref() const { return ObjectRef(this); }
    uint32_t id() const { return index_; }
    uint32_t generation() const { return generation_; }
    bool isTemplate() const { return template_; }
    bool destroying() const { return destroying_; }

private:
    friend class Engine;
    Component& attach(std::unique_ptr<Component> c, const TypeInfo* type);

    Engine& engine_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool template_ = false; // part of a stored template: never live
    bool destroying_ = false;
    bool persistent_ = false; // survives scene loads
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    uint32_t componentStamp_ = 0;
    struct Found {
        const void* key = nullptr; // the class asked for
        void* component = nullptr; // the answer, null included
        uint32_t stamp = ~0u;      // componentStamp_ it was found at
    };
    mutable Found found_[2];
    mutable uint8_t foundNext_ = 0;
    uint64_t serial_ = 0; // creation order, for lookups that return the first match
};

namespace detail {
// The component as a T, or null. A dynamic_cast walks the class tree and
// compares type names across the shared libraries, and behaviours look
// components up by class many times a frame: whether a class is a T is
// remembered per class (the engine runs on one thread).
template <class T, class C> T* componentAs(C* c) {
    if constexpr (std::is_base_of_v<C, T> && !std::is_same_v<C, T>) {
        struct Seen {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        static Seen seen[64];
        const std::type_info* type = &typeid(*c);
        Seen& s = seen[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
        if (s.type != type) s = {type, dynamic_cast<T*>(c) != nullptr};
        return s.is ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
} // namespace detail

template <class T> T* GameObject::getComponent() const {
    // Behaviours ask their object for the same classes every frame, and some
    // objects carry dozens of components (a door's clips): the last two
    // answers are kept until the components change.
    const void* key = &typeid(T);
    for (const Found& f : found_)
        if (f.key == key && f.stamp == componentStamp_) return static_cast<T*>(f.component);
    T* hit = nullptr;
    for (auto& c : components_)
        if ((hit = detail::componentAs<T>(c.get()))) break;
    found_[foundNext_] = {key, const_cast<std::remove_const_t<T>*>(hit), componentStamp_};
    foundNext_ ^= 1;
    return hit;
}

template <class T> T& GameObject::requireComponent() const {
    if (T* t = getComponent<T>()) return *t;
    throw MissingReference("object \"" + name_ + "\" has no " + readableTypeName(typeid(T)));
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* c : children_)
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T> T& GameObject::addComponent() { return static_cast<T&>(attach(std::make_unique<T>(), nullptr)); }

// CompRef needs GameObject complete.
template <class T> CompRef<T>::CompRef(const T* c) {
    if (c) obj_ = ObjectRef(&c->gameObject());
}
template <class T> T* CompRef<T>::get() const {
    GameObject* o = obj_.get();
    return o ? o->getComponent<T>() : nullptr;
}
template <class T> T& CompRef<T>::operator*() const {
    if (T* t = get()) return *t;
    throw MissingReference(obj_.valid() ? "referenced object lacks the component" : "empty component reference");
}

} // namespace morva
