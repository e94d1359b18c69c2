// Ray casts, sweeps and overlap tests against the physics world.
#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"

namespace morva {

using detail::Kind;
using detail::PhysObject;
using detail::physOf;

namespace {

// Caps each ray and sweep, so a caller may pass infinity as the distance and the end point still
// comes out finite.
constexpr float kMaxQueryDistance = 1e6f;

// Broadphase pruning shared by every query.
bool queryWants(const PhysObject* p, int mask, QueryTriggers triggers) {
    if (!p || p->dead) return false;
    if (p->kind == Kind::Trigger && triggers == QueryTriggers::Ignore) return false;
    if (p->kind == Kind::Body && p->empty) return false;
    return (p->layerBits & mask) != 0;
}

// Bullet reports which child of a compound was hit in m_triangleIndex. A lone mesh fills the same
// field with a triangle number, which names no collider, so anything but a Body gives -1, as does
// missing shape info.
int childOf(const PhysObject* p, const btCollisionWorld::LocalShapeInfo* info) {
    return p->kind == Kind::Body && info ? info->m_triangleIndex : -1;
}

// Receives the hits found by RayWalk. With `all` set it gathers each accepted hit, otherwise it
// keeps the nearest. It holds a reference to the world's Impl, so it must not outlive the query.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld::Impl& impl, Vec3 origin, float length, int mask, QueryTriggers triggers, bool all)
        : impl(impl), origin(origin), length(length), mask(mask), triggers(triggers), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryWants(physOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }

    // Whether a hit on this collider would count: not on a layer the ray
    // passes through, and not one the ray starts inside.
    bool counts(const Collider& c) const { return (layerBit(c.layer()) & mask) && !c.containsPoint(origin); }

    // Returning the unchanged m_closestHitFraction is how a hit is refused: the search goes on as
    // if nothing had been struck there.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysObject* p = physOf(r.m_collisionObject);
        const int child = childOf(p, r.m_localShapeInfo);
        Collider* c = p->colliderAt(child);
        if (!c || !(layerBit(c->layer()) & mask)) return m_closestHitFraction;
        if (!originOutside && c->containsPoint(origin)) return m_closestHitFraction; // the ray starts inside it
        // Bullet may give the normal in the object's frame. Rotating by the basis alone is right,
        // since a direction must not pick up the object's position.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        // Fractions run from 0 to 1 along the clamped ray, so a fraction of 0.25 on a ray of
        // length 40 is a distance of 10.
        const float distance = r.m_hitFraction * length;
        if (all) {
            // The point is left at zero here. rayAll and nearestRay fill it in from the distance
            // once the walk is over.
            hits.push_back(impl.makeHit(r.m_collisionObject, child, Vec3(0), toVec(n), distance));
            return m_closestHitFraction;
        }
        // Only the nearest is wanted: no list (the first of equally near ones stays).
        if (!haveBest || distance < best.distance) {
            best = impl.makeHit(r.m_collisionObject, child, Vec3(0), toVec(n), distance);
            haveBest = true;
        }
        // Lowering the fraction is what lets the walk drop farther nodes and the shape tests
        // reject farther hits. The branch above leaves it alone, so a collecting ray still sees
        // what lies behind.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    const PhysicsWorld::Impl& impl;
    Vec3 origin;
    // Must equal the distance between the ends given to RayWalk, or the fractions turn into wrong
    // distances.
    float length;
    int mask;
    QueryTriggers triggers;
    bool all;
    bool originOutside = false;   // set while a hit is reported whose shape the ray was found to start outside
    std::vector<RaycastHit> hits; // all
    RaycastHit best;              // nearest
    bool haveBest = false;
};

// Keeps the nearest hit of a moving sphere. `object` stays null until a hit is accepted, and that
// is how sphereCast recognises a miss.
struct SphereSweepCallback : btCollisionWorld::ConvexResultCallback {
    SphereSweepCallback(int mask, QueryTriggers triggers) : mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryWants(physOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysObject* p = physOf(r.m_hitCollisionObject);
        const int c = childOf(p, r.m_localShapeInfo);
        Collider* col = p->colliderAt(c);
        if (!col || !(layerBit(col->layer()) & mask)) return m_closestHitFraction;
        if (r.m_hitFraction <= 0) return m_closestHitFraction; // overlapping at the start: not a hit
        // The fraction starts at 1 and the test is strict, so the first of two equally near hits
        // stays and a touch exactly at the end of the sweep is no hit.
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            object = r.m_hitCollisionObject;
            child = c;
            // In spite of its name, Bullet gives this point in world space for convex sweeps, so
            // it needs no transform.
            point = toVec(r.m_hitPointLocal);
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.length2() > 0) n.normalize();
            normal = toVec(n);
        }
        return m_closestHitFraction;
    }

    int mask;
    QueryTriggers triggers;
    const btCollisionObject* object = nullptr;
    int child = -1;
    Vec3 point{0}, normal{0};
};

// Gathers the colliders that touch the probe. One collider can be added several times, once per
// contact point, so the caller has to remove duplicates.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, int mask, QueryTriggers triggers)
        : probe(probe), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return queryWants(physOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the shapes. Exactly 0, just touching, counts as an
        // overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side. The child index has to come from the same side
        // as the other object, or the wrong collider of a body is picked.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const PhysObject* p = physOf(other);
        if (!p) return 0;
        Collider* c = p->colliderAt(p->kind == Kind::Body ? (probeFirst ? index1 : index0) : -1);
        if (c && (layerBit(c->layer()) & mask)) found.push_back(c);
        return 0;
    }

    const btCollisionObject* probe;
    int mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
};

// Walks the broadphase along the ray. Plain boxes (most of a house) are hit
// by a slab test in their own frame; everything else goes through Bullet.
struct RayWalk : btBroadphaseRayCallback {
    // Prepares what btRayAabb2 needs. From (0,0,0) to (0,-4,0) the direction is (0,-1,0), the
    // signs are (0,1,0) and m_lambda_max is 4. A zero component gets a huge inverse instead of a
    // division by zero. The two ends must differ, because the direction is normalised.
    RayWalk(RayCallback& cb, const btVector3& from, const btVector3& to) : cb(cb), from(from), to(to) {
        btVector3 d = to - from;
        d.normalize();
        m_rayDirectionInverse[0] = d[0] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[0];
        m_rayDirectionInverse[1] = d[1] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[1];
        m_rayDirectionInverse[2] = d[2] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[2];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        m_lambda_max = d.dot(to - from);
    }

    // Returns false only to end the whole walk. A refused or missed object returns true, so the
    // search goes on.
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start of the ray.
        if (cb.m_closestHitFraction == btScalar(0)) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // rayTestSingle does not call this filter itself, so dead objects, ignored triggers and
        // unwanted layers have to be dropped here.
        if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            box(obj, static_cast<const btBoxShape*>(shape));
            return true;
        }
        // A lone collider (or a body of one) the ray starts inside, such as a
        // character's own capsule, or on a layer it passes through would be
        // refused anyway: no cast.
        if (const PhysObject* p = physOf(obj)) {
            const Collider* lone = p->colliderAt(-1);
            if (lone && !cb.counts(*lone)) return true;
            // Capsules (the characters) are hit by their formula: a convex
            // cast costs as much as the rest of the ray.
            if (lone && isCapsule(shape)) {
                capsule(obj, static_cast<const btCapsuleShape*>(shape));
                return true;
            }
        }
        btTransform fromT, toT;
        fromT.setIdentity();
        toT.setIdentity();
        fromT.setOrigin(from);
        toT.setOrigin(to);
        // Hits come back through cb.addSingleResult with originOutside false, so the layer and the
        // start point are checked there for the collider that was hit.
        btCollisionWorld::rayTestSingle(fromT, toT, obj, shape, obj->getWorldTransform(), cb);
        return true;
    }

    static bool isCapsule(const btCollisionShape* s) { return s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE; }

    // The ray against a capsule (a segment swept by a ball), in the capsule's
    // frame: the nearest entry into the cylinder round the segment, else into
    // the ball at the nearer end. The ray is known to start outside it.
    void capsule(const btCollisionObject* obj, const btCapsuleShape* shape) {
        // A rigid transform keeps lengths, so a distance t found in the capsule's frame is also
        // the distance in the world.
        const btTransform inv = obj->getWorldTransform().inverse();
        const btVector3 o = inv * from;
        btVector3 d = inv * to - o;
        const btScalar len = d.length();
        if (len <= btScalar(1e-12)) return;
        d /= len;
        const int up = shape->getUpAxis();
        const btScalar r = shape->getRadius(), half = shape->getHalfHeight();
        btVector3 a(0, 0, 0), b(0, 0, 0);
        a[up] = -half;
        b[up] = half;
        const btVector3 ba = b - a, oa = o - a;
        const btScalar baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa);
        // A negative t means that no entry has been found yet.
        btScalar t = -1;
        // Nears zero when the ray runs along the axis, where it can only enter through an end
        // ball. It is also zero for a capsule without a straight part, which is then just a ball.
        const btScalar k2 = baba - bard * bard;
        if (k2 > btScalar(1e-12)) {
            // Solves k2*t*t + 2*k1*t + k0 = 0 for the endless cylinder. With half 1, radius 0.5
            // and a ray along +x from (-3,0,0): k2 = 4, k1 = -12, k0 = 35, disc = 4, so t = (12 -
            // 2) / 4 = 2.5, which is x = -0.5.
            const btScalar k1 = baba * d.dot(oa) - baoa * bard;
            const btScalar k0 = baba * oa.dot(oa) - baoa * baoa - r * r * baba;
            const btScalar disc = k1 * k1 - k2 * k0;
            if (disc < 0) return; // passes the whole cylinder by
            const btScalar tc = (-k1 - std::sqrt(disc)) / k2;
            // The entry's position along the axis, scaled by baba: 0 is one ball's centre and baba
            // the other's. Outside that range the ray met the cylinder beyond the segment, so the
            // balls decide.
            const btScalar y = baoa + tc * bard;
            if (y > 0 && y < baba) t = tc;
        }
        if (t < 0) {
            // The end balls: the nearer entry of the two.
            for (const btVector3& c : {a, b}) {
                const btVector3 oc = o - c;
                const btScalar q = d.dot(oc), disc = q * q - (oc.dot(oc) - r * r);
                if (disc < 0) continue;
                const btScalar tb = -q - std::sqrt(disc);
                // A negative root lies behind the start, so that ball is passed over.
                if (tb >= 0 && (t < 0 || tb < t)) t = tb;
            }
        }
        if (t < 0 || t > len) return;
        const btScalar fraction = t / len;
        // An equally near hit is dropped too, so the one found first stays.
        if (fraction >= cb.m_closestHitFraction) return;
        const btVector3 p = o + d * t;
        // The normal points away from the nearest point of the segment. The clamp holds that point
        // at a ball's centre when the hit is on an end, and the zero length case avoids dividing
        // by zero.
        const btScalar along = baba > 0 ? std::clamp((p - a).dot(ba) / baba, btScalar(0), btScalar(1)) : 0;
        btVector3 nLocal = p - (a + ba * along);
        if (nLocal.length2() > 0) nLocal.normalize();
        // With null shape info childOf gives -1, which picks the lone collider. The normal is
        // already turned into world space, hence the `true` in the next call.
        btCollisionWorld::LocalRayResult hit(obj, nullptr, obj->getWorldTransform().getBasis() * nLocal, fraction);
        // Spares addSingleResult a second containsPoint test. It must be cleared again afterwards,
        // because the same callback serves later shapes that the ray may start inside.
        cb.originOutside = true;
        cb.addSingleResult(hit, true);
        cb.originOutside = false;
    }

    // Here d is not normalised, so t0, t1, tmin and tmax are fractions of the whole ray. With half
    // extent 1 and a ray from (-3,0,0) to (5,0,0), x gives t0 = 2/8 = 0.25 and t1 = 4/8 = 0.5, so
    // the hit is at 0.25 with normal (-1,0,0).
    void box(const btCollisionObject* obj, const btBoxShape* shape) {
        const btTransform inv = obj->getWorldTransform().inverse();
        const btVector3 o = inv * from, e = inv * to, d = e - o;
        const btVector3 h = shape->getHalfExtentsWithMargin();
        btScalar tmin = 0, tmax = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: the ray either stays between them all the way or
            // misses the box, and dividing by d[i] would be useless.
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (o[i] < -h[i] || o[i] > h[i]) return;
                continue;
            }
            btScalar t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
            // Coming in through the low face gives a normal of -1 on this axis. A swap means the
            // ray travels the other way and enters by the high face, so it becomes +1.
            btScalar s = -1;
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1;
            }
            // The box is entered at the last of the three slab entries, so the largest t0 gives
            // the face. The test is strict from 0, so a start inside or exactly on the face leaves
            // axis at -1.
            if (t0 > tmin) {
                tmin = t0;
                axis = i;
                sign = s;
            }
            // A box behind the start has a negative t1, which pulls tmax below tmin and ends the
            // test.
            tmax = std::min(tmax, t1);
            if (tmin > tmax) return;
        }
        if (axis < 0) return; // starts inside: not a hit
        btVector3 nLocal(0, 0, 0);
        nLocal[axis] = sign;
        btCollisionWorld::LocalRayResult r(obj, nullptr, obj->getWorldTransform().getBasis() * nLocal, tmin);
        if (tmin < cb.m_closestHitFraction) {
            cb.originOutside = true; // the slab test above found where it enters
            cb.addSingleResult(r, true);
            cb.originOutside = false;
        }
    }

    // The broadphase's trees, nearer half first, passing over whatever lies
    // beyond the nearest hit found so far: a ray across the house stops
    // looking at the first wall (the broadphase's own walk visits everything
    // the whole segment crosses). A ray collecting every hit never shrinks.
    void walk(const btDbvtBroadphase& bp) {
        struct Entry {
            const btDbvtNode* node;
            btScalar enter;
        };
        // Holds the nodes still to visit, last in, first out. Once anything spills into `more`,
        // new nodes go there until it is empty, and it is drained first, so the visiting order
        // stays the same.
        Entry stack[96];
        std::vector<Entry> more; // only for trees deeper than any house makes
        // Sets t to the distance at which the ray enters the node's bounds. It can be negative
        // when the ray starts within them.
        auto enter = [&](const btDbvtNode* n, btScalar& t) {
            const btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
            return btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, t, 0, m_lambda_max);
        };
        // The trees are walked one after the other against the same nearest hit, so a hit in the
        // first also prunes the next.
        for (const btDbvt& set : bp.m_sets) {
            btScalar t = 0;
            if (!set.m_root || !enter(set.m_root, t)) continue;
            int top = 0;
            stack[top++] = {set.m_root, t};
            while (top > 0 || !more.empty()) {
                Entry e;
                if (!more.empty()) {
                    e = more.back();
                    more.pop_back();
                } else {
                    e = stack[--top];
                }
                // Entries hold distances, so the fraction is scaled by the ray length: 0.25 of 40
                // drops a node entered at 12. The check is made when a node is taken off, since a
                // nearer hit may have come after it was pushed.
                if (e.enter > cb.m_closestHitFraction * m_lambda_max) continue;
                // In a Bullet node `data` and `childs` share storage, so the leaf test has to come
                // before either is read.
                if (e.node->isleaf()) {
                    if (!process(static_cast<const btBroadphaseProxy*>(e.node->data))) return;
                    continue;
                }
                Entry c[2];
                int n = 0;
                for (const btDbvtNode* child : e.node->childs)
                    if (btScalar tc = 0; enter(child, tc)) c[n++] = {child, tc};
                if (n == 2 && c[0].enter < c[1].enter) std::swap(c[0], c[1]); // the nearer is taken first
                for (int i = 0; i < n; ++i) {
                    if (top < static_cast<int>(std::size(stack)) && more.empty()) stack[top++] = c[i];
                    else more.push_back(c[i]);
                }
            }
        }
    }

    RayCallback& cb;
    btVector3 from, to;
};
} // namespace

// The object must have a PhysObject behind it, which the queries' broadphase filter makes sure of.
// If no collider matches `child`, the game object and rigid body are left unset.
RaycastHit PhysicsWorld::Impl::makeHit(const btCollisionObject* o, int child, const Vec3& point, const Vec3& normal,
                                       float distance) const {
    RaycastHit h;
    const PhysObject* p = physOf(o);
    h.collider = p->colliderAt(child);
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    if (h.collider) {
        h.gameObject = &h.collider->gameObject();
        // A Body names its rigid body directly. For other kinds the attached body is looked up,
        // and reported only while it is in the world.
        if (p->kind == Kind::Body) h.rigidBody = p->body;
        else if (RigidBody* rb = attachedBody(*h.collider); rb && rb->inWorld()) h.rigidBody = rb;
    }
    return h;
}

std::vector<RaycastHit> PhysicsWorld::Impl::rayAll(Vec3 origin, Vec3 dir, float maxDistance, int mask,
                                                   QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    const float len = glm::length(dir);
    // Written as negated comparisons so that NaN fails them as well. A direction with no usable
    // length, or a distance of zero or less, gives an empty list.
    if (!(len > 1e-12f) || !(maxDistance > 0) || !std::isfinite(len)) return out;
    // With a unit direction, maxDistance and the reported distances are world units however long
    // the caller's vector was.
    dir /= len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    const Vec3 to = origin + dir * maxDistance;
    RayCallback cb(*this, origin, maxDistance, mask, triggers, true);
    // GJK finds the exact hit on capsules and bodies faster than the sub-simplex default.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    RayWalk walk(cb, toBt(origin), toBt(to));
    walk.walk(*broadphase);
    // The points are worked out from the exact ray rather than taken from each shape test, so they
    // all lie on it.
    for (RaycastHit& h : cb.hits) h.point = origin + dir * h.distance;
    // Sorting has to come before the filter below, which keeps the first hit it meets of each
    // collider. Being stable, it leaves equally near hits in the order they were found.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // One hit per collider (a mesh can be crossed several times): the nearest.
    for (const RaycastHit& h : cb.hits)
        if (std::none_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
            out.push_back(h);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Impl::nearestRay(Vec3 origin, Vec3 dir, float maxDistance, int mask,
                                                         QueryTriggers triggers) const {
    const float len = glm::length(dir);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !std::isfinite(len)) return std::nullopt;
    dir /= len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    // The last argument turns off collecting: one hit is kept, and each nearer one shortens the
    // rest of the walk.
    RayCallback cb(*this, origin, maxDistance, mask, triggers, false);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    RayWalk walk(cb, toBt(origin), toBt(origin + dir * maxDistance));
    walk.walk(*broadphase);
    if (!cb.haveBest) return std::nullopt;
    // Done only after the walk, when the best hit can no longer be replaced.
    cb.best.point = origin + dir * cb.best.distance;
    return cb.best;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                QueryTriggers triggers) const {
    return impl_->nearestRay(origin, direction, maxDistance, layerMask, triggers);
}

// The gap between the points serves as both direction and length. Two equal points give length 0,
// which nearestRay turns into no hit.
std::optional<RaycastHit> PhysicsWorld::linecast(Vec3 from, Vec3 to, int layerMask, QueryTriggers triggers) const {
    return raycast(from, to - from, glm::length(to - from), layerMask, triggers);
}

// The result is sorted nearest first, with one entry per collider.
std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) const {
    return impl_->rayAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   int layerMask, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    direction /= len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    // The shape lives on the stack and is never added to the world. The sweep finishes before this
    // function returns.
    btSphereShape sphere(radius);
    SphereSweepCallback cb(layerMask, triggers);
    const btTransform from = toBt(origin, Quat(1, 0, 0, 0));
    const btTransform to = toBt(origin + direction * maxDistance, Quat(1, 0, 0, 0));
    impl_->world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.object) return std::nullopt;
    // The distance is how far the centre travels, while the point is where the surface touches. A
    // sphere of radius 0.5 sent straight at a wall 10 away reports about 9.5.
    RaycastHit h = impl_->makeHit(cb.object, cb.child, cb.point, cb.normal, cb.m_closestHitFraction * maxDistance);
    return h;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, int layerMask,
                                                   QueryTriggers triggers) const {
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    // A temporary object used only for this test and not added to the world, so other queries
    // don't see it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(toBt(center, Quat(1, 0, 0, 0)));
    OverlapCallback cb(&probe, layerMask, triggers);
    impl_->world->contactTest(&probe, cb);
    std::vector<Collider*> out = std::move(cb.found);
    // Sorting by serial gives an order that does not depend on addresses or on Bullet's visiting
    // order. It also puts repeats of one collider side by side, which std::unique needs in order
    // to remove them.
    std::sort(out.begin(), out.end(),
              [&](Collider* a, Collider* b) { return impl_->serialOf(*a) < impl_->serialOf(*b); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace morva
