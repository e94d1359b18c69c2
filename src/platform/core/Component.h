#pragma once
#include "platform/core/GameObject.h"

namespace morva {

struct TypeInfo;

// Anything attached to a GameObject: engine components (colliders, cameras,
// audio sources…) and game behaviours. The engine calls the hooks; a component
// that is disabled, or whose object is inactive, gets no frame calls.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }
    const TypeInfo* type() const { return type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

    // Lifecycle, called by the engine. awake once when the object is first
    // live; onEnable/onDisable on every switch; start once before the first
    // update; onDestroy when the object or component goes away.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    // After the scene (or a copy) is built and all its fields are set, before
    // awake: engine components use it to register with their service.
    virtual void onCreated() {}

    // Shorthands that throw MissingReference, the way behaviours want them.
    template <class T> T& component() const { return owner_->requireComponent<T>(); }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // onEnable delivered and not yet onDisable
};

} // namespace morva
