// Which objects are in the Bullet world and how they are made: standalone
// colliders, bodies with the colliders that make them up, and the look for
// colliders whose body changed after the hierarchy did.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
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

bool isController(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

} // namespace

void PhysicsWorld::Impl::colliderPose(const Collider& c, Vec3& pos, Quat& rot) {
    pos = c.worldCenter();
    // A character controller stays upright however its object is turned, so it gets the identity
    // rotation.
    rot = isController(c) ? Quat(1, 0, 0, 0) : c.transform().rotation();
}

// The body whose shape this collider is part of, or null if it stands alone. Triggers and
// colliders that cannot move, such as a mesh that is not convex, stand alone even under a body,
// and so does a collider whose body is not in the world.
RigidBody* PhysicsWorld::Impl::ownerBody(const Collider& c) const {
    if (c.isTrigger || !c.canBeDynamic()) return nullptr;
    RigidBody* rb = c.attachedRigidBody();
    return rb && rb->phys_ ? rb : nullptr;
}

void PhysicsWorld::Impl::insert(PhysObject& p) {
    if (p.inWorld) return;
    // One group that meets everything. Bullet's own choice for static objects would leave out
    // pairs of two static ones.
    const int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
    if (btRigidBody* rb = p.rigid()) world->addRigidBody(rb, group, mask);
    else world->addCollisionObject(p.object.get(), group, mask);
    p.inWorld = true;
    if (p.kind == Kind::Trigger && !p.triggerMoved) {
        // Awake for its first step, so that what it overlaps at once (a body
        // asleep there) is found; then it sleeps (settleTriggers).
        p.object->forceActivationState(DISABLE_DEACTIVATION);
        // Counted once even if the trigger is taken out and put back before it settles, as
        // settling is still set then.
        if (!p.settling) ++settlingTriggers;
        p.settling = true;
    }
}

// A trigger that has not moved since it entered sleeps: the step neither
// updates its box nor looks again at its overlaps with things asleep, which
// stand as they were. Moving it wakes it for good (sync).
void PhysicsWorld::Impl::settleTriggers() {
    if (settlingTriggers == 0) return;
    for (auto& up : objects) {
        PhysObject& p = *up;
        if (!p.settling) continue;
        // Cleared also for triggers that have moved or left the world since, so the count can go
        // back to zero for all of them.
        p.settling = false;
        if (p.inWorld && !p.triggerMoved) p.object->forceActivationState(ISLAND_SLEEPING);
    }
    settlingTriggers = 0;
}

void PhysicsWorld::Impl::extract(PhysObject& p) {
    if (!p.inWorld) return;
    if (btRigidBody* rb = p.rigid()) world->removeRigidBody(rb);
    else world->removeCollisionObject(p.object.get());
    p.inWorld = false;
}

// Takes the object out of the world and out of the list, but does not free it: it goes to the
// graveyard marked dead, so code that still holds a pointer can read the mark.
void PhysicsWorld::Impl::destroyObject(PhysObject* p) {
    if (!p || p->dead) return;
    extract(*p);
    p->dead = true;
    const size_t i = p->index;
    std::unique_ptr<PhysObject> owned = std::move(objects[i]);
    // The last object fills the gap, which avoids shifting the rest, and its index must follow.
    // Removing index 1 of 4 moves the object at 3 to slot 1; removing the last one needs no move.
    if (i + 1 != objects.size()) {
        objects[i] = std::move(objects.back());
        objects[i]->index = i;
    }
    objects.pop_back();
    graveyard.push_back(std::move(owned));
}

// Gives a collider a Bullet object of its own: a ghost for a trigger, a kinematic body for a
// controller and a body without mass for the rest. The key and scale the shape was made from are
// recorded with it.
void PhysicsWorld::Impl::placeStandalone(Collider& c) {
    auto p = std::make_unique<PhysObject>();
    CharacterController* cc = dynamic_cast<CharacterController*>(&c);
    // The controller test comes first, so a controller with isTrigger set is still placed as a
    // controller.
    p->kind = cc ? Kind::Controller : (c.isTrigger ? Kind::Trigger : Kind::Static);
    p->collider = &c;
    p->transform = &c.transform();
    p->key = c.shapeKey();
    p->scale = detail::absScale(c.transform().lossyScale());
    p->shape.reset(c.createShape(p->scale));
    colliderPose(c, p->pos, p->rot);
    p->layer = c.layer();
    p->fieldsCounted = !cc && c.shapeFieldsCounted();
    p->layerBits = layerBit(p->layer);
    p->attached = c.attachedRigidBody();
    p->followsBody = p->kind == Kind::Trigger && p->attached != nullptr;
    p->detect = cc ? cc->detectCollisions : true;
    if (p->kind == Kind::Trigger) {
        auto* g = new btGhostObject();
        g->setCollisionShape(p->shape.get());
        // Without this flag things would be pushed out of the trigger instead of passing through
        // it.
        g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        g->forceActivationState(DISABLE_DEACTIVATION);
        p->object.reset(g);
    } else {
        // Zero mass makes the body static to Bullet, so neither forces nor contacts move it.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p->shape.get(), btVector3(0, 0, 0));
        auto* rb = new btRigidBody(info);
        if (p->kind == Kind::Controller) {
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb->forceActivationState(DISABLE_DEACTIVATION);
            // Bullet multiplies the friction of the two sides, so zero here removes it from
            // contacts with anything.
            rb->setFriction(0);
        }
        p->object.reset(rb);
    }
    const btTransform t = toBt(p->pos, p->rot);
    p->object->setWorldTransform(t);
    // Bullet works out a kinematic body's velocity from the distance between these two poses;
    // setting only the first would look like a jump from the origin.
    p->object->setInterpolationWorldTransform(t);
    p->object->setUserPointer(p.get());
    c.phys_ = p.get();
    c.childIndex_ = -1;
    p->index = objects.size();
    // Taken before the pointer is moved into the list. The object itself stays at the same
    // address, so the links to it made above remain good.
    PhysObject& ref = *p;
    objects.push_back(std::move(p));
    insert(ref);
}

void PhysicsWorld::Impl::dropStandalone(Collider& c) {
    // If the collider is part of a body, only its links are cleared, because that object belongs
    // to the body and its other colliders.
    if (c.phys_ && c.phys_->kind != Kind::Body) destroyObject(c.phys_);
    c.phys_ = nullptr;
    c.childIndex_ = -1;
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
    // A serial other than zero means the collider is already registered, so adding it again
    // changes nothing.
    if (c.phys_ || c.serial_ != 0) return;
    const GameObject& o = c.gameObject();
    if (o.isTemplate() || o.destroying() || !c.isActiveAndEnabled()) return;
    // Must be set before rebuildBody, which passes over colliders whose serial is 0. Each entry
    // gets a new number, so keys from an earlier stay never match.
    c.serial_ = nextSerial++;
    colliders[c.serial_] = &c;
    if (RigidBody* rb = ownerBody(c)) rebuildBody(*rb->phys_);
    else placeStandalone(c);
}

void PhysicsWorld::Impl::removeCollider(Collider& c, bool destroying) {
    // Ignored pairs outlast a collider that is only disabled; they go when it is destroyed, even
    // if it was not registered at the time.
    if (destroying)
        for (auto it = ignoredPairs.begin(); it != ignoredPairs.end();)
            it = (it->first == &c || it->second == &c) ? ignoredPairs.erase(it) : std::next(it);
    if (c.serial_ == 0) return;
    // Comes before the serial is cleared, because the pairs are found by it and the exits still
    // name the collider.
    endPairsOf(c);
    colliders.erase(c.serial_);
    c.serial_ = 0;
    PhysObject* p = c.phys_;
    if (p && p->kind == Kind::Body) {
        c.phys_ = nullptr;
        c.childIndex_ = -1;
        // With its serial at 0 the collider is left out of the new shape, and the body's mass
        // centre moves to suit those that remain.
        if (!p->dead) rebuildBody(*p);
    } else {
        dropStandalone(c);
    }
}

namespace {

// Colliders that make up a body: on its object and on children without a body of their own.
void gatherBodyColliders(const GameObject& o, bool root, std::vector<Collider*>& out) {
    // A child with its own body ends the descent, so everything below it belongs to that body.
    // Triggers and unregistered colliders are still listed here; rebuildBody sorts them out.
    if (!root && o.getComponent<RigidBody>()) return;
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get())) out.push_back(c);
    for (const GameObject* ch : o.children())
        if (!ch->destroying()) gatherBodyColliders(*ch, false, out);
}

} // namespace

// Placement of a collider relative to its body's object frame (which has no
// scale), computed from local transforms only so that it does not wobble as
// the body moves.
void detail::relativePlacement(const Collider& c, const GameObject& bodyObj, Vec3& pos, Quat& rot) {
    Mat4 m = glm::translate(Mat4(1), c.center.get());
    Quat q(1, 0, 0, 0);
    // Climbs from the collider to just below the body's object, putting each parent's transform in
    // front of what has been gathered so far.
    for (const GameObject* o = &c.gameObject(); o && o != &bodyObj; o = o->parent()) {
        m = o->transform().localMatrix() * m;
        // The rotation is gathered apart from the matrix, since scale mixed into a matrix would
        // distort a rotation read back from it.
        q = o->transform().localRotation() * q;
    }
    // The body's own scale is applied last, as its frame has none. With body scale 2, a child at x
    // 1 and a collider centre at x 0.5, the position is (1 + 0.5) * 2 = 3.
    m = glm::scale(Mat4(1), bodyObj.transform().lossyScale()) * m;
    pos = Vec3(m[3]);
    rot = glm::normalize(q);
}

// Makes the body's shape again from the colliders now under it: settles which belong, finds their
// common centre of mass, builds the shape around it, then applies the settings and puts the body
// back. The object keeps its place, and a body that is not kinematic keeps its velocity.
void PhysicsWorld::Impl::rebuildBody(PhysObject& p) {
    RigidBody& rb = *p.body;
    const GameObject& bodyObj = rb.gameObject();
    std::vector<Collider*> found;
    if (!bodyObj.destroying()) gatherBodyColliders(bodyObj, true, found);
    std::vector<Collider*> list;
    for (Collider* c : found)
        if (c->serial_ != 0 && !c->isTrigger && c->canBeDynamic()) list.push_back(c);
    // Serial order fixes the child indices whatever order the hierarchy was walked in.
    std::sort(list.begin(), list.end(), [](Collider* a, Collider* b) { return a->serial_ < b->serial_; });

    // Colliders that left the body stand alone again; newcomers give up their own object.
    for (Collider* old : p.children)
        if (old->phys_ == &p && std::find(list.begin(), list.end(), old) == list.end()) {
            old->phys_ = nullptr;
            old->childIndex_ = -1;
            if (old->serial_ != 0) placeStandalone(*old);
        }
    // A collider has one Bullet object at a time, so its own must go before it joins this body.
    for (Collider* c : list)
        if (c->phys_ && c->phys_ != &p) dropStandalone(*c);

    const bool wasIn = p.inWorld;
    // The body is out of the world while its shape and mass change, so Bullet drops the pairs and
    // contacts that were made for the old shape.
    extract(p);
    btRigidBody* body = p.rigid();

    std::vector<Vec3> positions(list.size());
    std::vector<Quat> rotations(list.size());
    std::vector<float> volumes(list.size());
    p.signature.clear();
    Vec3 com(0);
    float totalVolume = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        detail::relativePlacement(*list[i], bodyObj, positions[i], rotations[i]);
        const Vec3 s = detail::absScale(list[i]->transform().lossyScale());
        // The floor gives flat colliders some weight, so the total is not zero when the list has
        // anything in it.
        volumes[i] = std::max(list[i]->volume(s), 1e-9f);
        com += positions[i] * volumes[i];
        totalVolume += volumes[i];
    }
    // The mean position weighted by volume: a volume of 1 at x 0 and one of 3 at x 4 give (0 + 12)
    // / 4 = 3. A body without colliders has it at the object's origin.
    com = totalVolume > 0 ? com / totalVolume : Vec3(0);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(list.size()));
    p.childShapes.clear();
    p.layerBits = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Collider& c = *list[i];
        const Vec3 s = detail::absScale(c.transform().lossyScale());
        std::unique_ptr<btCollisionShape> shape(c.createShape(s));
        // Bullet places a body by its centre of mass, so children are set relative to that. The
        // compound holds plain pointers; childShapes owns the shapes and must live as long as it
        // does.
        compound->addChildShape(toBt(positions[i] - com, rotations[i]), shape.get());
        p.childShapes.push_back(std::move(shape));
        c.phys_ = &p;
        c.childIndex_ = static_cast<int>(i);
        p.layerBits |= layerBit(c.layer());
        const ShapeKey key = c.shapeKey();
        // Everything that went into this child is written down: which collider it is, its shape
        // key, its scale and its placement in the body.
        p.signature.push_back(static_cast<float>(c.serial_));
        p.signature.insert(p.signature.end(), key.begin(), key.end());
        p.signature.insert(p.signature.end(), {s.x, s.y, s.z, positions[i].x, positions[i].y, positions[i].z,
                                               rotations[i].x, rotations[i].y, rotations[i].z, rotations[i].w});
    }
    // A lone collider at the centre of mass needs no compound around it: Bullet
    // then pairs its shape directly, which saves work in every contact.
    std::unique_ptr<btCollisionShape> own = std::move(compound);
    // A single collider is itself the centre of mass, so its offset is zero and only a turn would
    // call for a compound. Both w = 1 and w = -1 mean no turn, hence the inner fabs.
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
    // The body is given the new shape before p.shape lets go of the old one, so it never points at
    // a freed shape.
    body->setCollisionShape(own.get());
    p.shape = std::move(own);
    // From the object's pose to that of the mass centre: an object at (0, 5, 0) turned 90 degrees
    // about z, with its mass centre at (1, 0, 0), puts the body at (0, 6, 0). p.pos and p.rot keep
    // the object's own pose.
    const btTransform t = toBt(objPos + objRot * com, objRot);
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    p.pos = objPos;
    p.rot = objRot;
    // Has to follow the new shape, as inertia and sweep size are worked out from it.
    applyBodySettings(p, true);
    if (!p.kinematic) {
        body->setLinearVelocity(toBt(lin));
        body->setAngularVelocity(toBt(ang));
    }
    // Goes in only after the settings are applied: Bullet looks at the body's flags on entry and
    // would otherwise give it the world's gravity.
    if (wasIn || !p.inWorld) insert(p);
    body->activate(true);
}

// Compares the component's fields with the values last applied and passes on only what changed;
// force passes on everything, as a new shape needs.
void PhysicsWorld::Impl::applyBodySettings(PhysObject& p, bool force) {
    RigidBody& rb = *p.body;
    btRigidBody* body = p.rigid();
    // One bit per axis, so a single comparison shows a change: X and Z frozen give 1 + 4 = 5,
    // which becomes the angular factor (0, 1, 0) below.
    const int freeze = (rb.freezeRotationX ? 1 : 0) | (rb.freezeRotationY ? 2 : 0) | (rb.freezeRotationZ ? 4 : 0);
    const bool kinematicChanged = force || rb.isKinematic != p.kinematic;
    // A kinematic body has zero mass in Bullet, so switching to or from kinematic changes the mass
    // even when the field stays the same.
    const bool massChanged = force || rb.mass != p.mass || kinematicChanged;
    if (kinematicChanged) {
        const bool wasKinematic = p.kinematic;
        p.kinematic = rb.isKinematic;
        int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (p.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        // Kinematic bodies sleep too once they have stood still a while:
        // the step then passes them over. Moving one wakes it (sync).
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
        if (!force && wasKinematic != p.kinematic) {
            // A body let go starts from rest; one taken over stops.
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    if (massChanged) {
        p.mass = rb.mass;
        // Zero would make the body static, so a mass of 0 or less is raised to a very small one.
        const float m = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!p.kinematic) {
            // An empty shape has no size to work inertia out from, so a tenth of the mass is used
            // about each axis: 0.2 for a mass of 2.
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
            // Half the thinnest side of the box around the shape. A rod of 0.1 by 0.1 by 1 gives
            // 0.05: moving further than that in a step starts a sweep, with a sphere of radius
            // 0.04.
            const float smallest = std::max(std::min(ext.x(), std::min(ext.y(), ext.z())), 0.005f);
            body->setCcdMotionThreshold(smallest);
            body->setCcdSweptSphereRadius(smallest * 0.8f);
            // Balls and rods slow down and stop instead of rolling on for ever
            // (and so get to sleep); for flat-sided shapes it would only cost.
            const int type = p.shape->getShapeType();
            const float rolling =
                type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE ? 0.1f * smallest : 0.0f;
            body->setRollingFriction(rolling);
            body->setSpinningFriction(rolling);
        }
    }
    if (force || rb.drag != p.drag || rb.angularDrag != p.angularDrag) {
        p.drag = rb.drag;
        p.angularDrag = rb.angularDrag;
        // Bullet multiplies velocity by (1 - damping) to the power of the step time, so this form
        // makes it fall by exp(-drag) each second. Drag 1 gives a damping of about 0.63 and leaves
        // about 37% after a second; negative drag counts as 0.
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
    // A forced call comes from rebuildBody, which takes the body out and puts it back, so only a
    // switch made in place needs its pairs refreshed.
    if (kinematicChanged && !force) refreshPairs(p);
}

void PhysicsWorld::Impl::addBody(RigidBody& rb) {
    if (rb.phys_) return;
    const GameObject& o = rb.gameObject();
    if (o.isTemplate() || o.destroying() || !rb.isActiveAndEnabled()) return;
    const uint64_t serial = nextSerial++;
    bodies[serial] = &rb;
    bodySerial[&rb] = serial;
    // Colliders below this object may now belong to the new body.
    ownersChanged(o);
    auto p = std::make_unique<PhysObject>();
    p->kind = Kind::Body;
    p->body = &rb;
    // An empty shape and a mass of 1 to construct the body with; rebuildBody replaces both
    // straight away.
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
    // Set after the rebuild, which carries over only the new body's zero velocity. These are the
    // velocities removeBody saved, so a body disabled and enabled again goes on moving as before.
    body->setLinearVelocity(toBt(rb.pendingVelocity_));
    body->setAngularVelocity(toBt(rb.pendingAngular_));
    rb.pendingVelocity_ = rb.pendingAngular_ = Vec3(0);
}

void PhysicsWorld::Impl::removeBody(RigidBody& rb) {
    PhysObject* p = rb.phys_;
    if (!p) return;
    ownersChanged(rb.gameObject());
    // Constraints refer to the Bullet body, so they are let go while it still exists.
    releaseJointsOf(*p);
    if (auto it = bodySerial.find(&rb); it != bodySerial.end()) {
        bodies.erase(it->second);
        bodySerial.erase(it);
    }
    // Read before the body is destroyed and kept in the component until addBody uses them.
    rb.pendingVelocity_ = toVec(p->rigid()->getLinearVelocity());
    rb.pendingAngular_ = toVec(p->rigid()->getAngularVelocity());
    std::vector<Collider*> children = std::move(p->children);
    p->children.clear();
    // Links are cleared first, so no collider points at the destroyed object. Those still
    // registered then get objects of their own below, unless their game object is being destroyed.
    for (Collider* c : children) {
        c->phys_ = nullptr;
        c->childIndex_ = -1;
    }
    destroyObject(p);
    rb.phys_ = nullptr;
    for (Collider* c : children)
        if (c->serial_ != 0 && !c->gameObject().destroying()) placeStandalone(*c);
}

// Takes in what was active before the world looked. Bodies go first, so that ownerBody finds them
// in the second pass and colliders join them directly instead of standing alone first. Each pass
// walks a copy of the object list.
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
            // The joint is only listed here, once; makeJoints builds the hinge when its bodies are
            // in.
            if (auto* j = dynamic_cast<HingeJoint*>(comp.get()); j && j->isActiveAndEnabled() && !j->broken_)
                if (std::find(joints.begin(), joints.end(), j) == joints.end()) joints.push_back(j);
        }
    }
}

void PhysicsWorld::Impl::registeredCollidersUnder(const GameObject& root, std::vector<Collider*>& out) {
    for (const auto& comp : root.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->serial_ != 0) out.push_back(c);
    for (const GameObject* child : root.children()) registeredCollidersUnder(*child, out);
}

namespace {

// More roots than this in one step (a scene's worth of objects coming up)
// and one pass over every collider is cheaper than walking each.
constexpr size_t kMaxMembershipRoots = 64;

} // namespace

// A body that comes or goes can change the owner of any collider beneath it, so ownerChecked is
// set back to 0 on the objects those colliders are in.
void PhysicsWorld::Impl::ownersChanged(const GameObject& root) {
    std::vector<Collider*> under;
    registeredCollidersUnder(root, under);
    for (Collider* c : under)
        if (c->phys_) c->phys_->ownerChecked = 0;
}

void PhysicsWorld::Impl::noteMembershipRoot(GameObject& root) {
    membershipDirty = true;
    if (membershipAll) return;
    // The first 64 roots are stored; the 65th drops them and switches to checking every collider,
    // after which further roots need no storing.
    if (membershipRoots.size() >= kMaxMembershipRoots) {
        membershipAll = true;
        membershipRoots.clear();
        return;
    }
    membershipRoots.emplace_back(&root);
}

// After reparenting, colliders may belong to another body than before.
void PhysicsWorld::Impl::checkMembership() {
    membershipDirty = false;
    std::vector<Collider*> candidates;
    if (membershipAll) {
        for (auto& [s, c] : colliders) candidates.push_back(c);
    } else {
        // Roots are held as references that can come back null, so one that has gone since it was
        // noted is skipped.
        for (const ObjectRef& r : membershipRoots)
            if (const GameObject* root = r.get()) registeredCollidersUnder(*root, candidates);
        // Nested roots would list a collider twice.
        std::sort(candidates.begin(), candidates.end(),
                  [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    }
    membershipRoots.clear();
    membershipAll = false;
    // Collected first and moved afterwards, because rebuilding a body changes phys_ on other
    // colliders and would upset comparisons still to come.
    std::vector<Collider*> moved;
    for (Collider* c : candidates) {
        RigidBody* want = ownerBody(*c);
        RigidBody* have = c->phys_ && c->phys_->kind == Kind::Body ? c->phys_->body : nullptr;
        if (want != have) moved.push_back(c);
        else if (c->phys_ && c->phys_->kind != Kind::Body) {
            // Still standing alone, but the body above it may be another one now, and a trigger
            // follows whichever that is.
            c->phys_->attached = c->attachedRigidBody();
            c->phys_->followsBody = c->phys_->kind == Kind::Trigger && c->phys_->attached != nullptr;
        }
    }
    for (Collider* c : moved) {
        PhysObject* old = c->phys_;
        if (old && old->kind == Kind::Body) {
            // Unlinked first, so the rebuild does not place it as one that left; where it goes is
            // decided once, below.
            c->phys_ = nullptr;
            c->childIndex_ = -1;
            rebuildBody(*old);
        } else {
            dropStandalone(*c);
        }
        // Asked again rather than remembered, as the moves before this one may have changed what
        // is in the world.
        if (RigidBody* rb = ownerBody(*c)) rebuildBody(*rb->phys_);
        else if (!c->phys_) placeStandalone(*c);
    }
}

} // namespace morva
