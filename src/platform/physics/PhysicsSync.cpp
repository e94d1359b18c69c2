// Before each step the world takes what code and animation did to colliders
// and bodies since the last one; after it, moving bodies move their objects.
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

constexpr float kPoseEpsilon = 0.0f; // poses are recomputed the same way each step: exact compare
constexpr float kSignatureEpsilon = 1e-5f;
constexpr int kKinematicRestSteps = 25; // half a second at the usual step, like a dynamic body's rest

bool samePose(const Vec3& p, const Quat& q, const Vec3& p2, const Quat& q2) {
    (void)kPoseEpsilon;
    return p == p2 && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

bool sameFloats(const std::vector<float>& a, const std::vector<float>& b, float eps) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > eps) return false;
    return true;
}

} // namespace

void PhysicsWorld::Impl::syncStandalone(PhysObject& p) {
    Collider& c = *p.collider;
    const bool wantTrigger = c.isTrigger && p.kind != Kind::Controller;
    // Which body owns a collider only changes when a body comes or goes (or the
    // hierarchy changes, which checks every collider anyway) or it stops being a trigger.
    bool joinsBody = false;
    if (p.ownerChecked != bodyEpoch || p.trigger != c.isTrigger) {
        p.ownerChecked = bodyEpoch;
        p.trigger = c.isTrigger;
        p.attached = c.attachedRigidBody();
        joinsBody = ownerBody(c) != nullptr;
    }
    if (wantTrigger != (p.kind == Kind::Trigger) || joinsBody) {
        // Became (or stopped being) a trigger, or now belongs to a body.
        removeCollider(c, false);
        addCollider(c);
        return;
    }
    // Every collider is looked at every step: no allocation on the way.
    const ShapeKey key = c.shapeKey();
    const GameObject& o = c.gameObject();
    const bool still = o.transform().worldStamp() == p.seenStamp && p.center == c.center.get();
    const Vec3 scale = still ? p.scale : detail::absScale(c.transform().lossyScale());
    if (!(key == p.key) || scale != p.scale) {
        const bool was = p.inWorld;
        extract(p);
        std::unique_ptr<btCollisionShape> shape(c.createShape(scale));
        p.object->setCollisionShape(shape.get());
        p.shape = std::move(shape);
        p.key = key;
        p.scale = scale;
        if (was) insert(p);
    }
    bool refresh = false;
    if (c.layer() != p.layer) {
        p.layer = c.layer();
        p.layerBits = layerBit(p.layer);
        refresh = true;
    }
    if (p.kind == Kind::Controller) {
        const bool detect = static_cast<CharacterController&>(c).detectCollisions;
        if (detect != p.detect) {
            p.detect = detect;
            refresh = true;
        }
    }
    if (!still) {
        Vec3 pos;
        Quat rot;
        colliderPose(c, pos, rot);
        p.seenStamp = o.transform().worldStamp();
        p.center = c.center;
        if (!samePose(pos, rot, p.pos, p.rot)) {
            p.pos = pos;
            p.rot = rot;
            // Bodies asleep on it would otherwise stay where they lay, in the air
            // (nothing lies on a trigger, and its overlaps are found asleep or not).
            if (p.inWorld && p.kind != Kind::Trigger) wakeBodiesAround(p);
            p.object->setWorldTransform(toBt(pos, rot));
            if (p.kind == Kind::Trigger && !p.triggerMoved) {
                p.triggerMoved = true;
                p.object->forceActivationState(DISABLE_DEACTIVATION);
            }
            if (p.kind == Kind::Static && !p.moving) {
                // Moved by code or animation: from now on it is a kinematic obstacle.
                p.moving = true;
                btRigidBody* rb = p.rigid();
                rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                rb->setInterpolationWorldTransform(toBt(pos, rot));
                rb->forceActivationState(DISABLE_DEACTIVATION);
                refresh = true;
            }
            if (p.inWorld) world->updateSingleAabb(p.object.get());
        }
    }
    if (refresh) refreshPairs(p);
}

void PhysicsWorld::Impl::wakeBodiesAround(const PhysObject& p) {
    struct Wake : btBroadphaseAabbCallback {
        const PhysObject* self;
        bool process(const btBroadphaseProxy* proxy) override {
            const PhysObject* q = physOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (q && q != self && !q->dead && q->isDynamic() && !q->rigid()->isActive()) q->rigid()->activate(true);
            return true;
        }
    } wake;
    wake.self = &p;
    const btBroadphaseProxy* proxy = p.object->getBroadphaseHandle();
    // A hair more than the box: what rests on it touches its face.
    const btVector3 margin(detail::kTouchDistance, detail::kTouchDistance, detail::kTouchDistance);
    broadphase->aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, wake);
}

bool PhysicsWorld::Impl::makeupAsSeen(const PhysObject& p) const {
    if (!p.makeupKnown || p.makeupSeen.size() != p.children.size()) return false;
    const GameObject& bodyObj = p.body->gameObject();
    if (!(bodyObj.transform().lossyScale() == p.bodyScaleSeen)) return false;
    for (size_t i = 0; i < p.children.size(); ++i) {
        const Collider& c = *p.children[i];
        const PhysObject::ChildSeen& seen = p.makeupSeen[i];
        if (seen.collider != &c || c.isTrigger || !c.canBeDynamic() || !(c.center.get() == seen.center) ||
            !(c.shapeKey() == seen.key) || c.transform().changedSince(seen.stamp, &bodyObj))
            return false;
    }
    return true;
}

void PhysicsWorld::Impl::noteMakeup(PhysObject& p) {
    const GameObject& bodyObj = p.body->gameObject();
    p.makeupSeen.resize(p.children.size());
    for (size_t i = 0; i < p.children.size(); ++i) {
        const Collider& c = *p.children[i];
        PhysObject::ChildSeen& seen = p.makeupSeen[i];
        seen.collider = &c;
        seen.stamp = c.transform().worldStamp();
        seen.center = c.center;
        seen.key = c.shapeKey();
    }
    p.bodyScaleSeen = bodyObj.transform().lossyScale();
    p.makeupKnown = true;
}

void PhysicsWorld::Impl::syncBody(PhysObject& p) {
    RigidBody& rb = *p.body;
    const GameObject& bodyObj = rb.gameObject();
    // Has the make-up of the body changed (sizes, child placement, scale)?
    // Worked out only when something it depends on is not as last seen.
    if (!makeupAsSeen(p)) {
        std::vector<float>& sig = scratchSignature;
        sig.clear();
        bool changed = false;
        for (Collider* c : p.children) {
            if (c->isTrigger || !c->canBeDynamic()) {
                changed = true;
                break;
            }
            Vec3 pos;
            Quat rot;
            detail::relativePlacement(*c, bodyObj, pos, rot);
            const Vec3 s = detail::absScale(c->transform().lossyScale());
            const ShapeKey key = c->shapeKey();
            sig.push_back(static_cast<float>(c->serial_));
            sig.insert(sig.end(), key.begin(), key.end());
            sig.insert(sig.end(), {s.x, s.y, s.z, pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w});
        }
        if (changed || !sameFloats(sig, p.signature, kSignatureEpsilon)) rebuildBody(p);
        noteMakeup(p);
    }
    applyBodySettings(p, false);
    if (bodyObj.layer() != p.layer) {
        p.layer = bodyObj.layer();
        p.layerBits = layerBit(p.layer);
        for (Collider* c : p.children) p.layerBits |= layerBit(c->layer());
        refreshPairs(p);
    }
    btRigidBody* body = p.rigid();
    const Vec3 pos = rb.transform().position();
    const Quat rot = rb.transform().rotation();
    if (!samePose(pos, rot, p.pos, p.rot)) {
        const btTransform t = toBt(pos + rot * p.com, rot);
        body->setWorldTransform(t);
        if (!p.kinematic) {
            // Put somewhere by code: a teleport, not a motion.
            body->setInterpolationWorldTransform(t);
        }
        body->activate(true); // a kinematic one moving wakes what it touches
        p.stillSteps = 0;

        p.pos = pos;
        p.rot = rot;
        if (p.inWorld) world->updateSingleAabb(body);
    } else if (p.kinematic && body->isActive() && ++p.stillSteps >= kKinematicRestSteps) {
        // A kinematic body left where it is goes to sleep, as a dynamic one
        // would, and the step passes it over until it is moved. It stops as
        // it sleeps: asleep, Bullet would keep its last speed.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
    p.preVelocity = toVec(body->getLinearVelocity());
    p.preAngular = toVec(body->getAngularVelocity());
}

void PhysicsWorld::Impl::sync() {
    // A behaviour told of a trigger exit during a sync may sync again: the
    // outer pass still holds pointers to what went into the graveyard, so only
    // the outermost pass (and the end of a step) may empty it.
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(++v) {}
        ~Depth() { --d; }
    } depth(syncDepth);
    if (syncDepth == 1 && !stepping) graveyard.clear();
    if (!scanned) scanEngine();
    if (membershipDirty) checkMembership();
    refreshPairsByTag();
    // Most objects are still level geometry: a first look picks out the
    // others. Bringing those up to date may add or drop objects, so it walks
    // its own list (whose storage is kept between steps, taken out while in
    // use in case a pass nests).
    std::vector<PhysObject*> changed;
    changed.swap(syncList);
    changed.clear();
    // Still colliders' fields need a look only after a counted field was
    // written somewhere (a write during this pass shows at the next).
    const uint64_t writes = countedFieldWrites();
    const bool fieldsAsSeen = writes == fieldWritesSeen;
    fieldWritesSeen = writes;
    for (auto& p : objects) {
        if (p->kind == Kind::Body) changed.push_back(p.get());
        else if (fieldsAsSeen ? !p->stillWithFieldsAsSeen(bodyEpoch) && !p->stillAsSeen(bodyEpoch)
                              : !p->stillAsSeen(bodyEpoch))
            changed.push_back(p.get());
    }
    for (PhysObject* p : changed) {
        if (p->dead) continue;
        if (p->kind == Kind::Body) syncBody(*p);
        else syncStandalone(*p);
    }
    syncList.swap(changed);
    refreshJoints();
    makeJoints();
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& up : objects) {
        PhysObject& p = *up;
        if (p.kind != Kind::Body || p.kinematic) continue;
        btRigidBody* body = p.rigid();
        if (!body->isActive()) continue;
        const btTransform& t = body->getWorldTransform();
        const Quat rot = glm::normalize(toQuat(t.getRotation()));
        const Vec3 pos = toVec(t.getOrigin()) - rot * p.com;
        Transform& tr = p.body->transform();
        tr.setPosition(pos);
        tr.setRotation(rot);
        // Read back what the transform holds, so the next sync sees no change.
        p.pos = tr.position();
        p.rot = tr.rotation();
    }
}

} // namespace morva
