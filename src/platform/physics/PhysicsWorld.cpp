// The physics service itself: the Bullet world it owns, which pairs may meet,
// the public calls and the order of a step. The rest of the service lives
// beside it by concern (membership, joints, sync, contacts, events, queries,
// the scene section).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <mutex>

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

constexpr int kSolverIterations = 4;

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
    PhysObject* a = physOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    PhysObject* b = physOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || !pairAllowed(*a, *b)) return false;
    return !unheardTriggerPair(*a, *b) && !unheardTriggerPair(*b, *a);
}

// Whether a listener on c's side (its object and the body it rides on) would
// react to a trigger notice about other. Disabled and inactive listeners
// count: the pair must be there when they wake.
bool PhysicsWorld::Impl::sideHears(const Collider& c, const GameObject& other, bool& byTag) {
    auto on = [&](const GameObject& o) {
        for (auto& comp : o.components()) {
            const TypeInfo* t = comp->type();
            if (t && (!t->isBehaviour || !t->hasTriggerNotices)) continue;
            auto* b = t ? static_cast<Behaviour*>(comp.get()) : dynamic_cast<Behaviour*>(comp.get());
            if (!b) continue;
            const char* tag = b->triggerTag();
            if (!tag) return true;
            byTag = true;
            if (other.tag() == tag) return true;
        }
        return false;
    };
    const GameObject& own = c.gameObject();
    if (on(own)) return true;
    RigidBody* rb = attachedBody(c);
    return rb && &rb->gameObject() != &own && on(rb->gameObject());
}

// A trigger pair that no listener on either side would react to: Morva's
// hearing sphere, which hears only the player, sweeping past the walls. The
// broadphase then never makes it, so it costs no shape test and no notice
// each step. Only pairs decided by a listener's tag are left out, and a tag
// changing has them decided again (refreshPairsByTag).
bool PhysicsWorld::Impl::unheardTriggerPair(PhysObject& t, const PhysObject& o) const {
    if (t.kind != Kind::Trigger || o.kind == Kind::Body || !t.collider || !o.collider) return false;
    bool byTag = false;
    const bool heard = sideHears(*t.collider, o.collider->gameObject(), byTag) ||
                       sideHears(*o.collider, t.collider->gameObject(), byTag);
    if (byTag) t.pairsByTag = true; // made or not by a tag: looked at again when one changes
    return !heard && byTag;
}

void PhysicsWorld::Impl::refreshPairsByTag() {
    const uint64_t writes = GameObject::tagWrites();
    if (writes == tagWritesSeen) return;
    tagWritesSeen = writes;
    for (auto& up : objects)
        if (up->pairsByTag && !up->dead) {
            up->pairsByTag = false;
            refreshPairs(*up);
        }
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
    m.settleTriggers();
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

void PhysicsWorld::activationChanged(GameObject& root) { impl_->noteMembershipRoot(root); }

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
