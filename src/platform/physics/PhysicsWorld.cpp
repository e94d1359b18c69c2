#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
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

constexpr float kPoseEpsilon = 0.0f;  // poses are recomputed the same way each step: exact compare
constexpr float kSignatureEpsilon = 1e-5f;
constexpr float kTouchDistance = 0.005f;   // a contact closer than this starts a collision
constexpr float kOverlapDistance = 1e-4f;  // a trigger overlap
constexpr int kSolverIterations = 4;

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

bool isController(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

// Is a an ancestor of b, or b itself?
bool ancestorOrSelf(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// A body that has been still for half a second sleeps (Bullet's own wait is
// two seconds): things put down stop costing a step soon after. The library
// keeps this for the whole process, so it is set once, by the first world.
void setSleepDelayOnce() {
    static std::once_flag once;
    std::call_once(once, [] { gDeactivationTime = 0.5f; });
}

} // namespace

// ============================================================================
// Impl: construction
// ============================================================================

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), engine(o.engine()) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    dispatcher->setNearCallback(&Impl::nearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    // A moving body's box in the broadphase tree is stretched ahead of it by
    // half its size, so a falling or sliding body is refitted (and checked
    // against the level again) every few steps instead of every step.
    broadphase->setVelocityPrediction(0.5f);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    ghostCallback = std::make_unique<btGhostPairCallback>();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback.get());
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(this);
    world->setGravity(toBt(gravity));
    world->setForceUpdateAllAabbs(false);
    setSleepDelayOnce();
    // Four passes, warm-started from the last step, keep resting bodies and
    // hinges steady; each further pass costs about a tenth of a busy step.
    world->getSolverInfo().m_numIterations = kSolverIterations;
    // A ball against a box gets the closed-form test rather than the general
    // convex one (which Bullet falls back to unless told).
    dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    sphereBoxSwapped.m_swapped = true;
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &sphereBoxSwapped);
    std::fill(std::begin(layerMatrix), std::end(layerMatrix), 0xffffffffu);
}

PhysicsWorld::Impl::~Impl() {
    for (HingeJoint* j : joints) releaseJoint(*j);
    for (auto& [s, c] : colliders) {
        (void)s;
        c->phys_ = nullptr;
        c->childIndex_ = -1;
        c->serial_ = 0;
    }
    for (auto& [s, b] : bodies) {
        (void)s;
        b->phys_ = nullptr;
    }
    for (auto& p : objects)
        if (p->inWorld) extract(*p);
    objects.clear();
    graveyard.clear();
}

// ============================================================================
// Filtering
// ============================================================================

bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysObject* a = physOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysObject* b = physOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && pairAllowed(*a, *b);
}

bool PhysicsWorld::Impl::ignored(const Collider* a, const Collider* b) const {
    if (ignoredPairs.empty() || !a || !b) return false;
    return ignoredPairs.count(a < b ? std::make_pair(a, b) : std::make_pair(b, a)) > 0;
}

bool PhysicsWorld::Impl::objectsIgnored(const PhysObject& a, const PhysObject& b) const {
    if (ignoredPairs.empty()) return false;
    auto each = [](const PhysObject& p, auto&& f) {
        if (p.kind == Kind::Body) {
            for (Collider* c : p.children)
                if (f(c)) return true;
            return false;
        }
        return f(p.collider);
    };
    return each(a, [&](Collider* ca) { return each(b, [&](Collider* cb) { return ignored(ca, cb); }); });
}

bool PhysicsWorld::Impl::pairAllowed(const PhysObject& a, const PhysObject& b) const {
    if (&a == &b || a.dead || b.dead) return false;
    if ((a.kind == Kind::Body && a.empty) || (b.kind == Kind::Body && b.empty)) return false;
    if (!layersCollide(a.layer, b.layer)) return false;
    const bool trigger = a.kind == Kind::Trigger || b.kind == Kind::Trigger;
    if (trigger) {
        // Static trigger volumes do not report the static level around them.
        if (a.isStill() && b.isStill()) return false;
        const PhysObject& t = a.kind == Kind::Trigger ? a : b;
        const PhysObject& o = a.kind == Kind::Trigger ? b : a;
        // A trigger does not report the body or character it is part of.
        const GameObject* to = &t.collider->gameObject();
        if (o.kind == Kind::Body) {
            if (t.attached == o.body) return false;
            if (ancestorOrSelf(&o.body->gameObject(), to)) return false;
        } else {
            const GameObject* oo = &o.collider->gameObject();
            if (ancestorOrSelf(oo, to) || ancestorOrSelf(to, oo)) return false;
        }
    } else {
        if (!a.isDynamic() && !b.isDynamic()) return false;
        if ((a.kind == Kind::Controller && !a.detect) || (b.kind == Kind::Controller && !b.detect)) return false;
    }
    return !objectsIgnored(a, b);
}

// ============================================================================
// Membership
// ============================================================================

void PhysicsWorld::Impl::colliderPose(const Collider& c, Vec3& pos, Quat& rot) {
    pos = c.worldCenter();
    rot = isController(c) ? Quat(1, 0, 0, 0) : c.transform().rotation();
}

RigidBody* PhysicsWorld::Impl::ownerBody(const Collider& c) const {
    if (c.isTrigger || !c.canBeDynamic()) return nullptr;
    RigidBody* rb = c.attachedRigidBody();
    return rb && rb->phys_ ? rb : nullptr;
}

void PhysicsWorld::Impl::insert(PhysObject& p) {
    if (p.inWorld) return;
    const int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
    if (btRigidBody* rb = p.rigid()) world->addRigidBody(rb, group, mask);
    else world->addCollisionObject(p.object.get(), group, mask);
    p.inWorld = true;
}

void PhysicsWorld::Impl::extract(PhysObject& p) {
    if (!p.inWorld) return;
    if (btRigidBody* rb = p.rigid()) world->removeRigidBody(rb);
    else world->removeCollisionObject(p.object.get());
    p.inWorld = false;
}

void PhysicsWorld::Impl::destroyObject(PhysObject* p) {
    if (!p || p->dead) return;
    extract(*p);
    p->dead = true;
    const size_t i = p->index;
    std::unique_ptr<PhysObject> owned = std::move(objects[i]);
    if (i + 1 != objects.size()) {
        objects[i] = std::move(objects.back());
        objects[i]->index = i;
    }
    objects.pop_back();
    graveyard.push_back(std::move(owned));
}

void PhysicsWorld::Impl::placeStandalone(Collider& c) {
    auto p = std::make_unique<PhysObject>();
    CharacterController* cc = dynamic_cast<CharacterController*>(&c);
    p->kind = cc ? Kind::Controller : (c.isTrigger ? Kind::Trigger : Kind::Static);
    p->collider = &c;
    p->transform = &c.transform();
    p->key = c.shapeKey();
    p->scale = detail::absScale(c.transform().lossyScale());
    p->shape.reset(c.createShape(p->scale));
    colliderPose(c, p->pos, p->rot);
    p->layer = c.layer();
    p->layerBits = layerBit(p->layer);
    p->attached = c.attachedRigidBody();
    p->followsBody = p->kind == Kind::Trigger && p->attached != nullptr;
    p->detect = cc ? cc->detectCollisions : true;
    if (p->kind == Kind::Trigger) {
        auto* g = new btGhostObject();
        g->setCollisionShape(p->shape.get());
        g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        g->forceActivationState(DISABLE_DEACTIVATION);
        p->object.reset(g);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p->shape.get(), btVector3(0, 0, 0));
        auto* rb = new btRigidBody(info);
        if (p->kind == Kind::Controller) {
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb->forceActivationState(DISABLE_DEACTIVATION);
            rb->setFriction(0);
        }
        p->object.reset(rb);
    }
    const btTransform t = toBt(p->pos, p->rot);
    p->object->setWorldTransform(t);
    p->object->setInterpolationWorldTransform(t);
    p->object->setUserPointer(p.get());
    c.phys_ = p.get();
    c.childIndex_ = -1;
    p->index = objects.size();
    PhysObject& ref = *p;
    objects.push_back(std::move(p));
    insert(ref);
}

void PhysicsWorld::Impl::dropStandalone(Collider& c) {
    if (c.phys_ && c.phys_->kind != Kind::Body) destroyObject(c.phys_);
    c.phys_ = nullptr;
    c.childIndex_ = -1;
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
    if (c.phys_ || c.serial_ != 0) return;
    const GameObject& o = c.gameObject();
    if (o.isTemplate() || o.destroying() || !c.isActiveAndEnabled()) return;
    c.serial_ = nextSerial++;
    colliders[c.serial_] = &c;
    if (RigidBody* rb = ownerBody(c)) rebuildBody(*rb->phys_);
    else placeStandalone(c);
}

void PhysicsWorld::Impl::removeCollider(Collider& c, bool destroying) {
    if (destroying)
        for (auto it = ignoredPairs.begin(); it != ignoredPairs.end();)
            it = (it->first == &c || it->second == &c) ? ignoredPairs.erase(it) : std::next(it);
    if (c.serial_ == 0) return;
    endPairsOf(c);
    colliders.erase(c.serial_);
    c.serial_ = 0;
    PhysObject* p = c.phys_;
    if (p && p->kind == Kind::Body) {
        c.phys_ = nullptr;
        c.childIndex_ = -1;
        if (!p->dead) rebuildBody(*p);
    } else {
        dropStandalone(c);
    }
}

namespace {

// Colliders that make up a body: on its object and on children without a body of their own.
void gatherBodyColliders(const GameObject& o, bool root, std::vector<Collider*>& out) {
    if (!root && o.getComponent<RigidBody>()) return;
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get())) out.push_back(c);
    for (const GameObject* ch : o.children())
        if (!ch->destroying()) gatherBodyColliders(*ch, false, out);
}

// Placement of a collider relative to its body's object frame (which has no
// scale), computed from local transforms only so that it does not wobble as
// the body moves.
void relativePlacement(const Collider& c, const GameObject& bodyObj, Vec3& pos, Quat& rot) {
    Mat4 m = glm::translate(Mat4(1), c.center);
    Quat q(1, 0, 0, 0);
    for (const GameObject* o = &c.gameObject(); o && o != &bodyObj; o = o->parent()) {
        m = o->transform().localMatrix() * m;
        q = o->transform().localRotation() * q;
    }
    m = glm::scale(Mat4(1), bodyObj.transform().lossyScale()) * m;
    pos = Vec3(m[3]);
    rot = glm::normalize(q);
}

} // namespace

void PhysicsWorld::Impl::rebuildBody(PhysObject& p) {
    RigidBody& rb = *p.body;
    const GameObject& bodyObj = rb.gameObject();
    std::vector<Collider*> found;
    if (!bodyObj.destroying()) gatherBodyColliders(bodyObj, true, found);
    std::vector<Collider*> list;
    for (Collider* c : found)
        if (c->serial_ != 0 && !c->isTrigger && c->canBeDynamic()) list.push_back(c);
    std::sort(list.begin(), list.end(), [](Collider* a, Collider* b) { return a->serial_ < b->serial_; });

    // Colliders that left the body stand alone again; newcomers give up their own object.
    for (Collider* old : p.children)
        if (old->phys_ == &p && std::find(list.begin(), list.end(), old) == list.end()) {
            old->phys_ = nullptr;
            old->childIndex_ = -1;
            if (old->serial_ != 0) placeStandalone(*old);
        }
    for (Collider* c : list)
        if (c->phys_ && c->phys_ != &p) dropStandalone(*c);

    const bool wasIn = p.inWorld;
    extract(p);
    btRigidBody* body = p.rigid();

    std::vector<Vec3> positions(list.size());
    std::vector<Quat> rotations(list.size());
    std::vector<float> volumes(list.size());
    p.signature.clear();
    Vec3 com(0);
    float totalVolume = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        relativePlacement(*list[i], bodyObj, positions[i], rotations[i]);
        const Vec3 s = detail::absScale(list[i]->transform().lossyScale());
        volumes[i] = std::max(list[i]->volume(s), 1e-9f);
        com += positions[i] * volumes[i];
        totalVolume += volumes[i];
    }
    com = totalVolume > 0 ? com / totalVolume : Vec3(0);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(list.size()));
    p.childShapes.clear();
    p.layerBits = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Collider& c = *list[i];
        const Vec3 s = detail::absScale(c.transform().lossyScale());
        std::unique_ptr<btCollisionShape> shape(c.createShape(s));
        compound->addChildShape(toBt(positions[i] - com, rotations[i]), shape.get());
        p.childShapes.push_back(std::move(shape));
        c.phys_ = &p;
        c.childIndex_ = static_cast<int>(i);
        p.layerBits |= layerBit(c.layer());
        const ShapeKey key = c.shapeKey();
        p.signature.push_back(static_cast<float>(c.serial_));
        p.signature.insert(p.signature.end(), key.begin(), key.end());
        p.signature.insert(p.signature.end(), {s.x, s.y, s.z, positions[i].x, positions[i].y, positions[i].z,
                                               rotations[i].x, rotations[i].y, rotations[i].z, rotations[i].w});
    }
    // A lone collider at the centre of mass needs no compound around it: Bullet
    // then pairs its shape directly, which saves work in every contact.
    std::unique_ptr<btCollisionShape> own = std::move(compound);
    if (list.size() == 1 && std::fabs(std::fabs(rotations[0].w) - 1.0f) < 1e-7f) {
        own = std::move(p.childShapes[0]);
        p.childShapes.clear();
    }
    p.children = list;
    p.makeupKnown = false;
    p.empty = list.empty();
    p.layer = bodyObj.layer();
    p.layerBits |= layerBit(p.layer);

    // Keep the object where it is while the centre of mass moves under it.
    const Vec3 objPos = rb.transform().position();
    const Quat objRot = rb.transform().rotation();
    const Vec3 lin = toVec(body->getLinearVelocity());
    const Vec3 ang = toVec(body->getAngularVelocity());
    p.com = com;
    body->setCollisionShape(own.get());
    p.shape = std::move(own);
    const btTransform t = toBt(objPos + objRot * com, objRot);
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    p.pos = objPos;
    p.rot = objRot;
    applyBodySettings(p, true);
    if (!p.kinematic) {
        body->setLinearVelocity(toBt(lin));
        body->setAngularVelocity(toBt(ang));
    }
    if (wasIn || !p.inWorld) insert(p);
    body->activate(true);
}

void PhysicsWorld::Impl::applyBodySettings(PhysObject& p, bool force) {
    RigidBody& rb = *p.body;
    btRigidBody* body = p.rigid();
    const int freeze = (rb.freezeRotationX ? 1 : 0) | (rb.freezeRotationY ? 2 : 0) | (rb.freezeRotationZ ? 4 : 0);
    const bool kinematicChanged = force || rb.isKinematic != p.kinematic;
    const bool massChanged = force || rb.mass != p.mass || kinematicChanged;
    if (kinematicChanged) {
        const bool wasKinematic = p.kinematic;
        p.kinematic = rb.isKinematic;
        int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (p.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        if (p.kinematic) {
            body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body->forceActivationState(ACTIVE_TAG);
            body->setDeactivationTime(0);
        }
        if (!force && wasKinematic != p.kinematic) {
            // A body let go starts from rest; one taken over stops.
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    if (massChanged) {
        p.mass = rb.mass;
        const float m = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!p.kinematic) {
            if (!p.empty) p.shape->calculateLocalInertia(m, inertia);
            else inertia = btVector3(1, 1, 1) * m * 0.1f;
        }
        body->setMassProps(p.kinematic ? 0 : m, inertia);
        body->updateInertiaTensor();
        // Fast small things (darts) sweep instead of jumping through walls.
        btVector3 lo, hi;
        if (!p.empty) {
            p.shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 ext = (hi - lo) * 0.5f;
            const float smallest = std::max(std::min(ext.x(), std::min(ext.y(), ext.z())), 0.005f);
            body->setCcdMotionThreshold(smallest);
            body->setCcdSweptSphereRadius(smallest * 0.8f);
            // Balls and rods slow down and stop instead of rolling on for ever
            // (and so get to sleep); for flat-sided shapes it would only cost.
            const int type = p.shape->getShapeType();
            const float rolling = type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE ? 0.1f * smallest : 0.0f;
            body->setRollingFriction(rolling);
            body->setSpinningFriction(rolling);
        }
    }
    if (force || rb.drag != p.drag || rb.angularDrag != p.angularDrag) {
        p.drag = rb.drag;
        p.angularDrag = rb.angularDrag;
        auto damping = [](float d) { return std::clamp(1.0f - std::exp(-std::max(d, 0.0f)), 0.0f, 1.0f); };
        body->setDamping(damping(rb.drag), damping(rb.angularDrag));
    }
    if (force || freeze != p.freeze || kinematicChanged) {
        p.freeze = freeze;
        body->setAngularFactor(btVector3(freeze & 1 ? 0 : 1, freeze & 2 ? 0 : 1, freeze & 4 ? 0 : 1));
    }
    if (force || rb.useGravity != p.useGravity || kinematicChanged) {
        p.useGravity = rb.useGravity;
        // No gyroscopic term: the wobble of a tumbling box it adds is not
        // something a player sees, and it is a matrix solve per body per step.
        body->setFlags((body->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        body->setGravity(rb.useGravity && !p.kinematic ? toBt(gravity) : btVector3(0, 0, 0));
    }
    if (force) body->setSleepingThresholds(0.08f, 0.1f);
    if (kinematicChanged && !force) refreshPairs(p);
}

void PhysicsWorld::Impl::addBody(RigidBody& rb) {
    if (rb.phys_) return;
    const GameObject& o = rb.gameObject();
    if (o.isTemplate() || o.destroying() || !rb.isActiveAndEnabled()) return;
    const uint64_t serial = nextSerial++;
    bodies[serial] = &rb;
    bodySerial[&rb] = serial;
    ++bodyEpoch;
    auto p = std::make_unique<PhysObject>();
    p->kind = Kind::Body;
    p->body = &rb;
    p->shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, p->shape.get(), btVector3(1, 1, 1));
    auto* body = new btRigidBody(info);
    body->setUserPointer(p.get());
    p->object.reset(body);
    p->index = objects.size();
    PhysObject& ref = *p;
    objects.push_back(std::move(p));
    rb.phys_ = &ref;
    rebuildBody(ref);
    body->setLinearVelocity(toBt(rb.pendingVelocity_));
    body->setAngularVelocity(toBt(rb.pendingAngular_));
    rb.pendingVelocity_ = rb.pendingAngular_ = Vec3(0);
}

void PhysicsWorld::Impl::removeBody(RigidBody& rb) {
    PhysObject* p = rb.phys_;
    if (!p) return;
    ++bodyEpoch;
    releaseJointsOf(*p);
    if (auto it = bodySerial.find(&rb); it != bodySerial.end()) {
        bodies.erase(it->second);
        bodySerial.erase(it);
    }
    rb.pendingVelocity_ = toVec(p->rigid()->getLinearVelocity());
    rb.pendingAngular_ = toVec(p->rigid()->getAngularVelocity());
    std::vector<Collider*> children = std::move(p->children);
    p->children.clear();
    for (Collider* c : children) {
        c->phys_ = nullptr;
        c->childIndex_ = -1;
    }
    destroyObject(p);
    rb.phys_ = nullptr;
    for (Collider* c : children)
        if (c->serial_ != 0 && !c->gameObject().destroying()) placeStandalone(*c);
}

void PhysicsWorld::Impl::scanEngine() {
    scanned = true;
    for (GameObject* o : std::vector<GameObject*>(engine.objects())) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->isActiveAndEnabled()) addBody(*rb);
    }
    for (GameObject* o : std::vector<GameObject*>(engine.objects())) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        for (auto& comp : o->components()) {
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->isActiveAndEnabled()) addCollider(*c);
            if (auto* j = dynamic_cast<HingeJoint*>(comp.get()); j && j->isActiveAndEnabled() && !j->broken_)
                if (std::find(joints.begin(), joints.end(), j) == joints.end()) joints.push_back(j);
        }
    }
}

// After reparenting, colliders may belong to another body than before.
void PhysicsWorld::Impl::checkMembership() {
    membershipDirty = false;
    std::vector<Collider*> moved;
    for (auto& [s, c] : colliders) {
        (void)s;
        RigidBody* want = ownerBody(*c);
        RigidBody* have = c->phys_ && c->phys_->kind == Kind::Body ? c->phys_->body : nullptr;
        if (want != have) moved.push_back(c);
        else if (c->phys_ && c->phys_->kind != Kind::Body) {
            c->phys_->attached = c->attachedRigidBody();
            c->phys_->followsBody = c->phys_->kind == Kind::Trigger && c->phys_->attached != nullptr;
        }
    }
    for (Collider* c : moved) {
        PhysObject* old = c->phys_;
        if (old && old->kind == Kind::Body) {
            c->phys_ = nullptr;
            c->childIndex_ = -1;
            rebuildBody(*old);
        } else {
            dropStandalone(*c);
        }
        if (RigidBody* rb = ownerBody(*c)) rebuildBody(*rb->phys_);
        else if (!c->phys_) placeStandalone(*c);
    }
}

// ============================================================================
// Joints
// ============================================================================

void PhysicsWorld::Impl::makeJoints() {
    for (HingeJoint* j : joints) {
        if (j->constraint_ || j->broken_) continue;
        RigidBody* a = j->gameObject().getComponent<RigidBody>();
        if (!a || !a->phys_) continue;
        RigidBody* b = j->connectedBody.get();
        if (b == a) b = nullptr;
        if (b && !b->phys_) continue;  // waits for the other body
        PhysObject& pa = *a->phys_;
        btRigidBody* ra = pa.rigid();
        Vec3 axis = j->axis;
        axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : kRight;
        const Vec3 pivot = j->anchor * a->transform().lossyScale() - pa.com;
        btVector3 z = toBt(axis), x, y;
        btPlaneSpace1(z, x, y);
        btTransform frameA(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()), toBt(pivot));
        btHingeConstraint* hinge;
        if (b) {
            btRigidBody* rbb = b->phys_->rigid();
            const btTransform frameB = rbb->getWorldTransform().inverse() * ra->getWorldTransform() * frameA;
            hinge = new btHingeConstraint(*ra, *rbb, frameA, frameB);
            rbb->activate(true);
        } else {
            hinge = new btHingeConstraint(*ra, frameA);
        }
        world->addConstraint(hinge, true);
        j->constraint_ = hinge;
        j->builtAnchor_ = j->anchor;
        j->builtAxis_ = j->axis;
        j->builtBody_ = b;
        applyLimits(*j);
        ra->activate(true);
    }
}

void PhysicsWorld::Impl::applyLimits(HingeJoint& j) {
    auto* hinge = static_cast<btHingeConstraint*>(j.constraint_);
    j.builtLimits_ = j.useLimits;
    j.builtMin_ = j.minLimit;
    j.builtMax_ = j.maxLimit;
    if (j.useLimits) {
        float lo = glm::radians(j.minLimit), hi = glm::radians(j.maxLimit);
        if (lo > hi) std::swap(lo, hi);
        hinge->setLimit(lo, hi);
    } else {
        hinge->setLimit(1, -1);  // lower above upper: free
    }
    hinge->getRigidBodyA().activate(true);
}

void PhysicsWorld::Impl::refreshJoints() {
    for (HingeJoint* j : joints) {
        if (!j->constraint_) continue;
        RigidBody* b = j->connectedBody.get();
        if (b == j->gameObject().getComponent<RigidBody>()) b = nullptr;
        if (j->anchor != j->builtAnchor_ || j->axis != j->builtAxis_ || b != j->builtBody_) releaseJoint(*j);
        else if (j->useLimits != j->builtLimits_ || j->minLimit != j->builtMin_ || j->maxLimit != j->builtMax_)
            applyLimits(*j);
    }
}

void PhysicsWorld::Impl::releaseJoint(HingeJoint& j) {
    if (!j.constraint_) return;
    btTypedConstraint* c = j.constraint_;
    j.constraint_ = nullptr;
    world->removeConstraint(c);
    c->getRigidBodyA().activate(true);
    c->getRigidBodyB().activate(true);
    delete c;
}

void PhysicsWorld::Impl::releaseJointsOf(const PhysObject& body) {
    const btRigidBody* rb = body.rigid();
    for (HingeJoint* j : joints)
        if (j->constraint_ && (&j->constraint_->getRigidBodyA() == rb || &j->constraint_->getRigidBodyB() == rb))
            releaseJoint(*j);
}

// ============================================================================
// Stepping
// ============================================================================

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
    const bool still = o.transform().worldStamp() == p.seenStamp && p.center == c.center;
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
            // Bodies asleep on it would otherwise stay where they lay, in the air.
            if (p.inWorld) wakeBodiesAround(p);
            p.object->setWorldTransform(toBt(pos, rot));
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
    const btVector3 margin(kTouchDistance, kTouchDistance, kTouchDistance);
    broadphase->aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, wake);
}

bool PhysicsWorld::Impl::makeupAsSeen(const PhysObject& p) const {
    if (!p.makeupKnown || p.makeupSeen.size() != p.children.size()) return false;
    const GameObject& bodyObj = p.body->gameObject();
    if (!(bodyObj.transform().lossyScale() == p.bodyScaleSeen)) return false;
    for (size_t i = 0; i < p.children.size(); ++i) {
        const Collider& c = *p.children[i];
        const PhysObject::ChildSeen& seen = p.makeupSeen[i];
        if (seen.collider != &c || c.isTrigger || !c.canBeDynamic() || !(c.center == seen.center) ||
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
            relativePlacement(*c, bodyObj, pos, rot);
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
            body->activate(true);
        }
        p.pos = pos;
        p.rot = rot;
        if (p.inWorld) world->updateSingleAabb(body);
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
    // Most objects are still level geometry: a first look picks out the
    // others. Bringing those up to date may add or drop objects, so it walks
    // its own list (whose storage is kept between steps, taken out while in
    // use in case a pass nests).
    std::vector<PhysObject*> changed;
    changed.swap(syncList);
    changed.clear();
    for (auto& p : objects)
        if (p->kind == Kind::Body || !p->stillAsSeen(bodyEpoch)) changed.push_back(p.get());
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

namespace {

constexpr float kRestDistance = 5e-4f;  // metres a body may creep and still count as resting
constexpr float kRestTurn = 5e-4f;      // and the most any entry of its rotation may change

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
void PhysicsWorld::Impl::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (pair.m_algorithm) {
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const PhysObject* p0 = physOf(o0);
        const PhysObject* p1 = physOf(o1);
        auto level = [](const PhysObject* p) { return p->kind == Kind::Static && !p->moving; };
        if (p0 && p1 && !p0->dead && !p1->dead && ((p0->resting && level(p1)) || (p1->resting && level(p0)))) {
            // A sleeping body's pairs are left alone, as Bullet would.
            if (!dispatcher.needsCollision(o0, o1)) return;
            thread_local btManifoldArray manifolds;  // kept: an allocation per pair would cost more than the look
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
                now.push_back(key);  // still touching: no distance needed to stay in
                if (onePair) break;
                continue;
            }
            if (pt.getDistance() > kTouchDistance) continue;
            if (std::find(fresh.begin(), fresh.end(), key) != fresh.end()) continue;
            fresh.push_back(key);
            now.push_back(key);
            const Vec3 point = (toVec(pt.getPositionWorldOnA()) + toVec(pt.getPositionWorldOnB())) * 0.5f;
            const Vec3 normalOnB = glm::normalize(toVec(pt.m_normalWorldOnB));  // from 1 toward 0
            const Vec3 rel = pointVelocity(*p1, point, true) - pointVelocity(*p0, point, true);
            Event e{EventKind::Contact, key, c0, c1, {}, {}};
            e.contactForA = {&c1->gameObject(), c1, p1->kind == Kind::Body ? p1->body : nullptr, rel, point, normalOnB};
            e.contactForB = {&c0->gameObject(), c0, p0->kind == Kind::Body ? p0->body : nullptr, -rel, point, -normalOnB};
            enters.push_back(e);
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    touching.swap(now);
    std::sort(enters.begin(), enters.end(), [](const Event& a, const Event& b) { return a.key < b.key; });
    for (auto& e : enters) queue.push_back(std::move(e));
}

void PhysicsWorld::Impl::findTriggers() {
    std::map<detail::ColliderPairKey, std::pair<Collider*, Collider*>> now;
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    btManifoldArray manifolds;
    for (auto& up : objects) {
        PhysObject& p = *up;
        if (p.kind != Kind::Trigger || !p.inWorld) continue;
        auto* ghost = btGhostObject::upcast(p.object.get());
        for (int k = 0; k < ghost->getNumOverlappingObjects(); ++k) {
            btCollisionObject* other = ghost->getOverlappingObject(k);
            PhysObject* q = physOf(other);
            if (!q || q->dead || !pairAllowed(p, *q)) continue;
            btBroadphasePair* pair = cache->findPair(ghost->getBroadphaseHandle(), other->getBroadphaseHandle());
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int mi = 0; mi < manifolds.size(); ++mi) {
                const btPersistentManifold* m = manifolds[mi];
                const bool pFirst = m->getBody0() == ghost;
                for (int ci = 0; ci < m->getNumContacts(); ++ci) {
                    const btManifoldPoint& pt = m->getContactPoint(ci);
                    if (pt.getDistance() > kOverlapDistance) continue;
                    const int idx = pFirst ? pt.m_index1 : pt.m_index0;
                    Collider* oc = q->colliderAt(q->kind == Kind::Body ? idx : -1);
                    if (!oc || ignored(p.collider, oc)) continue;
                    // Destroyed this frame: the contact ends now, while the object can still be named.
                    if (p.collider->gameObject().destroying() || oc->gameObject().destroying()) continue;
                    Collider* a = p.collider;
                    Collider* b = oc;
                    if (b->serial_ < a->serial_) std::swap(a, b);
                    now.emplace(keyOf(*a, *b), std::make_pair(a, b));
                }
            }
        }
    }
    std::vector<Event> exits, enters, stays;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (!now.count(it->first)) {
            if (it->second.entered) exits.push_back({EventKind::Exit, it->first, it->second.a, it->second.b, {}, {}});
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, ab] : now) {
        auto it = triggerPairs.find(key);
        if (it == triggerPairs.end()) {
            triggerPairs.emplace(key, TriggerPair{ab.first, ab.second, false});
            enters.push_back({EventKind::Enter, key, ab.first, ab.second, {}, {}});
        } else if (it->second.entered) {
            stays.push_back({EventKind::Stay, key, ab.first, ab.second, {}, {}});
        }
    }
    for (auto* list : {&exits, &enters, &stays})
        for (auto& e : *list) queue.push_back(std::move(e));
}

void PhysicsWorld::Impl::endPairsOf(const Collider& c) {
    bool any = false;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            if (it->second.entered) {
                queue.push_back({EventKind::Exit, it->first, it->second.a, it->second.b, {}, {}});
                any = true;
            }
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    touching.erase(std::remove_if(touching.begin(), touching.end(),
                                  [&](const detail::ColliderPairKey& k) { return k.first == c.serial_ || k.second == c.serial_; }),
                   touching.end());
    if (any && !delivering) drain();
}

void PhysicsWorld::Impl::post(Event e) {
    queue.push_back(std::move(e));
    if (!delivering) drain();
}

void PhysicsWorld::Impl::drain() {
    if (delivering) return;
    delivering = true;
    while (!queue.empty()) {
        Event e = std::move(queue.front());
        queue.pop_front();
        deliverOne(e);
    }
    delivering = false;
}

void PhysicsWorld::Impl::deliverOne(const Event& e) {
    switch (e.kind) {
        case EventKind::Exit:
            send(*e.a, *e.b, e.kind, nullptr);
            send(*e.b, *e.a, e.kind, nullptr);
            return;
        case EventKind::Enter: {
            auto it = triggerPairs.find(e.key);
            if (it == triggerPairs.end() || it->second.entered) return;
            it->second.entered = true;
            send(*e.a, *e.b, e.kind, nullptr);
            send(*e.b, *e.a, e.kind, nullptr);
            return;
        }
        case EventKind::Stay: {
            auto it = triggerPairs.find(e.key);
            if (it == triggerPairs.end() || !it->second.entered) return;
            send(*e.a, *e.b, e.kind, nullptr);
            if (triggerPairs.count(e.key)) send(*e.b, *e.a, e.kind, nullptr);
            return;
        }
        case EventKind::Contact:
            if (e.a->serial_ != e.key.first && e.a->serial_ != e.key.second) return;  // gone meanwhile
            if (e.b->serial_ != e.key.first && e.b->serial_ != e.key.second) return;
            send(*e.a, *e.b, e.kind, &e.contactForA);
            send(*e.b, *e.a, e.kind, &e.contactForB);
            return;
    }
}

std::vector<Behaviour*> PhysicsWorld::Impl::recipients(const Collider& c) const {
    std::vector<Behaviour*> out;
    auto from = [&](const GameObject& o) {
        if (o.destroying() || !o.activeInHierarchy()) return;
        for (auto& comp : o.components()) {
            // The registry knows which classes are behaviours: no type test on every
            // component for every trigger stay.
            const TypeInfo* t = comp->type();
            if (t && !t->isBehaviour) continue;
            auto* b = t ? static_cast<Behaviour*>(comp.get()) : dynamic_cast<Behaviour*>(comp.get());
            if (b && b->isActiveAndEnabled()) out.push_back(b);
        }
    };
    const GameObject& own = c.gameObject();
    from(own);
    if (RigidBody* rb = attachedBody(c); rb && &rb->gameObject() != &own) from(rb->gameObject());
    return out;
}

void PhysicsWorld::Impl::send(Collider& self, Collider& other, EventKind kind, const Collision* contact) {
    const uint64_t at = epoch;
    for (Behaviour* b : recipients(self)) {
        if (epoch != at) return;  // the scene went away under us
        switch (kind) {
            case EventKind::Enter: engine.guarded(b, "onTriggerEnter", [&] { b->onTriggerEnter(other); }); break;
            case EventKind::Stay: engine.guarded(b, "onTriggerStay", [&] { b->onTriggerStay(other); }); break;
            case EventKind::Exit: engine.guarded(b, "onTriggerExit", [&] { b->onTriggerExit(other); }); break;
            case EventKind::Contact:
                engine.guarded(b, "onCollisionEnter", [&] { b->onCollisionEnter(*contact); });
                break;
        }
    }
}

// ============================================================================
// PhysicsWorld
// ============================================================================

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(toBt(g));
    for (auto& p : impl_->objects)
        if (p->kind == Kind::Body && !p->kinematic) {
            p->rigid()->setGravity(p->useGravity ? toBt(g) : btVector3(0, 0, 0));
            p->rigid()->activate(true);
        }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount)
        throw std::out_of_range("layers are 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
    Impl& m = *impl_;
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        m.layerMatrix[a] &= ~bitB;
        m.layerMatrix[b] &= ~bitA;
    } else {
        m.layerMatrix[a] |= bitB;
        m.layerMatrix[b] |= bitA;
    }
    std::vector<PhysObject*> affected;
    for (auto& p : m.objects)
        if (p->layer == a || p->layer == b) affected.push_back(p.get());
    for (PhysObject* p : affected) m.refreshPairs(*p);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !impl_->layersCollide(a, b);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& m = *impl_;
    if (&a == &b) return;
    const auto key = &a < &b ? std::make_pair<const Collider*, const Collider*>(&a, &b)
                             : std::make_pair<const Collider*, const Collider*>(&b, &a);
    if (ignore) m.ignoredPairs.insert(key);
    else m.ignoredPairs.erase(key);
    // The broadphase only asks about new overlaps: re-enter one side.
    if (a.phys_) m.refreshPairs(*a.phys_);
    if (b.phys_ && b.phys_ != a.phys_) m.refreshPairs(*b.phys_);
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const { return impl_->ignored(&a, &b); }

void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0) return;
    Impl& m = *impl_;
    m.stepping = true;
    m.graveyard.clear();
    m.sync();
    m.noteResting();
    m.world->stepSimulation(dt, 0);
    ++steps_;
    m.writeBack();
    m.findContacts();
    m.findTriggers();
    m.drain();
    m.stepping = false;
    m.graveyard.clear();
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::sceneUnloading() {
    Impl& m = *impl_;
    // Leaving the scene is not an exit: nothing is told.
    m.triggerPairs.clear();
    m.touching.clear();
    m.queue.clear();
    ++m.epoch;
}

void PhysicsWorld::componentDestroyed(Component& c) {
    Impl& m = *impl_;
    if (auto* col = dynamic_cast<Collider*>(&c)) m.removeCollider(*col, true);
    if (auto* rb = dynamic_cast<RigidBody*>(&c)) m.removeBody(*rb);
    if (auto* j = dynamic_cast<HingeJoint*>(&c)) removeJoint(*j);
}

void PhysicsWorld::activationChanged(GameObject&) { impl_->membershipDirty = true; }

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::triggerPairCount() const { return impl_->triggerPairs.size(); }

void PhysicsWorld::addCollider(Collider& c) { impl_->addCollider(c); }
void PhysicsWorld::removeCollider(Collider& c) { impl_->removeCollider(c, false); }
void PhysicsWorld::addBody(RigidBody& b) { impl_->addBody(b); }
void PhysicsWorld::removeBody(RigidBody& b) { impl_->removeBody(b); }

void PhysicsWorld::addJoint(HingeJoint& j) {
    auto& js = impl_->joints;
    if (std::find(js.begin(), js.end(), &j) == js.end()) js.push_back(&j);
    impl_->makeJoints();
}

void PhysicsWorld::removeJoint(HingeJoint& j) {
    impl_->releaseJoint(j);
    auto& js = impl_->joints;
    js.erase(std::remove(js.begin(), js.end(), &j), js.end());
}

CollisionFlags PhysicsWorld::moveController(CharacterController& cc, Vec3 d) { return impl_->moveController(cc, d); }

} // namespace morva
