#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace morva::phystest {

inline constexpr float kStep = 0.02f;

// Writes down every trigger, collision and particle message its object hears,
// as "enter Other", "stay Other", "exit Other", "hit Other", "particle Other".
class PhysTestLog : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision> hits;
    std::string hearsTag; // empty: hears every object

    const char* triggerTag() const override { return hearsTag.empty() ? nullptr : hearsTag.c_str(); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(const Collision& hit) override;
    void onParticleCollision(GameObject& other) override;

    int count(const std::string& event) const;
    void clear() {
        events.clear();
        hits.clear();
    }
};

// An engine with the physics service, stepped one physics step per frame.
struct PhysWorld {
    PhysWorld();
    explicit PhysWorld(const std::string& scene) : PhysWorld() { load(scene); }
    void load(const std::string& scene) { engine.loadSceneNow(scene); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    GameObject& object(const std::string& name) {
        GameObject* o = engine.findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    PhysTestLog& log(const std::string& name) { return object(name).requireComponent<PhysTestLog>(); }
    // A box collider (optionally with a body) made in code.
    GameObject& box(const std::string& name, Vec3 pos, Vec3 size, bool body = false, int layer = 0);

    Engine engine;
    PhysicsWorld* physics = nullptr;
};

} // namespace morva::phystest
