#include "platform/physics/ContactSolver.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morva::detail {

namespace {

#if defined(__SSE2__)

// Bullet's vectors are four floats (not 16-byte aligned as packaged here);
// the fourth is not part of the vector and may hold anything, so it is masked
// out of every sum and every update.
inline __m128 load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
inline void store(btVector3& v, __m128 x) { _mm_storeu_ps(v.m_floats, x); }
inline __m128 xyzMask() { return _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)); }

// Sum of the x, y and z lanes.
inline float sum3(__m128 v) {
    v = _mm_and_ps(v, xyzMask());
    const __m128 hi = _mm_movehl_ps(v, v);                              // z, w
    const __m128 s = _mm_add_ps(v, hi);                                 // x+z, y+w
    return _mm_cvtss_f32(_mm_add_ss(s, _mm_shuffle_ps(s, s, 1)));      // x+z+y
}

// How far the row's relative velocity is from its target, as an impulse.
inline float rowImpulse(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
    const __m128 dots = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(load(c.m_contactNormal1), load(a.m_deltaLinearVelocity)),
                   _mm_mul_ps(load(c.m_relpos1CrossNormal), load(a.m_deltaAngularVelocity))),
        _mm_add_ps(_mm_mul_ps(load(c.m_contactNormal2), load(b.m_deltaLinearVelocity)),
                   _mm_mul_ps(load(c.m_relpos2CrossNormal), load(b.m_deltaAngularVelocity))));
    return c.m_rhs - c.m_appliedImpulse * c.m_cfm - sum3(dots) * c.m_jacDiagABInv;
}

inline void apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
    if (!body.m_originalBody) return;  // the shared body standing for everything fixed
    const __m128 k = _mm_set1_ps(impulse), mask = xyzMask();
    const __m128 linear = _mm_mul_ps(_mm_mul_ps(load(normal), load(body.m_invMass)), _mm_mul_ps(k, load(body.m_linearFactor)));
    const __m128 turn = _mm_mul_ps(load(angular), _mm_mul_ps(k, load(body.m_angularFactor)));
    store(body.m_deltaLinearVelocity, _mm_add_ps(load(body.m_deltaLinearVelocity), _mm_and_ps(linear, mask)));
    store(body.m_deltaAngularVelocity, _mm_add_ps(load(body.m_deltaAngularVelocity), _mm_and_ps(turn, mask)));
}

#else

inline float rowImpulse(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
    const float dots = c.m_contactNormal1.dot(a.m_deltaLinearVelocity) + c.m_relpos1CrossNormal.dot(a.m_deltaAngularVelocity) +
                       c.m_contactNormal2.dot(b.m_deltaLinearVelocity) + c.m_relpos2CrossNormal.dot(b.m_deltaAngularVelocity);
    return c.m_rhs - c.m_appliedImpulse * c.m_cfm - dots * c.m_jacDiagABInv;
}

inline void apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
    if (!body.m_originalBody) return;
    body.m_deltaLinearVelocity += normal * body.m_invMass * impulse * body.m_linearFactor;
    body.m_deltaAngularVelocity += angular * (impulse * body.m_angularFactor);
}

#endif

inline btScalar finish(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, float delta) {
    apply(a, c.m_contactNormal1, c.m_angularComponentA, delta);
    apply(b, c.m_contactNormal2, c.m_angularComponentB, delta);
    return static_cast<btScalar>(delta * (1.0 / c.m_jacDiagABInv));
}

// A contact only pushes: its rows have no upper limit to clamp to.
template <bool kUpper>
btScalar solveClamped(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    float delta = rowImpulse(a, b, c);
    const float applied = c.m_appliedImpulse;
    const float sum = applied + delta;
    if (sum < c.m_lowerLimit) {
        delta = c.m_lowerLimit - applied;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (kUpper && sum > c.m_upperLimit) {
        delta = c.m_upperLimit - applied;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    return finish(a, b, c, delta);
}

} // namespace

btScalar solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) { return solveClamped<true>(a, b, c); }

btScalar solveContactRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return solveClamped<false>(a, b, c);
}

btScalar ContactSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                          btPersistentManifold** manifolds, int numManifolds,
                                                          btTypedConstraint** constraints, int numConstraints,
                                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    // Set here, after the set-up, which puts Bullet's own back whenever the
    // solver mode changes.
    m_resolveSingleConstraintRowGeneric = &solveRow;
    m_resolveSingleConstraintRowLowerLimit = &solveContactRow;
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

} // namespace morva::detail
