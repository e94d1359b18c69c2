/*
 * Decides whether a capsule overlaps a capsule, sphere or box by comparing a squared distance with
 * a squared reach. overlapByShapes is the gate: shapesOverlap casts by shape type without checking
 * for others, so it may be called just for pairs the gate accepts. Round shapes are reduced to a
 * segment with a radius; two of them are compared segment to segment, while a box is put second
 * and tested in its own frame.
 */
#include "platform/physics/TriggerOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <utility>

namespace morva::detail {

namespace {

bool handled(int type) {
    return type == CAPSULE_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE;
}

// A sphere or capsule as a segment grown by a radius.
struct Swept {
    btVector3 p0, p1;
    btScalar r;
};

Swept sweptOf(const btCollisionShape& s, const btTransform& t) {
    if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return {t.getOrigin(), t.getOrigin(), static_cast<const btSphereShape&>(s).getRadius()};
    const auto& cap = static_cast<const btCapsuleShape&>(s);
    btVector3 half(0, 0, 0);
    // The half height covers the straight part without the caps, so the two ends are the centres
    // of the caps.
    half[cap.getUpAxis()] = cap.getHalfHeight();
    return {t(half), t(-half), cap.getRadius()};
}

// Squared distance between segments p0p1 and q0q1 (closest points by the
// clamped parameters of the two lines).
btScalar segmentSegment2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    constexpr btScalar eps = 1e-12f;
    btScalar s = 0, t = 0;
    // Both segments are points, as with two spheres or flat capsules; the divisions below would be
    // by zero.
    if (a <= eps && e <= eps) return r.length2();
    if (a <= eps) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= eps) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t is fitted to
            // it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            // When t leaves 0..1 it is clamped and s must be found again for that end. Example:
            // (0,0,0)-(2,0,0) against (3,1,0)-(3,3,0) gives s = 1 and t = -0.5, so t becomes 0, s
            // stays 1 and the squared distance is 2.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

btScalar pointBox2(const btVector3& p, const btVector3& h) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        // An axis on which the point lies within the box adds nothing, so a point inside gives 0.
        const btScalar out = std::max(std::abs(p[i]) - h[i], btScalar(0));
        d2 += out * out;
    }
    return d2;
}

// Squared distance between a segment and a box centred at the origin: the
// distance along the segment is convex, so a golden-section search finds its
// least value.
btScalar segmentBox2(const btVector3& q0, const btVector3& q1, const btVector3& h) {
    const btVector3 d = q1 - q0;
    auto f = [&](btScalar s) { return pointBox2(q0 + d * s, h); };
    constexpr btScalar g = 0.6180339887f;
    btScalar lo = 0, hi = 1;
    // The golden ratio lets one of the two probes be reused after each cut, so a step costs one
    // new distance.
    btScalar x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    btScalar f1 = f(x1), f2 = f(x2);
    // A probe at distance 0 already proves contact, so the search stops there.
    for (int i = 0; i < 40 && f1 > 0 && f2 > 0; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    // The probes never land exactly on the ends, where the least value often lies.
    return std::min({f1, f2, f(0), f(1)});
}

} // namespace

bool overlapByShapes(const btCollisionShape& a, const btCollisionShape& b) {
    const int ta = a.getShapeType(), tb = b.getShapeType();
    return (ta == CAPSULE_SHAPE_PROXYTYPE || tb == CAPSULE_SHAPE_PROXYTYPE) && handled(ta) && handled(tb);
}

bool shapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb,
                   float tolerance) {
    const btCollisionShape* sa = &a;
    const btCollisionShape* sb = &b;
    const btTransform* pa = &ta;
    const btTransform* pb = &tb;
    // The pose must be swapped along with its shape. As an accepted pair holds a capsule, the
    // first shape is round afterwards.
    if (sa->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        std::swap(sa, sb);
        std::swap(pa, pb);
    }
    const Swept s = sweptOf(*sa, *pa);
    if (sb->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 h = static_cast<const btBoxShape&>(*sb).getHalfExtentsWithMargin();
        const btScalar reach = s.r + tolerance;
        // A rigid move into the box's frame keeps distances, so the reach needs no conversion.
        return segmentBox2(pb->invXform(s.p0), pb->invXform(s.p1), h) <= reach * reach;
    }
    const Swept o = sweptOf(*sb, *pb);
    const btScalar reach = s.r + o.r + tolerance;
    return segmentSegment2(s.p0, s.p1, o.p0, o.p1) <= reach * reach;
}

} // namespace morva::detail
