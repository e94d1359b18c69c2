// The quick look-up of the polygon under a point gives what Detour's gives,
// and paths follow a change of the mesh the moment it is made.
#include <cmath>
#include <random>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include "../../../bench/nav/HouseGeometry.h"
#include "NavTestSupport.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/TiledNavMesh.h"

namespace morva {
namespace {

const TiledNavMesh& houseMesh() { // doors open
    static const auto mesh =
        TiledNavMesh::create(NavMeshBuilder::buildLayers(navbench::makeHouse().geometry, NavSettings{}));
    return *mesh;
}

TEST(NavSearch, NearestPolygonIsTheOneDetourFindsInTheWholeBox) {
    const TiledNavMesh& m = houseMesh();
    dtQueryFilter filter;
    TiledNavMesh::setupFilter(filter, kNavAllAreas);
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> x(-10, 34), y(-1.5f, 5.5f), z(-10, 26);
    const Vec3 ext = TiledNavMesh::searchExtents();
    for (int i = 0; i < 3000; ++i) {
        const float p[3] = {x(rng), y(rng), z(rng)};
        float mine[3], theirs[3];
        dtPolyRef ref = 0;
        m.query()->findNearestPoly(p, glm::value_ptr(ext), &filter, &ref, theirs);
        const dtPolyRef got = m.nearestPoly(p, filter, mine);
        ASSERT_EQ(got != 0, ref != 0) << p[0] << " " << p[1] << " " << p[2];
        if (got && got != ref) {
            // Only a tie may differ: the same nearest point.
            EXPECT_NEAR(glm::distance(Vec3(mine[0], mine[1], mine[2]), Vec3(theirs[0], theirs[1], theirs[2])), 0,
                        1e-3f);
        }
    }
}

TEST(NavSearch, PathsGoAroundADoorTheMomentItShuts) {
    navtest::NavWorld w;
    w.load(navtest::kCorridorDoor);
    const Vec3 a{-6, 0, 0}, b{6, 0, 0};
    NavMeshObstacle& door = w.object("Door").requireComponent<NavMeshObstacle>();
    NavMeshAgent& walker = w.agent("Walker");
    w.step();
    struct Case {
        bool shut;
        float minLength, maxLength;
    } cases[] = {
        {false, 11.9f, 12.5f}, // down the corridor
        {true, 26.0f, 30.0f},  // around the northern loop
        {false, 11.9f, 12.5f},
        {true, 26.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shut ? "shut" : "open");
        door.carving = c.shut;
        w.nav->updateObstaclesNow();
        // Asked twice: the same answer both times.
        for (int k = 0; k < 2; ++k) {
            const NavMeshPath p = w.nav->findPath(a, b);
            EXPECT_EQ(p.status, NavMeshPathStatus::Complete);
            EXPECT_GE(p.length(), c.minLength);
            EXPECT_LE(p.length(), c.maxLength);
        }
        // A walker planning now takes the same way.
        ASSERT_TRUE(walker.setDestination(b));
        w.step();
        EXPECT_EQ(walker.pathStatus(), NavMeshPathStatus::Complete);
        EXPECT_GE(walker.remainingDistance(), c.minLength - 0.5f);
        EXPECT_LE(walker.remainingDistance(), c.maxLength);
        ASSERT_TRUE(walker.warp(a));
    }
}

} // namespace
} // namespace morva
