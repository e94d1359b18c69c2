/*
 * Builds small physics scenes in code and records the messages their objects receive, so that a
 * test can step the world and then count what was heard. Each handler turns its message into a
 * string naming the other object, and the count compares whole strings, so tests must spell them
 * exactly as built here.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace morva::phystest {

void PhysTestLog::onTriggerEnter(Collider& other) { events.push_back("enter " + other.gameObject().name()); }
void PhysTestLog::onTriggerStay(Collider& other) { events.push_back("stay " + other.gameObject().name()); }
void PhysTestLog::onTriggerExit(Collider& other) { events.push_back("exit " + other.gameObject().name()); }
void PhysTestLog::onCollisionEnter(const Collision& hit) {
    events.push_back("hit " + hit.gameObject->name());
    // The text keeps only the name; the full collision is kept as well for tests that check speeds
    // and normals.
    hits.push_back(hit);
}
void PhysTestLog::onParticleCollision(GameObject& other) { events.push_back("particle " + other.name()); }

int PhysTestLog::count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// The engine takes ownership of the service, so the pointer kept here is good only as long as the
// engine.
PhysWorld::PhysWorld() { physics = &engine.addService(std::make_unique<PhysicsWorld>(engine)); }

GameObject& PhysWorld::box(const std::string& name, Vec3 pos, Vec3 size, bool body, int layer) {
    GameObject& o = engine.createObject(name);
    o.transform().setLocalPosition(pos);
    o.setLayer(layer);
    o.addComponent<BoxCollider>().size = size;
    if (body) o.addComponent<RigidBody>();
    return o;
}

} // namespace morva::phystest

namespace morva {
using phystest::PhysTestLog;
// clang-format off
// clang-format off
MORVA_REGISTER(PhysTestLog, )
// clang-format on
// clang-format on
} // namespace morva
