#pragma once
// Bullet's sequential impulse solver with our own routines for the rows it
// solves over and over each step (the library as packaged solves them with
// plain scalar code). Only the physics sources include this.
#include <btBulletDynamicsCommon.h>

namespace morva::detail {

// One pass over a constraint row: the impulse that brings the row's relative
// velocity to its target, clamped to the row's limits and applied to both
// bodies. Returns the change scaled back to a velocity, as Bullet's own do.
btScalar solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);
// The same for a contact, whose impulse only has a lower limit (it may push,
// never pull).
btScalar solveContactRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);

class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                               int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
};

} // namespace morva::detail
