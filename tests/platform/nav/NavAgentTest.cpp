/*
 * Sends NavMeshAgent walkers through small worlds and checks how they plan, steer, brake, stop and
 * replan. Each test builds its own NavWorld; setDestination() plans at once, but the walker moves
 * only as the world is stepped. Arrival is read as zero velocity together with a small
 * remainingDistance(), because either one alone also holds in other states, such as before the
 * first step or while still rolling. Positions are compared with tolerances.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "NavTestSupport.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshObstacle.h"

namespace morva {
namespace {

using navtest::kStep;
using navtest::NavWorld;

// Heading about the y axis in degrees: 0 along +z, 90 along +x. It jumps between 180 and -180, so
// compare two headings through deltaAngle().
float yawOf(const Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 57.2957795f;
}

TEST(NavAgent, ArrivesWithinStoppingDistanceAndStands) {
    // A new world for each distance, so each walk starts from the same place.
    for (float stop : {0.0f, 1.0f, 2.5f}) {
        NavWorld w;
        w.load(navtest::kFloorBox);
        NavMeshAgent& a = w.agent("Walker");
        a.stoppingDistance = stop;
        const Vec3 goal{5, 0, 0};
        ASSERT_TRUE(a.setDestination(goal));
        // The path is there as soon as setDestination() returns, before any step.
        EXPECT_TRUE(a.hasPath());
        EXPECT_FALSE(a.pathPending());
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
        EXPECT_GT(a.remainingDistance(), 10.0f); // around the box

        float topSpeed = 0, lastSpeed = 0, worstDv = 0;
        const bool arrived = w.stepUntil(
            [&] {
                const float v = glm::length(a.velocity());
                topSpeed = std::max(topSpeed, v);
                // Catches speeding up only: while braking the difference is negative and never
                // becomes the maximum.
                worstDv = std::max(worstDv, v - lastSpeed);
                lastSpeed = v;
                // The walker never cuts through the box (radius 0.3, one cell of slack).
                const Vec3 p = w.object("Walker").transform().position();
                // 1.2 is the box's half width of 1 plus the radius of 0.3, less 0.1 of slack. Both
                // axes must be inside to count; one alone just means walking past a side.
                EXPECT_FALSE(std::abs(p.x) < 1.2f && std::abs(p.z) < 1.2f) << p.x << "," << p.z;
                return a.remainingDistance() <= stop + 0.01f && v == 0;
            },
            600);
        ASSERT_TRUE(arrived) << "stopping distance " << stop;
        const Vec3 p = w.object("Walker").transform().position();
        // Height is left out, so a small offset of the mesh above the floor does not count as
        // distance.
        const float left = glm::distance(Vec3(p.x, 0, p.z), goal);
        // For a stopping distance of 2.5 the walker must stand between 2.2 and 2.55 from the goal.
        EXPECT_LE(left, stop + 0.05f) << stop;
        EXPECT_GE(left, stop - 0.3f) << stop; // brakes to stop near it, not past it
        EXPECT_NEAR(p.y, 0, 0.1f);
        EXPECT_LE(topSpeed, a.speed + 1e-3f);
        // Without a lower bound a walker that only crept along would pass the speed limit check
        // too.
        EXPECT_GT(topSpeed, a.speed * 0.9f);
        EXPECT_LE(worstDv, a.acceleration * kStep + 1e-3f);
        // Stays put and stays stopped.
        w.step(20);
        EXPECT_EQ(a.velocity(), Vec3(0));
        EXPECT_LT(glm::distance(w.object("Walker").transform().position(), p), 1e-4f);
        // The path stays after arrival, so hasPath() turning false is no sign of having arrived.
        EXPECT_TRUE(a.hasPath());
    }
}

TEST(NavAgent, TurnsNoFasterThanItsAngularSpeed) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    NavMeshAgent& a = w.agent("Walker");
    a.angularSpeed = 90;
    Transform& t = w.object("Walker").transform();
    t.setEulerAngles({0, 0, 0}); // facing +z, goal is behind-right
    ASSERT_TRUE(a.setDestination({-5, 0, -5}));
    float last = yawOf(t);
    float worst = 0;
    for (int i = 0; i < 100; ++i) {
        w.step();
        const float now = yawOf(t);
        // deltaAngle() takes the short way round: from 179 to -179 counts as 2 degrees, not 358.
        worst = std::max(worst, std::abs(deltaAngle(last, now)));
        last = now;
    }
    EXPECT_LE(worst, 90 * kStep + 0.01f);
    // Walking along -z can read as 180 or -180, which the wrapped difference treats as the same
    // heading.
    EXPECT_NEAR(std::abs(deltaAngle(yawOf(t), 180)), 0, 5); // ends up facing where it walked
}

TEST(NavAgent, StoppedAgentBrakesKeepsItsPathAndGoesOn) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    NavMeshAgent& a = w.agent("Walker");
    ASSERT_TRUE(a.setDestination({5, 0, 4}));
    // Enough steps to get up to speed, so that there is something to brake.
    w.step(25);
    EXPECT_GT(glm::length(a.velocity()), 1.0f);
    a.isStopped = true;
    // Stopping is not instant: the walker slows down over some steps and must then hold its place.
    EXPECT_TRUE(w.stepUntil([&] { return a.velocity() == Vec3(0); }, 50));
    const Vec3 held = w.object("Walker").transform().position();
    w.step(10);
    EXPECT_LT(glm::distance(held, w.object("Walker").transform().position()), 1e-4f);
    EXPECT_TRUE(a.hasPath());
    a.isStopped = false;
    // No second setDestination() is needed. Velocity is still zero when the walker is released, so
    // the distance has to be checked as well.
    EXPECT_TRUE(
        w.stepUntil([&] { return a.hasPath() && a.remainingDistance() < 0.01f && a.velocity() == Vec3(0); }, 600));
}

TEST(NavAgent, WarpMovesOntoTheMeshAndClearsThePath) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    NavMeshAgent& a = w.agent("Walker");
    Transform& t = w.object("Walker").transform();
    ASSERT_TRUE(a.setDestination({5, 0, 0}));
    w.step(20);
    ASSERT_TRUE(a.warp({3, 0.8f, -3})); // above the floor: lands on it
    EXPECT_NEAR(t.position().x, 3, 0.01);
    EXPECT_NEAR(t.position().y, 0, 0.1);
    EXPECT_NEAR(t.position().z, -3, 0.01);
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.velocity(), Vec3(0));
    // Stepping on shows that the old destination no longer pulls the walker away.
    w.step(10);
    EXPECT_NEAR(t.position().x, 3, 0.01);

    // Nowhere near the mesh: refused, nothing moves.
    EXPECT_FALSE(a.warp({40, 0, 40}));
    EXPECT_NEAR(t.position().x, 3, 0.01);
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST(NavAgent, MovingTheObjectFromOutsideReplansFromThere) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    NavMeshAgent& a = w.agent("Walker");
    Transform& t = w.object("Walker").transform();
    ASSERT_TRUE(a.setDestination({5, 0, 5}));
    w.step(10);
    // Written straight to the transform, not through warp(), so the agent has to notice the jump
    // itself and keep its destination.
    t.setPosition({4, 0, 4}); // a reset puts the walker elsewhere
    w.step();
    // One step later it is still near the new place, not pulled back to the old route.
    EXPECT_NEAR(t.position().x, 4, 0.2);
    EXPECT_TRUE(w.stepUntil([&] { return a.velocity() == Vec3(0) && a.remainingDistance() < 0.01f; }, 100));
    EXPECT_NEAR(t.position().x, 5, 0.05);
    EXPECT_NEAR(t.position().z, 5, 0.05);
}

TEST(NavAgent, CalculatePathTellsCompletePartialInvalid) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    NavMeshAgent& a = w.agent("Walker");
    struct Case {
        Vec3 target;
        bool found;
        NavMeshPathStatus status;
    } cases[] = {
        {{5, 0, 5}, true, NavMeshPathStatus::Complete},
        {{0, 2, 0}, true, NavMeshPathStatus::Partial}, // top of the box
        {{30, 0, 30}, false, NavMeshPathStatus::Invalid},
    };
    for (const Case& c : cases) {
        NavMeshPath p;
        // A partial path counts as found; only an invalid one returns false.
        EXPECT_EQ(a.calculatePath(c.target, p), c.found);
        EXPECT_EQ(p.status, c.status);
        // An invalid path may have no corners, and front() on an empty vector is undefined.
        if (c.found) {
            EXPECT_NEAR(p.corners.front().x, -5, 0.05);
        }
    }
    // Asking does not move it.
    EXPECT_FALSE(a.hasPath());
    // An unreachable destination walks to the nearest reachable point.
    ASSERT_TRUE(a.setDestination({0, 2, 0}));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial);
    // The distance runs to the end of the partial path, not to the target: measured to the top of
    // the box, 2 units up, it could never fall below 0.01.
    EXPECT_TRUE(w.stepUntil([&] { return a.velocity() == Vec3(0) && a.remainingDistance() < 0.01f; }, 400));
    const Vec3 p = w.object("Walker").transform().position();
    EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 1.5f); // beside the box
    // A refused destination also drops the path the agent had.
    EXPECT_FALSE(a.setDestination({30, 0, 30}));
    EXPECT_FALSE(a.hasPath());
    a.resetPath();
    // Without a path the distance reads 0, the same as on arrival, so callers need hasPath() to
    // tell the two apart.
    EXPECT_EQ(a.remainingDistance(), 0);
}

TEST(NavAgent, TwoAgentsWalkIndependently) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    GameObject& second = w.engine.createObject("Second");
    second.transform().setLocalPosition({5, 0, 5});
    auto& b = second.addComponent<NavMeshAgent>();
    // A speed and route of its own, so state mixed up between the two agents would show.
    b.speed = 2;
    NavMeshAgent& a = w.agent("Walker");
    ASSERT_TRUE(a.setDestination({5, 0, -5}));
    ASSERT_TRUE(b.setDestination({-5, 0, -5}));
    EXPECT_EQ(w.nav->agents().size(), 2u);
    ASSERT_TRUE(w.stepUntil(
        [&] {
            return a.velocity() == Vec3(0) && b.velocity() == Vec3(0) && a.remainingDistance() < 0.01f &&
                   b.remainingDistance() < 0.01f;
        },
        800));
    EXPECT_NEAR(w.object("Walker").transform().position().z, -5, 0.05);
    EXPECT_NEAR(second.transform().position().x, -5, 0.05);
}

TEST(NavAgent, DoorShutAheadSendsItAroundTheLoop) {
    NavWorld w;
    w.load(navtest::kCorridorDoor);
    NavMeshAgent& a = w.agent("Walker");
    Transform& t = w.object("Walker").transform();
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    w.step(20);
    // The door must shut while the walker is still before it, or there would be no detour to test.
    ASSERT_LT(t.position().x, -3.0f); // still in room A
    // Carving changes the mesh during the walk. No new destination is given, so the agent must
    // replan by itself.
    w.object("Door").requireComponent<NavMeshObstacle>().carving = true;
    // The end position is the same by either route; only the largest z on the way tells which was
    // taken.
    float northmost = 0;
    ASSERT_TRUE(w.stepUntil(
        [&] {
            northmost = std::max(northmost, t.position().z);
            return a.velocity() == Vec3(0) && a.remainingDistance() < 0.01f;
        },
        1500));
    EXPECT_GT(northmost, 7.0f); // went round by the northern loop
    EXPECT_NEAR(t.position().x, 6, 0.05);
}

TEST(NavAgent, AreaMaskKeepsItOffOtherAreas) {
    NavWorld w;
    NavGeometry g;
    // The floor covers z from -2 to 2 and the strip 1.9 to 5.1, so they overlap by 0.1 and leave
    // no gap. Both tops lie at y = 0.
    g.addBox(Mat4(1), {0, -0.1f, 0}, {10, 0.2f, 4}, 0);
    g.addBox(Mat4(1), {0, -0.1f, 3.5f}, {10, 0.2f, 3.2f}, 5); // a strip of area 5 beside it
    w.nav->buildFrom(g);
    GameObject& o = w.engine.createObject("Rat");
    o.transform().setLocalPosition({-4, 0, 3.5f});
    auto& a = o.addComponent<NavMeshAgent>();
    EXPECT_TRUE(a.isOnNavMesh());
    // One bit per area: 1 << 0 allows area 0 only, while the strip would need 1 << 5.
    a.areaMask = 1 << 0; // floor only: it is moved back onto floor
    w.step();
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_LT(o.transform().position().z, 2.0f);
    // The target lies on the strip, which the mask now rules out, so it is refused.
    EXPECT_FALSE(a.setDestination({4, 0, 4.5f}));
}

TEST(NavAgent, ReflectedForScenesAndScripts) {
    const TypeInfo* t = Registry::global().find("NavMeshAgent");
    ASSERT_TRUE(t);
    // These fields must have a setter; the next list must be readable but have none, since the
    // agent works those values out itself.
    for (const char* f : {"speed", "acceleration", "angularSpeed", "stoppingDistance", "radius", "height", "baseOffset",
                          "autoBraking", "updatePosition", "updateRotation", "isStopped", "areaMask"})
        EXPECT_TRUE(t->field(f) && t->field(f)->set) << f;
    for (const char* f : {"velocity", "destination", "remainingDistance", "hasPath", "pathPending", "isOnNavMesh"})
        EXPECT_TRUE(t->field(f) && !t->field(f)->set) << f;
    for (const char* op : {"setDestination", "warp", "resetPath"}) EXPECT_TRUE(t->op(op)) << op;
    for (const char* type : {"NavMeshObstacle", "NavMeshModifier", "NavMeshSource"})
        EXPECT_TRUE(Registry::global().find(type)) << type;

    NavWorld w;
    w.load(navtest::kFloorBox);
    NavMeshAgent& a = w.agent("Walker");
    EXPECT_FLOAT_EQ(a.speed, 3);
    EXPECT_FLOAT_EQ(a.angularSpeed, 360);
    // A script moving the walker through the reflected operation.
    const Value ok = t->op("setDestination")->call(a, {Value(Vec3(5, 0, 5))});
    EXPECT_TRUE(ok.toBool());
    w.step(5);
    EXPECT_GT(glm::length(t->field("velocity")->get(a).as<Vec3>()), 0.1f);
}

} // namespace
} // namespace morva
