#pragma once
#include <nlohmann/json_fwd.hpp>

namespace morva {

class Engine;
class GameObject;
class Component;

// An engine service (physics, navigation, audio, rendering…). The engine owns
// its services and calls these hooks at fixed points of every frame, so core
// never depends on any of them.
class Service {
public:
    virtual ~Service() = default;
    virtual const char* serviceName() const = 0;

    virtual void beginFrame() {}            // input is gathered here
    virtual void fixedStep(float /*dt*/) {} // after the behaviours' fixedUpdate
    virtual void frame(float /*dt*/) {}     // after updates and sequences
    virtual void lateFrame(float /*dt*/) {} // after lateUpdate: audio, rendering
    virtual void endFrame() {}

    // A new scene is about to be built next to the running one: nothing of
    // the running scene may change here.
    virtual void sceneBuilding() {}
    // The service's section of the scene file ("physics": {...}), already
    // checked (SceneSections), once the whole new scene built and the old one
    // is gone, before sceneLoaded.
    virtual void applyScene(const nlohmann::json& /*sceneFile*/) {}
    virtual void sceneLoaded() {} // all objects built, before awake
    virtual void sceneUnloading() {}
    virtual void componentDestroyed(Component& /*c*/) {}
    virtual void activationChanged(GameObject& /*root*/) {}
    virtual void timeScaleChanged(float /*scale*/) {}
    virtual void pausedChanged(bool /*paused*/) {}
};

} // namespace morva
