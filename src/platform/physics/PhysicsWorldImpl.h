#pragma once
// Inside of the physics service: the Bullet world and what ties its objects to
// our components. Only the physics sources include this.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerOverlap.h"

namespace morva {

class Behaviour;

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

namespace detail {

enum class Kind {
    Static,     // a collider without a body: level geometry, or moved by code/animation
    Trigger,    // a trigger volume (ghost object)
    Controller, // a character controller's capsule
    Body,       // a rigid body with the colliders that make it up
};

constexpr uint64_t kNeverSeen = ~uint64_t{0};
constexpr float kTouchDistance = 0.005f;  // a contact closer than this starts a collision (or wakes a body)
constexpr float kOverlapDistance = 1e-4f; // a trigger overlap

// Placement of a collider relative to its body's object (PhysicsMembership.cpp).
void relativePlacement(const Collider& c, const GameObject& bodyObj, Vec3& pos, Quat& rot);

// One object in the Bullet world.
struct PhysObject {
    // What every step looks at for every object comes first, together: a
    // still collider is passed over after reading little more than this.
    Kind kind = Kind::Static;
    bool dead = false;    // taken out; freed after the current pass
    bool trigger = false; // the collider's isTrigger when its owner body was last looked up
    int layer = 0;
    uint64_t ownerChecked = 0;            // body epoch of that look-up
    uint64_t seenStamp = kNeverSeen;      // standalone: the transform's world stamp its pose was worked out at
    bool fieldsCounted = false;           // standalone: every field its sync reads counts its writes
    Collider* collider = nullptr;         // standalone kinds
    const Transform* transform = nullptr; // the collider's
    RigidBody* body = nullptr;            // Kind::Body
    RigidBody* attached = nullptr;        // standalone: the collider's attachedRigidBody() at the last look
    // Standalone kinds: what pose and scale were last worked out from.
    Vec3 center{0, 0, 0};
    ShapeKey key; // shape parameters it was built with

    std::unique_ptr<btCollisionObject> object;                  // btRigidBody, or btGhostObject for triggers
    std::unique_ptr<btCollisionShape> shape;                    // own shape, or the body's compound
    std::vector<std::unique_ptr<btCollisionShape>> childShapes; // body
    std::vector<Collider*> children;                            // Kind::Body: compound child index -> collider

    Vec3 scale{1, 1, 1}; // lossy scale it was built with
    Vec3 pos{0, 0, 0};   // pose last pushed in or written out (object frame for bodies)
    Quat rot{1, 0, 0, 0};
    int layerBits = 0;         // layers of its colliders, for query pruning
    bool moving = false;       // Static: has been moved since it entered (then kinematic)
    bool triggerMoved = false; // Trigger: has been moved since it entered (then always awake)
    bool settling = false;     // Trigger: entered the world; sleeps after its first step unless it moved
    bool followsBody = false;  // Trigger: rides on a rigid body
    bool pairsByTag = false;   // Trigger: some pair of it was decided by the tag a listener hears
    bool detect = true;        // Controller: detectCollisions
    bool inWorld = false;
    size_t index = 0; // position in Impl::objects

    // Kind::Body
    Vec3 com{0, 0, 0};            // centre of mass in the object's (unscaled) frame
    std::vector<float> signature; // children's shapes and placement it was built with
    // What the signature was last worked out from: each child's chain up to
    // the body's object (by its stamp), centre and shape, and the body's
    // scale. While they are all the same the signature is too, and the step
    // skips it.
    struct ChildSeen {
        const Collider* collider;
        uint64_t stamp;
        Vec3 center;
        ShapeKey key;
    };
    std::vector<ChildSeen> makeupSeen;
    Vec3 bodyScaleSeen{1, 1, 1};
    bool makeupKnown = false;
    bool kinematic = false;
    int stillSteps = 0; // kinematic: steps since it was last moved
    bool empty = false; // no colliders: moves, touches nothing
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true;
    int freeze = 0;
    Vec3 preVelocity{0, 0, 0}, preAngular{0, 0, 0}; // before the step, for impact speeds
    // Where its contacts with the still level were last worked out; while it
    // stays within a hair of there (resting) they are only refreshed.
    btTransform contactPose = btTransform::getIdentity();
    bool resting = false;

    btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
    Collider* colliderAt(int childIndex) const {
        if (kind != Kind::Body) return collider;
        if (childIndex < 0 || childIndex >= static_cast<int>(children.size()))
            return children.size() == 1 ? children[0] : nullptr;
        return children[childIndex];
    }
    bool isDynamic() const { return kind == Kind::Body && !kinematic; }
    // A standalone collider with nothing changed since its pose was worked
    // out: most are level geometry, told apart by their transform's stamp
    // and their own few fields (which code may change at any time).
    bool stillAsSeen(uint64_t bodyEpochNow) const {
        const Collider& c = *collider;
        return transform->worldStamp() == seenStamp && ownerChecked == bodyEpochNow && trigger == c.isTrigger &&
               kind != Kind::Controller && center == c.center.get() && layer == c.layer() && c.shapeKey() == key;
    }
    // The same, when no counted field was written since the last sync: its
    // transform's stamp and owner look-up alone tell.
    bool stillWithFieldsAsSeen(uint64_t bodyEpochNow) const {
        return fieldsCounted && transform->worldStamp() == seenStamp && ownerChecked == bodyEpochNow;
    }
    // Never moves and has no body: walls and floors.
    bool isStill() const { return (kind == Kind::Static || kind == Kind::Trigger) && !moving && !followsBody; }
};

inline PhysObject* physOf(const btCollisionObject* o) {
    return o ? static_cast<PhysObject*>(o->getUserPointer()) : nullptr;
}

using ColliderPairKey = std::pair<uint64_t, uint64_t>; // serials, smaller first

} // namespace detail

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& owner);
    ~Impl() override;

    PhysicsWorld& owner;
    Engine& engine;

    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, sphereBoxSwapped; // outlive the dispatcher
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btGhostPairCallback> ghostCallback;

    Vec3 gravity{0, -9.81f, 0};
    uint32_t layerMatrix[kLayerCount];                                  // bit j of row i: layers i and j collide
    std::set<std::pair<const Collider*, const Collider*>> ignoredPairs; // smaller pointer first

    uint64_t nextSerial = 1;
    std::map<uint64_t, Collider*> colliders; // registered, by serial
    std::map<uint64_t, RigidBody*> bodies;   // registered, by serial
    std::map<const RigidBody*, uint64_t> bodySerial;
    std::vector<std::unique_ptr<detail::PhysObject>> objects;   // everything in the Bullet world
    std::vector<std::unique_ptr<detail::PhysObject>> graveyard; // taken out during a pass
    uint64_t epoch = 0;              // bumped when a scene goes, to stop deliveries in flight
    uint64_t bodyEpoch = 1;          // what a collider's owner look-up is stamped with (0: look again)
    std::vector<HingeJoint*> joints; // enabled joints, made or waiting
    bool membershipDirty = false;
    size_t settlingTriggers = 0; // triggers that entered the world and have yet to go to sleep
    // Objects switched on or off or moved to another parent since the last
    // membership check: only colliders under them can have changed owner.
    std::vector<ObjectRef> membershipRoots;
    bool membershipAll = false; // too many roots: check every collider
    int syncDepth = 0;          // syncs in progress (one may nest through a trigger exit)
    bool stepping = false;      // inside step(): its end empties the graveyard
    // A body came or went on root: the colliders under it look for their owner again.
    void ownersChanged(const GameObject& root);
    void noteMembershipRoot(GameObject& root);
    static void registeredCollidersUnder(const GameObject& root, std::vector<Collider*>& out);
    bool scanned = false;
    bool unloading = false;

    // Trigger overlaps and touching solid pairs, keyed by collider serials.
    struct TriggerPair {
        Collider* a;
        Collider* b;
        bool entered = false;
    };
    std::map<detail::ColliderPairKey, TriggerPair> triggerPairs;
    std::vector<detail::ColliderPairKey> touching;     // sorted
    std::vector<detail::ColliderPairKey> touchingNext; // scratch for the next step's list
    std::vector<detail::PhysObject*> syncList;         // scratch for sync
    uint64_t fieldWritesSeen = ~uint64_t{0};           // countedFieldWrites() at the start of the last sync
    // Scratch for a body's make-up when it has to be worked out (a member: a
    // thread_local in a shared library costs a call on each use).
    std::vector<float> scratchSignature;

    enum class EventKind { Exit, Enter, Stay, Contact };
    struct Event {
        EventKind kind;
        detail::ColliderPairKey key;
        Collider* a;
        Collider* b;
        Collision contactForA; // Contact: what A learns (B's view is mirrored)
        Collision contactForB;
    };
    std::deque<Event> queue;
    bool delivering = false;
    // Scratch kept between steps (members: no allocation in a still step).
    struct Overlap {
        detail::ColliderPairKey key;
        Collider* a;
        Collider* b;
    };
    static const detail::ColliderPairKey& keyOfOverlap(const Overlap& o) { return o.key; }
    static const detail::ColliderPairKey& keyOfOverlap(const detail::ColliderPairKey& k) { return k; }
    std::vector<Overlap> overlapsNow;
    std::vector<Event> scratchEvents;
    std::vector<Behaviour*> scratchRecipients;
    btManifoldArray scratchManifolds;

    // ---- Bullet filter -------------------------------------------------------
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    bool pairAllowed(const detail::PhysObject& a, const detail::PhysObject& b) const;
    bool layersCollide(int a, int b) const { return (layerMatrix[a & 31] >> (b & 31)) & 1u; }
    bool ignored(const Collider* a, const Collider* b) const;
    bool objectsIgnored(const detail::PhysObject& a, const detail::PhysObject& b) const;
    bool unheardTriggerPair(detail::PhysObject& t, const detail::PhysObject& o) const;
    static bool sideHears(const Collider& c, const GameObject& other, bool& byTag);
    uint64_t tagWritesSeen = 0; // GameObject::tagWrites() when pairs decided by tag were last looked at
    void refreshPairsByTag();

    // ---- membership ------------------------------------------------------------
    void addCollider(Collider& c);
    void removeCollider(Collider& c, bool destroying);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    RigidBody* ownerBody(const Collider& c) const; // registered body c belongs to, or null
    void placeStandalone(Collider& c);
    void dropStandalone(Collider& c);
    void rebuildBody(detail::PhysObject& p);
    void insert(detail::PhysObject& p);
    void extract(detail::PhysObject& p);
    void refreshPairs(detail::PhysObject& p) {
        if (!p.inWorld) return;
        extract(p);
        insert(p);
    }
    void destroyObject(detail::PhysObject* p);
    void settleTriggers();
    void scanEngine();
    void checkMembership();

    // ---- joints ----------------------------------------------------------------
    void makeJoints();
    void refreshJoints(); // applies fields changed since a hinge was made
    void applyLimits(HingeJoint& j);
    void releaseJoint(HingeJoint& j);
    void releaseJointsOf(const detail::PhysObject& body);

    // ---- stepping ----------------------------------------------------------------
    void sync();
    void syncStandalone(detail::PhysObject& p);
    void syncBody(detail::PhysObject& p);
    void wakeBodiesAround(const detail::PhysObject& p);
    bool makeupAsSeen(const detail::PhysObject& p) const;
    void noteMakeup(detail::PhysObject& p);
    void applyBodySettings(detail::PhysObject& p, bool force);
    void writeBack();
    void findContacts();
    void findTriggers();
    void noteResting();
    // A trigger pair whose overlap its shapes decide without Bullet's narrow phase.
    static bool triggerTestedByShapes(const detail::PhysObject& a, const detail::PhysObject& b) {
        return (a.kind == detail::Kind::Trigger || b.kind == detail::Kind::Trigger) &&
               detail::overlapByShapes(*a.object->getCollisionShape(), *b.object->getCollisionShape());
    }
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void post(Event e);
    void drain();
    void deliverOne(const Event& e);
    void send(Collider& self, Collider& other, EventKind kind, const Collision* contact);
    void endPairsOf(const Collider& c);

    // ---- helpers -------------------------------------------------------------------
    // Pose of a standalone collider's Bullet object.
    static void colliderPose(const Collider& c, Vec3& pos, Quat& rot);
    Vec3 pointVelocity(const detail::PhysObject& p, const Vec3& point, bool before) const;
    void recipients(const Collider& c, std::vector<Behaviour*>& out) const;
    bool wantsStay(const Collider& c) const; // a behaviour on its side listens to trigger stays
    detail::PhysObject* objectOf(const Collider& c) const { return c.phys_; }
    // The collider's attachedRigidBody() as the world last saw it, without walking its parents.
    static RigidBody* attachedBody(const Collider& c) {
        if (!c.phys_) return c.attachedRigidBody();
        return c.phys_->kind == detail::Kind::Body ? c.phys_->body : c.phys_->attached;
    }
    int childIndexOf(const Collider& c) const { return c.childIndex_; }
    uint64_t serialOf(const Collider& c) const { return c.serial_; }
    static detail::ColliderPairKey keyOf(const Collider& a, const Collider& b) {
        return a.serial_ < b.serial_ ? detail::ColliderPairKey{a.serial_, b.serial_}
                                     : detail::ColliderPairKey{b.serial_, a.serial_};
    }

    // ---- queries (PhysicsQueries.cpp) ----------------------------------------------
    std::vector<RaycastHit> rayAll(Vec3 origin, Vec3 dir, float maxDistance, int mask, QueryTriggers triggers) const;
    std::optional<RaycastHit> nearestRay(Vec3 origin, Vec3 dir, float maxDistance, int mask,
                                         QueryTriggers triggers) const;
    RaycastHit makeHit(const btCollisionObject* o, int child, const Vec3& point, const Vec3& normal,
                       float distance) const;

    // ---- character mover (CharacterMover.cpp) --------------------------------------
    CollisionFlags moveController(CharacterController& cc, Vec3 displacement);
};

} // namespace morva
