// Hinges between bodies, or between a body and the world: made when both
// bodies are in, brought up to date with their fields, let go with them.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeMath.h"

namespace morva {

using detail::Kind;
using detail::PhysObject;
using detail::physOf;

// Makes a hinge for each listed joint that has none. A joint whose own body or connected body is
// not in the world yet is passed over and tried again on the next call.
void PhysicsWorld::Impl::makeJoints() {
    for (HingeJoint* j : joints) {
        if (j->constraint_ || j->broken_) continue;
        RigidBody* a = j->gameObject().getComponent<RigidBody>();
        if (!a || !a->phys_) continue;
        RigidBody* b = j->connectedBody.get();
        // A joint connected to its own body is hinged to the world instead.
        if (b == a) b = nullptr;
        if (b && !b->phys_) continue; // waits for the other body
        PhysObject& pa = *a->phys_;
        btRigidBody* ra = pa.rigid();
        Vec3 axis = j->axis;
        // An axis of almost no length cannot be normalized without dividing by zero, so kRight
        // takes its place.
        axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : kRight;
        // Bullet measures from the centre of mass, not from the object's origin. With anchor x 1,
        // scale 2 and centre of mass x 0.5, the pivot is at 1.5.
        const Vec3 pivot = j->anchor * a->transform().lossyScale() - pa.com;
        btVector3 z = toBt(axis), x, y;
        btPlaneSpace1(z, x, y);
        // A Bullet hinge turns about the z axis of its frame, so the joint's axis fills the third
        // column and btPlaneSpace1 supplies two directions at right angles to it.
        btTransform frameA(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()), toBt(pivot));
        btHingeConstraint* hinge;
        if (b) {
            btRigidBody* rbb = b->phys_->rigid();
            // The same frame in world space, seen from the other body, so the two frames coincide
            // when the hinge is made and its angle starts at 0.
            const btTransform frameB = rbb->getWorldTransform().inverse() * ra->getWorldTransform() * frameA;
            hinge = new btHingeConstraint(*ra, *rbb, frameA, frameB);
            rbb->activate(true);
        } else {
            hinge = new btHingeConstraint(*ra, frameA);
        }
        // The true turns off collisions between the two bodies the hinge links.
        world->addConstraint(hinge, true);
        j->constraint_ = hinge;
        j->builtAnchor_ = j->anchor;
        j->builtAxis_ = j->axis;
        j->builtBody_ = b;
        // Needs constraint_ to be set already, as it reads the hinge from there.
        applyLimits(*j);
        ra->activate(true);
    }
}

void PhysicsWorld::Impl::applyLimits(HingeJoint& j) {
    auto* hinge = static_cast<btHingeConstraint*>(j.constraint_);
    // The fields are kept as written, before any swap or conversion, so refreshJoints finds them
    // equal until someone changes them.
    j.builtLimits_ = j.useLimits;
    j.builtMin_ = j.minLimit;
    j.builtMax_ = j.maxLimit;
    if (j.useLimits) {
        float lo = glm::radians(j.minLimit), hi = glm::radians(j.maxLimit);
        // Limits given the wrong way round still work: 30 and -30 become -30 to 30.
        if (lo > hi) std::swap(lo, hi);
        hinge->setLimit(lo, hi);
    } else {
        hinge->setLimit(1, -1); // lower above upper: free
    }
    hinge->getRigidBodyA().activate(true);
}

void PhysicsWorld::Impl::refreshJoints() {
    for (HingeJoint* j : joints) {
        if (!j->constraint_) continue;
        RigidBody* b = j->connectedBody.get();
        if (b == j->gameObject().getComponent<RigidBody>()) b = nullptr;
        // Only lets the hinge go; with constraint_ null again, makeJoints builds it from the new
        // fields.
        if (j->anchor != j->builtAnchor_ || j->axis != j->builtAxis_ || b != j->builtBody_) releaseJoint(*j);
        else if (j->useLimits != j->builtLimits_ || j->minLimit != j->builtMin_ || j->maxLimit != j->builtMax_)
            applyLimits(*j);
    }
}

// Frees the constraint but leaves the joint listed, so it can be made again later.
void PhysicsWorld::Impl::releaseJoint(HingeJoint& j) {
    if (!j.constraint_) return;
    btTypedConstraint* c = j.constraint_;
    j.constraint_ = nullptr;
    world->removeConstraint(c);
    // Both ends are woken so that a sleeping body starts to move without its hinge. This comes
    // before the delete because the bodies are reached through the constraint.
    c->getRigidBodyA().activate(true);
    c->getRigidBodyB().activate(true);
    delete c;
}

// Must run before the body is destroyed, as the constraints hold references to it.
void PhysicsWorld::Impl::releaseJointsOf(const PhysObject& body) {
    const btRigidBody* rb = body.rigid();
    for (HingeJoint* j : joints)
        if (j->constraint_ && (&j->constraint_->getRigidBodyA() == rb || &j->constraint_->getRigidBodyB() == rb))
            releaseJoint(*j);
}

} // namespace morva
