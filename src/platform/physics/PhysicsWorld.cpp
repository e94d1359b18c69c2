#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

namespace morva {

struct PhysicsWorld::Impl {
    Vec3 gravity{0, -9.81f, 0};
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec3 g) { impl_->gravity = g; }
void PhysicsWorld::ignoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::getIgnoreLayerCollision(int, int) const { return false; }
void PhysicsWorld::ignoreCollision(Collider&, Collider&, bool) {}
bool PhysicsWorld::getIgnoreCollision(const Collider&, const Collider&) const { return false; }
std::optional<RaycastHit> PhysicsWorld::raycast(Vec3, Vec3, float, int, QueryTriggers) const { return {}; }
std::optional<RaycastHit> PhysicsWorld::linecast(Vec3, Vec3, int, QueryTriggers) const { return {}; }
std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3, Vec3, float, int, QueryTriggers) const { return {}; }
std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3, float, Vec3, float, int, QueryTriggers) const { return {}; }
std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3, float, int, QueryTriggers) const { return {}; }
void PhysicsWorld::fixedStep(float) { ++steps_; }
void PhysicsWorld::configureScene(const nlohmann::json&) {}
void PhysicsWorld::sceneUnloading() {}
void PhysicsWorld::componentDestroyed(Component&) {}
void PhysicsWorld::activationChanged(GameObject&) {}
void PhysicsWorld::syncTransforms() {}
size_t PhysicsWorld::colliderCount() const { return 0; }
size_t PhysicsWorld::bodyCount() const { return 0; }
size_t PhysicsWorld::triggerPairCount() const { return 0; }
void PhysicsWorld::addCollider(Collider&) {}
void PhysicsWorld::removeCollider(Collider&) {}
void PhysicsWorld::addBody(RigidBody&) {}
void PhysicsWorld::removeBody(RigidBody&) {}
void PhysicsWorld::addJoint(HingeJoint&) {}
void PhysicsWorld::removeJoint(HingeJoint&) {}
CollisionFlags PhysicsWorld::moveController(CharacterController& cc, Vec3 d) {
    cc.transform().translate(d);
    return CollisionFlags::None;
}

} // namespace morva
