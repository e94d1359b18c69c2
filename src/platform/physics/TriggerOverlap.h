#pragma once
// Exact "overlapping or not" for trigger pairs with a capsule in them. A
// trigger needs no contact points, and Bullet's general convex test runs its
// penetration-depth solver every step for a capsule standing in a volume.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

namespace morva::detail {

// Whether the pair is one shapesOverlap decides: a capsule against a
// capsule, sphere or box.
bool overlapByShapes(const btCollisionShape& a, const btCollisionShape& b);

// Whether the shapes at those poses are closer than tolerance (or overlap).
bool shapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb,
                   float tolerance);

} // namespace morva::detail
