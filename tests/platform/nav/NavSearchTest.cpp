// Path searches on the flat portal graph are as good as Detour's own, the
// quick look-up of the polygon under a point gives what Detour's gives, and
// corridors remembered between searches never outlive a change of the mesh.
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

const TiledNavMesh& houseMesh() {  // doors open
    static const auto mesh = TiledNavMesh::create(NavMeshBuilder::buildLayers(navbench::makeHouse().geometry, NavSettings{}));
    return *mesh;
}

float straightLength(const TiledNavMesh& m, const float* a, const float* b, const dtPolyRef* polys, int n) {
    float pts[256 * 3];
    int count = 0;
    m.query()->findStraightPath(a, b, polys, n, pts, nullptr, nullptr, &count, 256);
    float d = 0;
    for (int i = 1; i < count; ++i) d += glm::distance(Vec3(pts[i * 3 - 3], pts[i * 3 - 2], pts[i * 3 - 1]), Vec3(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]));
    return d;
}

bool linked(const TiledNavMesh& m, dtPolyRef from, dtPolyRef to) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m.navMesh()->getTileAndPolyByRef(from, &tile, &poly))) return false;
    for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
        if (tile->links[l].ref == to) return true;
    return false;
}

// Both searches walk from portal middle to portal middle and both are
// estimates of the walk a walker then takes; ours keeps each portal's place
// fixed and is led by landmarks. Over a house of random pairs its walks are
// as short as Detour's in total, each about as short (a middle-to-middle
// estimate may take the other way round a table), while it looks at a small
// share of the portals. With half the doors shut the landmarks, walked with
// every door open, must still lead it without making walks longer.
TEST(NavSearch, WalksAreAsShortAsDetoursWhileLookingAtFewPortals) {
    const auto house = navbench::makeHouse();
    const NavTileLayers layers = NavMeshBuilder::buildLayers(house.geometry, NavSettings{});
    for (const bool doorsShut : {false, true}) {
        SCOPED_TRACE(doorsShut ? "half the doors shut" : "doors open");
        auto mesh = TiledNavMesh::create(layers);
        if (doorsShut) navbench::shutEveryOtherDoor(*mesh, house);
        const TiledNavMesh& m = *mesh;
        dtQueryFilter filter;
        TiledNavMesh::setupFilter(filter, kNavAllAreas);
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> x(-9, 33), z(-9, 25), u(0, 1);
        int compared = 0, partials = 0, longer = 0;
        float sumOurs = 0, sumTheirs = 0;
        double visits = 0;
        while (compared < 300) {
            float a[3], b[3], pa[3] = {x(rng), u(rng) < 0.3f ? 3.0f : 0.0f, z(rng)}, pb[3] = {x(rng), u(rng) < 0.3f ? 3.0f : 0.0f, z(rng)};
            const dtPolyRef ra = m.nearestPoly(pa, filter, a), rb = m.nearestPoly(pb, filter, b);
            if (!ra || !rb) continue;
            ++compared;
            dtPolyRef theirs[2048], ours[2048];
            int nTheirs = 0;
            const dtStatus st = m.query()->findPath(ra, rb, a, b, &filter, theirs, &nTheirs, 2048);
            ASSERT_TRUE(dtStatusSucceed(st));
            bool partial = false;
            const int nOurs = m.findCorridor(ra, rb, a, b, filter, ours, 2048, partial);
            visits += m.lastSearchVisits();
            ASSERT_GT(nOurs, 0);
            EXPECT_EQ(ours[0], ra);
            // Every step of the corridor crosses a real portal.
            for (int i = 1; i < nOurs; ++i) EXPECT_TRUE(linked(m, ours[i - 1], ours[i])) << "step " << i;
            const bool theirsPartial = dtStatusDetail(st, DT_PARTIAL_RESULT) || theirs[nTheirs - 1] != rb;
            ASSERT_EQ(partial, theirsPartial) << "pair " << compared;
            if (partial) {
                // Both stop short, about as near the end (ours picks the nearest
                // polygon of the island by its bounds, Detour the nearest it searched).
                ++partials;
                float e1[3], e2[3];
                m.query()->closestPointOnPoly(ours[nOurs - 1], b, e1, nullptr);
                m.query()->closestPointOnPoly(theirs[nTheirs - 1], b, e2, nullptr);
                EXPECT_LE(glm::distance(Vec3(e1[0], e1[1], e1[2]), Vec3(b[0], b[1], b[2])),
                          glm::distance(Vec3(e2[0], e2[1], e2[2]), Vec3(b[0], b[1], b[2])) + 0.1f);
                continue;
            }
            EXPECT_EQ(ours[nOurs - 1], rb);
            const float lo = straightLength(m, a, b, ours, nOurs), lt = straightLength(m, a, b, theirs, nTheirs);
            EXPECT_LE(lo, lt * 1.35f + 0.2f) << "pair " << compared;
            longer += lo > lt * 1.05f + 0.05f;
            sumOurs += lo;
            sumTheirs += lt;
        }
        EXPECT_LE(sumOurs, sumTheirs * 1.002f);
        EXPECT_LE(longer, 3) << "walks more than a twentieth longer than Detour's";
        EXPECT_GT(partials, 0) << "the house should have places that cannot be reached from others";
        EXPECT_LT(visits / compared, m.polygonCount() / 8.0) << "portals looked at per search";
    }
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
            EXPECT_NEAR(glm::distance(Vec3(mine[0], mine[1], mine[2]), Vec3(theirs[0], theirs[1], theirs[2])), 0, 1e-3f);
        }
    }
}

TEST(NavSearch, RememberedCorridorsGoAroundADoorTheMomentItShuts) {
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
        {false, 11.9f, 12.5f},  // down the corridor
        {true, 26.0f, 30.0f},   // around the northern loop
        {false, 11.9f, 12.5f},
        {true, 26.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shut ? "shut" : "open");
        door.carving = c.shut;
        w.nav->updateObstaclesNow();
        // Asked twice: the second answer comes from what the first remembered.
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
