// Contacts: resting bodies keep theirs with the still level, and solid pairs
// that start touching become collision notices.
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

namespace {

constexpr float kRestDistance = 5e-4f; // metres a body may creep and still count as resting
constexpr float kRestTurn = 5e-4f;     // and the most any entry of its rotation may change

bool near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kRestDistance * kRestDistance) return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(a.getBasis()[r][c] - b.getBasis()[r][c]) > kRestTurn) return false;
    return true;
}

} // namespace

// Bodies resting where their contacts with the level were last worked out
// keep those contacts for this step (the next one is found from there).
void PhysicsWorld::Impl::noteResting() {
    for (auto& up : objects) {
        PhysObject& p = *up;
        if (p.kind != Kind::Body) continue;
        const btTransform& now = p.object->getWorldTransform();
        p.resting = !p.kinematic && near(now, p.contactPose);
        if (!p.resting) p.contactPose = now;
    }
}

// A resting body's contacts with still level geometry are where they were:
// the points are only brought up to date with the body's creep instead of
// being found again, which is most of the work in a step where things lie
// about awake. Everything else goes through Bullet's own pair handling.
void PhysicsWorld::Impl::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysObject* p0 = physOf(o0);
    const PhysObject* p1 = physOf(o1);
    // The trigger events test these pairs themselves (findTriggers).
    if (p0 && p1 && triggerTestedByShapes(*p0, *p1)) return;
    if (pair.m_algorithm) {
        auto level = [](const PhysObject* p) { return p->kind == Kind::Static && !p->moving; };
        if (p0 && p1 && !p0->dead && !p1->dead && ((p0->resting && level(p1)) || (p1->resting && level(p0)))) {
            // A sleeping body's pairs are left alone, as Bullet would.
            if (!dispatcher.needsCollision(o0, o1)) return;
            thread_local btManifoldArray manifolds; // kept: an allocation per pair would cost more than the look
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) {
                btPersistentManifold* m = manifolds[i];
                m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
            }
            return;
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Vec3 PhysicsWorld::Impl::pointVelocity(const PhysObject& p, const Vec3& point, bool before) const {
    if (p.kind == Kind::Body) {
        const btRigidBody* b = p.rigid();
        const Vec3 lin = before ? p.preVelocity : toVec(b->getLinearVelocity());
        const Vec3 ang = before ? p.preAngular : toVec(b->getAngularVelocity());
        return lin + glm::cross(ang, point - toVec(b->getCenterOfMassPosition()));
    }
    if (p.kind == Kind::Controller) return static_cast<const CharacterController*>(p.collider)->velocity();
    if (const btRigidBody* b = p.rigid(); b && p.moving) return toVec(b->getLinearVelocity());
    return Vec3(0);
}

void PhysicsWorld::Impl::findContacts() {
    // Flat sorted lists: a busy step has hundreds of contact points to look up.
    std::vector<detail::ColliderPairKey>& now = touchingNext;
    now.clear();
    std::vector<detail::ColliderPairKey> fresh;
    std::vector<Event> enters;
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const PhysObject* p0 = physOf(m->getBody0());
        const PhysObject* p1 = physOf(m->getBody1());
        if (!p0 || !p1 || p0->dead || p1->dead) continue;
        if (p0->kind == Kind::Trigger || p1->kind == Kind::Trigger) continue;
        if (!p0->isDynamic() && !p1->isDynamic()) continue;
        // Most manifolds join two single colliders: every point is the same
        // pair, so once it is known to stay touching the rest need no look.
        const bool onePair = (p0->kind != Kind::Body || p0->children.size() == 1) &&
                             (p1->kind != Kind::Body || p1->children.size() == 1);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* c0 = p0->colliderAt(p0->kind == Kind::Body ? pt.m_index0 : -1);
            Collider* c1 = p1->colliderAt(p1->kind == Kind::Body ? pt.m_index1 : -1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0->gameObject().destroying() || c1->gameObject().destroying()) continue;
            const auto key = keyOf(*c0, *c1);
            if (std::binary_search(touching.begin(), touching.end(), key)) {
                now.push_back(key); // still touching: no distance needed to stay in
                if (onePair) break;
                continue;
            }
            if (pt.getDistance() > detail::kTouchDistance) continue;
            if (std::find(fresh.begin(), fresh.end(), key) != fresh.end()) continue;
            fresh.push_back(key);
            now.push_back(key);
            const Vec3 point = (toVec(pt.getPositionWorldOnA()) + toVec(pt.getPositionWorldOnB())) * 0.5f;
            const Vec3 normalOnB = glm::normalize(toVec(pt.m_normalWorldOnB)); // from 1 toward 0
            const Vec3 rel = pointVelocity(*p1, point, true) - pointVelocity(*p0, point, true);
            Event e{EventKind::Contact, key, c0, c1, {}, {}};
            e.contactForA = {&c1->gameObject(), c1, p1->kind == Kind::Body ? p1->body : nullptr, rel, point, normalOnB};
            e.contactForB = {&c0->gameObject(), c0, p0->kind == Kind::Body ? p0->body : nullptr, -rel, point,
                             -normalOnB};
            enters.push_back(e);
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    touching.swap(now);
    std::sort(enters.begin(), enters.end(), [](const Event& a, const Event& b) { return a.key < b.key; });
    for (auto& e : enters) queue.push_back(std::move(e));
}

} // namespace morva
