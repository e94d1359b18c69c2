// The solver's own row routines against Bullet's reference ones: the same
// impulses and the same changes to both bodies, for rows inside, below and
// above their limits, contacts that would pull, and rows against the fixed
// world.
#include <random>

#include <gtest/gtest.h>

#include "platform/physics/ContactSolver.h"

namespace morva::detail {
namespace {

btVector3 randomVector(std::mt19937& rng, float scale) {
    std::uniform_real_distribution<float> u(-scale, scale);
    btVector3 v(u(rng), u(rng), u(rng));
    v.m_floats[3] = 1e30f;  // not part of the vector: must not leak into the sums
    return v;
}

btSolverBody randomBody(std::mt19937& rng, bool fixed) {
    btSolverBody b{};
    b.m_deltaLinearVelocity = randomVector(rng, 2);
    b.m_deltaAngularVelocity = randomVector(rng, 2);
    // Zero inverse mass turns any linear impulse into no velocity change for the fixed body.
    b.m_invMass = fixed ? btVector3(0, 0, 0) : btVector3(0.7f, 0.7f, 0.7f);
    b.m_linearFactor = btVector3(1, 1, 1);
    b.m_angularFactor = fixed ? btVector3(1, 1, 1) : btVector3(1, 0, 1);  // one axis frozen
    b.m_originalBody = fixed ? nullptr : reinterpret_cast<btRigidBody*>(&b);
    return b;
}

btSolverConstraint randomRow(std::mt19937& rng, float applied, float lower, float upper) {
    btSolverConstraint c{};
    c.m_contactNormal1 = randomVector(rng, 1);
    // Opposite normals make the row see the relative linear velocity of the two bodies and push
    // them in opposite directions.
    c.m_contactNormal2 = -c.m_contactNormal1;
    c.m_relpos1CrossNormal = randomVector(rng, 0.5f);
    c.m_relpos2CrossNormal = randomVector(rng, 0.5f);
    c.m_angularComponentA = randomVector(rng, 0.8f);
    c.m_angularComponentB = randomVector(rng, 0.8f);
    c.m_appliedImpulse = applied;
    // With 0.1 already applied and both bodies at rest, the raw change is 1.5 - 0.1 * 0.01 =
    // 1.499. An upper limit of 0.2 cuts it to 0.1, leaving 0.2 applied. The random velocities,
    // scaled by 0.4, shift the raw change either way, so trials of one case can end differently.
    c.m_jacDiagABInv = 0.4f;
    c.m_rhs = 1.5f;
    c.m_cfm = 0.01f;
    c.m_lowerLimit = lower;
    c.m_upperLimit = upper;
    return c;
}

void expectNear(const btVector3& a, const btVector3& b) {
    // The fourth float holds filler, so only x, y and z are compared.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "component " << i;
}

TEST(ContactSolver, RowsMatchBulletsReference) {
    btSequentialImpulseConstraintSolver bullet;
    struct Case {
        const char* what;
        bool contact;
        float applied, lower, upper;
        bool fixedB;
    } cases[] = {
        {"friction within its limits", false, 0.1f, -50, 50, false},
        {"friction held at the upper limit", false, 0.1f, -0.2f, 0.2f, false},
        {"friction held at the lower limit", false, -0.1f, -0.15f, 0.15f, false},
        {"contact pushing", true, 0.3f, 0, 1e30f, false},
        {"contact that would pull", true, 0.0f, 0, 1e30f, false},
        {"contact against the fixed world", true, 0.2f, 0, 1e30f, true},
    };
    // The fixed seed repeats the run. The generator carries on from case to case, so inserting a
    // case changes the data of those after it.
    std::mt19937 rng(3);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (int trial = 0; trial < 50; ++trial) {
            const btSolverBody a0 = randomBody(rng, false), b0 = randomBody(rng, k.fixedB);
            const btSolverConstraint c0 = randomRow(rng, k.applied, k.lower, k.upper);
            // The solvers write to bodies and row in place, so each gets its own copies of one
            // starting state.
            btSolverBody a1 = a0, b1 = b0, a2 = a0, b2 = b0;
            // Each copy refers to itself, while null stays null so that the fixed case survives
            // the copying.
            b1.m_originalBody = b0.m_originalBody ? reinterpret_cast<btRigidBody*>(&b1) : nullptr;
            b2.m_originalBody = b0.m_originalBody ? reinterpret_cast<btRigidBody*>(&b2) : nullptr;
            btSolverConstraint c1 = c0, c2 = c0;
            const btScalar ours = k.contact ? solveContactRow(a1, b1, c1) : solveRow(a1, b1, c1);
            // Bullet's contact routine clamps at the lower limit alone, hence the upper check
            // below is for the other rows.
            const btScalar theirs = k.contact ? bullet.getScalarConstraintRowSolverLowerLimit()(a2, b2, c2)
                                              : bullet.getScalarConstraintRowSolverGeneric()(a2, b2, c2);
            // The tolerance grows with the result: 1e-4 up to a size of 1, then 2e-3 for a result
            // of 20.
            EXPECT_NEAR(ours, theirs, 1e-4f * std::max(1.0f, std::fabs(theirs)));
            EXPECT_NEAR(c1.m_appliedImpulse, c2.m_appliedImpulse, 1e-5f);
            EXPECT_GE(c1.m_appliedImpulse, k.lower);
            if (!k.contact) {
                EXPECT_LE(c1.m_appliedImpulse, k.upper);
            }
            expectNear(a1.m_deltaLinearVelocity, a2.m_deltaLinearVelocity);
            expectNear(a1.m_deltaAngularVelocity, a2.m_deltaAngularVelocity);
            expectNear(b1.m_deltaLinearVelocity, b2.m_deltaLinearVelocity);
            expectNear(b1.m_deltaAngularVelocity, b2.m_deltaAngularVelocity);
            // Exact equality holds because the zero y factor adds exactly nothing.
            EXPECT_EQ(a1.m_deltaAngularVelocity[1], a0.m_deltaAngularVelocity[1]) << "frozen axis";
            // Agreement alone would pass if both solvers moved the fixed body, so it is also
            // compared with its start.
            if (k.fixedB) {
                expectNear(b1.m_deltaLinearVelocity, b0.m_deltaLinearVelocity);
            }
        }
    }
}

} // namespace
} // namespace morva::detail
