// The character controller's move: an upright capsule swept through the world
// in three passes (up by the step height, along the ground, down again),
// sliding along what it hits and keeping a small gap (the skin) to it.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"

namespace morva {

using detail::Kind;
using detail::PhysObject;
using detail::physOf;

namespace {

constexpr float kTiny = 1e-5f;
constexpr int kSlideIterations = 5;
constexpr int kRecoverIterations = 4;

struct SweepHit {
    float fraction = 1;
    Vec3 normal{0};
    Vec3 point{0};
    Collider* collider = nullptr;
    const PhysObject* object = nullptr;
};

// What the capsule collides with: solid colliders on layers that meet its own,
// not itself, not triggers, not what it was told to ignore.
bool blocks(const PhysicsWorld::Impl& impl, const CharacterController& cc, const PhysObject* self,
            const PhysObject* p) {
    if (!p || p == self || p->dead) return false;
    if (p->kind == Kind::Trigger) return false;
    if (p->kind == Kind::Body && p->empty) return false;
    if (p->kind == Kind::Controller && !p->detect) return false;
    return impl.layersCollide(cc.layer(), p->layer);
}

struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
    CapsuleSweep(const PhysicsWorld::Impl& impl, const CharacterController& cc, const PhysObject* self, Vec3 dir)
        : impl(impl), cc(cc), self(self), dir(dir) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(impl, cc, self, physOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysObject* p = physOf(r.m_hitCollisionObject);
        const int child = p->kind == Kind::Body && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = p->colliderAt(child);
        if (!c || impl.ignored(&cc, c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        const Vec3 normal = toVec(n);
        // Touching something we move away from or along is no obstacle.
        if (glm::dot(normal, dir) > -1e-3f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            best.fraction = r.m_hitFraction;
            best.normal = normal;
            best.point = toVec(r.m_hitPointLocal);
            best.collider = c;
            best.object = p;
            found = true;
        }
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& impl;
    const CharacterController& cc;
    const PhysObject* self;
    Vec3 dir;
    SweepHit best;
    bool found = false;
};

struct Penetration : btCollisionWorld::ContactResultCallback {
    Penetration(const PhysicsWorld::Impl& impl, const CharacterController& cc, const PhysObject* self,
                const btCollisionObject* probe)
        : impl(impl), cc(cc), self(self), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(impl, cc, self, physOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const float d = cp.getDistance();
        if (d >= -1e-4f || d >= deepest) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe;
        const PhysObject* p = physOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!p) return 0;
        Collider* c = p->colliderAt(p->kind == Kind::Body ? (probeFirst ? index1 : index0) : -1);
        if (!c || impl.ignored(&cc, c)) return 0;
        // The normal on B points toward A: that is the way out for A.
        const Vec3 n = toVec(cp.m_normalWorldOnB);
        deepest = d;
        out = probeFirst ? n : -n;
        return 0;
    }

    const PhysicsWorld::Impl& impl;
    const CharacterController& cc;
    const PhysObject* self;
    const btCollisionObject* probe;
    float deepest = 0;
    Vec3 out{0};
};

// A filtered downward ray, to tell a stair edge from a steep face.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const PhysicsWorld::Impl& impl, const CharacterController& cc, const PhysObject* self, btVector3 from,
              btVector3 to)
        : ClosestRayResultCallback(from, to), impl(impl), cc(cc), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(impl, cc, self, physOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }
    const PhysicsWorld::Impl& impl;
    const CharacterController& cc;
    const PhysObject* self;
};

class Mover {
public:
    Mover(const PhysicsWorld::Impl& impl, CharacterController& cc, const PhysObject* self, float radius, float halfLine)
        : impl_(impl), cc_(cc), self_(self), shape_(radius, halfLine * 2), radius_(radius), halfLine_(halfLine) {
        skin_ = std::clamp(cc.skinWidth, 0.001f, radius * 0.5f);
        cosSlope_ = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    }

    struct Result {
        Vec3 pos{0};
        CollisionFlags flags = CollisionFlags::None;
        bool groundWalkable = false;
        std::vector<ControllerHit> hits;
    };

    // Pushes the capsule out of anything it overlaps (a door swung into it,
    // a crouch released under a table).
    Vec3 depenetrate(Vec3 pos) const {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCapsuleShape*>(&shape_));
        for (int i = 0; i < kRecoverIterations; ++i) {
            probe.setWorldTransform(toBt(pos, Quat(1, 0, 0, 0)));
            Penetration cb(impl_, cc_, self_, &probe);
            impl_.world->contactTest(&probe, cb);
            if (cb.deepest >= 0) break;
            pos += cb.out * (-cb.deepest + skin_ * 0.5f);
        }
        return pos;
    }

    Result tryMove(Vec3 start, Vec3 disp, float stepUp, Vec3 moveDir, float moveLen) {
        Result r;
        r.pos = start;
        dir_ = moveDir;
        len_ = moveLen;
        // Ground found past a rounded edge must be within a step of where the feet started.
        groundLimitY_ = start.y - halfLine_ - radius_ + stepUp + skin_ + 0.01f;
        const float vertical = disp.y;
        const Vec3 horizontal(disp.x, 0, disp.z);

        // Up: the step height, plus any upward part of the move.
        float climbed = 0;
        const float upWanted = stepUp + std::max(vertical, 0.0f);
        if (upWanted > kTiny) {
            SweepHit h;
            const float moved = straight(r.pos, kUp * upWanted, h, r);
            if (h.collider && vertical > 0 && moved < upWanted - kTiny) r.flags |= CollisionFlags::Above;
            climbed = std::min(stepUp, moved);
        }
        // Along: slide over the ground.
        if (glm::length(horizontal) > kTiny) slide(r, horizontal);
        // Down: back by what was climbed, plus any downward part of the move.
        const float downWanted = climbed + std::max(-vertical, 0.0f);
        if (downWanted > kTiny) fall(r, downWanted);
        return r;
    }

private:
    bool sweep(const Vec3& from, const Vec3& delta, SweepHit& hit) const {
        const float len = glm::length(delta);
        if (len < kTiny) return false;
        CapsuleSweep cb(impl_, cc_, self_, delta / len);
        impl_.world->convexSweepTest(&shape_, toBt(from, Quat(1, 0, 0, 0)), toBt(from + delta, Quat(1, 0, 0, 0)), cb);
        if (!cb.found) return false;
        hit = cb.best;
        return true;
    }

    // Moves to the hit, stopping a skin's width short of the surface; returns
    // the distance made along dir (what is left of the move slides on).
    float advance(Vec3& pos, const Vec3& dir, float travel, const Vec3& n) const {
        const float into = std::max(-glm::dot(dir, n), 1e-3f);
        const float back = std::min(travel, skin_ / into);
        pos += dir * (travel - back);
        const float gap = back * into;
        if (gap < skin_) pos += n * (skin_ - gap);
        return travel - back;
    }

    void record(Result& r, const SweepHit& h) const {
        ControllerHit ch;
        ch.collider = h.collider;
        ch.rigidBody = h.object && h.object->kind == Kind::Body ? h.object->body : nullptr;
        ch.point = h.point;
        ch.normal = h.normal;
        ch.moveDirection = dir_;
        ch.moveLength = len_;
        r.hits.push_back(ch);
    }

    // A straight move that stops at the first obstacle; returns the distance made.
    float straight(Vec3& pos, const Vec3& delta, SweepHit& h, Result& r) const {
        const float len = glm::length(delta);
        const Vec3 dir = delta / len;
        if (!sweep(pos, delta, h)) {
            pos += delta;
            return len;
        }
        const Vec3 before = pos;
        advance(pos, dir, h.fraction * len, h.normal);
        record(r, h);
        return std::max(glm::dot(pos - before, dir), 0.0f);
    }

    bool walkable(const Vec3& n) const { return n.y >= cosSlope_ - 1e-4f; }

    // Is the ground under a contact walkable? At a stair edge the capsule's
    // round bottom meets the edge at a slant while the tread itself is flat:
    // ahead of the contact when walking up onto it, behind it when standing
    // over the edge. Either side counts.
    bool groundBelowWalkable(const SweepHit& h, const Vec3& capsulePos) const {
        if (walkable(h.normal)) return true;
        Vec3 inward(capsulePos.x - h.point.x, 0, capsulePos.z - h.point.z);
        const float d = glm::length(inward);
        if (d < kTiny) return false;
        inward = inward / d * 0.02f;
        for (const Vec3& side : {-inward, inward}) {
            const Vec3 from = h.point + side + kUp * 0.05f;
            const Vec3 to = from - kUp * 0.1f;
            GroundRay ray(impl_, cc_, self_, toBt(from), toBt(to));
            impl_.world->rayTest(toBt(from), toBt(to), ray);
            if (!ray.hasHit() || ray.m_hitPointWorld.y() > groundLimitY_) continue;
            const Vec3 n = toVec(ray.m_hitNormalWorld);
            if (glm::length(n) > kTiny && walkable(glm::normalize(n))) return true;
        }
        return false;
    }

    void slide(Result& r, const Vec3& move) const {
        Vec3 rem = move;
        Vec3 planes[3];
        int count = 0;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float len = glm::length(rem);
            if (len < kTiny) break;
            const Vec3 dir = rem / len;
            SweepHit h;
            if (!sweep(r.pos, rem, h)) {
                r.pos += rem;
                break;
            }
            const float made = advance(r.pos, dir, h.fraction * len, h.normal);
            record(r, h);
            r.flags |= CollisionFlags::Sides;
            rem = dir * (len - made);
            Vec3 n = h.normal;
            if (!walkable(n)) {
                // Walls and steep faces are slid along, never climbed.
                n.y = 0;
                if (glm::length(n) < kTiny) break;
                n = glm::normalize(n);
            }
            rem -= n * glm::dot(rem, n);
            if (count < 3) planes[count++] = n;
            // In a corner, follow the crease between the two faces.
            for (int k = 0; k + 1 < count; ++k)
                if (glm::dot(rem, planes[k]) < -kTiny) {
                    Vec3 crease = glm::cross(planes[k], n);
                    if (glm::length(crease) < kTiny) {
                        rem = Vec3(0);
                        break;
                    }
                    crease = glm::normalize(crease);
                    rem = crease * glm::dot(rem, crease);
                }
            for (int k = 0; k < count; ++k)
                if (glm::dot(rem, planes[k]) < -kTiny) rem = Vec3(0);
            if (glm::dot(rem, move) <= 0) break; // never back against the way we came
        }
    }

    void fall(Result& r, float distance) const {
        Vec3 rem = -kUp * distance;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float len = glm::length(rem);
            if (len < kTiny) break;
            const Vec3 dir = rem / len;
            SweepHit h;
            if (!sweep(r.pos, rem, h)) {
                r.pos += rem;
                break;
            }
            const float travel = h.fraction * len;
            const Vec3 n = h.normal;
            const bool ground = n.y > 1e-3f && groundBelowWalkable(h, r.pos + dir * travel);
            float made = travel;
            if (ground) {
                // Standing: keep the skin straight above the ground, no creeping downhill.
                r.pos += dir * travel;
                r.pos += kUp * (skin_ / std::max(n.y, 0.2f));
            } else {
                made = advance(r.pos, dir, travel, n);
            }
            record(r, h);
            if (n.y > 1e-3f) r.flags |= CollisionFlags::Below;
            else r.flags |= CollisionFlags::Sides;
            if (ground) {
                r.groundWalkable = true;
                break;
            }
            // Too steep to stand on: slide down along it.
            rem = dir * (len - made);
            rem -= n * glm::dot(rem, n);
            if (glm::dot(rem, -kUp) <= kTiny) break;
        }
    }

    const PhysicsWorld::Impl& impl_;
    CharacterController& cc_;
    const PhysObject* self_;
    btCapsuleShape shape_;
    float radius_, halfLine_;
    float skin_ = 0.02f;
    float cosSlope_ = 0.7f;
    Vec3 dir_{0};
    float len_ = 0;
    float groundLimitY_ = 0;
};

} // namespace

CollisionFlags PhysicsWorld::Impl::moveController(CharacterController& cc, Vec3 disp) {
    PhysObject* self = cc.phys_;
    Vec3 bottom, top;
    float r;
    cc.capsuleWorld(bottom, top, r);
    const float halfLine = glm::length(top - bottom) * 0.5f;
    const Vec3 start = cc.worldCenter();
    const Vec3 offset = start - cc.transform().position();
    const float moveLen = glm::length(disp);
    const Vec3 moveDir = moveLen > kTiny ? disp / moveLen : Vec3(0);

    Mover mover(*this, cc, self, r, halfLine);
    Vec3 pos = mover.depenetrate(start);
    Mover::Result res;
    if (moveLen < std::max(cc.minMoveDistance, 0.0f) || moveLen < kTiny) {
        res.pos = pos;
        res.flags = cc.flags_; // nothing moved: the contacts are as they were
        res.groundWalkable = cc.grounded_;
    } else {
        const bool horizontal = disp.x * disp.x + disp.z * disp.z > kTiny * kTiny;
        const float stepUp = (cc.grounded_ && horizontal && disp.y <= 0) ? std::max(cc.stepOffset, 0.0f) : 0.0f;
        res = mover.tryMove(pos, disp, stepUp, moveDir, moveLen);
        // A step only counts when it ends on ground one can stand on (not a
        // steep slope or a ledge) and gets further than walking on without it
        // (the raised capsule may catch on a table one could pass under).
        if (stepUp > 0 && (!res.groundWalkable || any(res.flags & CollisionFlags::Sides))) {
            Mover::Result plain = mover.tryMove(pos, disp, 0, moveDir, moveLen);
            const Vec3 along = glm::normalize(Vec3(disp.x, 0, disp.z));
            const float stepped = glm::dot(res.pos - pos, along), flat = glm::dot(plain.pos - pos, along);
            if (!res.groundWalkable || flat > stepped + 1e-4f) res = std::move(plain);
        }
    }

    cc.transform().setPosition(res.pos - offset);
    const float dt = engine.time().deltaTime;
    cc.velocity_ = dt > 0 ? (res.pos - start) / dt : Vec3(0);
    cc.flags_ = res.flags;
    cc.grounded_ = any(res.flags & CollisionFlags::Below);
    cc.hits_ = std::move(res.hits);
    if (self && !self->dead) {
        // The world sees the capsule where it ended at once (rays, triggers).
        colliderPose(cc, self->pos, self->rot);
        self->object->setWorldTransform(toBt(self->pos, self->rot));
        if (self->inWorld) world->updateSingleAabb(self->object.get());
    }
    return cc.flags_;
}

} // namespace morva
