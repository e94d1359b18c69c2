#include <cmath>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NavTestSupport.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSource.h"

namespace morva {
namespace {

using navtest::NavWorld;

// True when p lies within the box footprint grown by margin (x/z only).
bool insideFootprint(const Vec3& p, float half, float margin) {
    return std::abs(p.x) < half + margin && std::abs(p.z) < half + margin;
}

TEST(NavMesh, PathGoesAroundTheBoxInTheMiddle) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    ASSERT_TRUE(w.nav->hasMesh());
    EXPECT_EQ(w.nav->lastBuild().source, NavBuildReport::Source::Built);

    const NavMeshPath p = w.nav->findPath({-4, 0, 0}, {4, 0, 0});
    ASSERT_EQ(p.status, NavMeshPathStatus::Complete);
    ASSERT_GE(p.corners.size(), 3u); // at least one turn at the box
    EXPECT_NEAR(p.corners.front().x, -4, 0.05);
    EXPECT_NEAR(p.corners.back().x, 4, 0.05);
    EXPECT_GT(p.length(), 8.2f); // longer than straight through
    EXPECT_LT(p.length(), 11.0f);
    // Every leg keeps the walker's radius off the box.
    for (size_t i = 1; i < p.corners.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            const Vec3 q = glm::mix(p.corners[i - 1], p.corners[i], k / 20.0f);
            EXPECT_FALSE(insideFootprint(q, 1.0f, 0.2f)) << "leg " << i << " passes the box at " << q.x << "," << q.z;
        }
    // Straight along the mesh the box stops a ray; beside it nothing does.
    const NavMeshRayHit blocked = w.nav->raycast({-4, 0, 0}, {4, 0, 0});
    EXPECT_TRUE(blocked.hit);
    EXPECT_LT(blocked.position.x, -1.0f);
    EXPECT_FALSE(w.nav->raycast({-4, 0, 3}, {4, 0, 3}).hit);
}

TEST(NavMesh, PathEndsOffTheMeshOrUnreachable) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    struct Case {
        Vec3 from, to;
        NavMeshPathStatus status;
    } cases[] = {
        {{-4, 0, 0}, {4, 0, 4}, NavMeshPathStatus::Complete},
        {{-4, 0, 0}, {4, 0, 30}, NavMeshPathStatus::Invalid}, // nowhere near the mesh
        {{-4, 0, 30}, {4, 0, 0}, NavMeshPathStatus::Invalid},
        {{-4, 0, 0}, {0, 2, 0}, NavMeshPathStatus::Partial}, // on top of the box: no way up
    };
    for (const Case& c : cases) {
        const NavMeshPath p = w.nav->findPath(c.from, c.to);
        EXPECT_EQ(p.status, c.status) << c.to.x << "," << c.to.y << "," << c.to.z;
        EXPECT_EQ(p.corners.empty(), c.status == NavMeshPathStatus::Invalid);
    }
}

TEST(NavMesh, SamplePositionHonoursDistanceAndAreaMask) {
    NavWorld w;
    // Two pads: plain floor (area 0) west, area 3 east, a gap between them.
    NavGeometry g;
    g.addBox(Mat4(1), {-3, -0.1f, 0}, {4, 0.2f, 4}, 0);
    g.addBox(Mat4(1), {3, -0.1f, 0}, {4, 0.2f, 4}, 3);
    w.nav->buildFrom(g);
    ASSERT_TRUE(w.nav->hasMesh());
    struct Case {
        Vec3 point;
        float maxDistance;
        int mask;
        std::optional<float> x; // expected x of the point found
    } cases[] = {
        {{-3, 0.5f, 0}, 1.0f, kNavAllAreas, -3.0f},
        {{-3, 0.5f, 0}, 0.2f, kNavAllAreas, std::nullopt}, // surface is 0.5 below
        {{3, 0.2f, 0}, 1.0f, kNavAllAreas, 3.0f},
        {{3, 0.2f, 0}, 1.0f, 1 << 0, std::nullopt}, // east pad is not floor
        {{3, 0.2f, 0}, 1.0f, 1 << 3, 3.0f},
        {{-3, 0.2f, 0}, 1.0f, 1 << 3, std::nullopt},
        {{0, 0, 0}, 1.5f, 1 << 3, 1.3f}, // nearest edge of the east pad
        {{0, 0, 0}, 1.5f, 1 << 0, -1.3f},
        {{0, 0, 0}, 0.5f, kNavAllAreas, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto hit = w.nav->samplePosition(c.point, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.x.has_value()) << c.point.x << " mask " << c.mask;
        if (hit) {
            EXPECT_NEAR(hit->x, *c.x, 0.15f);
            EXPECT_NEAR(hit->y, 0, 0.1f);
            EXPECT_LE(glm::distance(*hit, c.point), c.maxDistance);
        }
    }
    // A path limited to floor cannot end on the east pad.
    EXPECT_EQ(w.nav->findPath({-3, 0, 0}, {3, 0, 0}, 1 << 0).status, NavMeshPathStatus::Invalid);
}

TEST(NavMesh, ModifierLeavesOutOrMarksGeometry) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    Engine& e = w.engine;
    // A second floor pad far east, first ignored, then as area 2.
    GameObject& pad = e.createObject("Pad");
    pad.transform().setLocalPosition({20, -0.1f, 0});
    auto& src = pad.addComponent<NavMeshSource>();
    src.size = {4, 0.2f, 4};
    auto& mod = pad.addComponent<NavMeshModifier>();
    mod.ignoreFromBuild = true;
    w.nav->rebuild();
    EXPECT_FALSE(w.nav->samplePosition({20, 0, 0}, 0.5f));
    mod.ignoreFromBuild = false;
    mod.area = 2;
    w.nav->rebuild();
    EXPECT_TRUE(w.nav->samplePosition({20, 0, 0}, 0.5f, 1 << 2));
    EXPECT_FALSE(w.nav->samplePosition({20, 0, 0}, 0.5f, 1 << 0));
    EXPECT_TRUE(w.nav->samplePosition({0, 0, 4}, 0.5f, 1 << 0));
    // Not walkable: it is there (it blocks) but nothing stands on it.
    mod.area = kNavNotWalkable;
    w.nav->rebuild();
    EXPECT_FALSE(w.nav->samplePosition({20, 0, 0}, 0.5f));
    // An inactive object is not part of the build.
    mod.area = 0;
    pad.setActive(false);
    w.nav->rebuild();
    EXPECT_FALSE(w.nav->samplePosition({20, 0, 0}, 0.5f));
}

TEST(NavMesh, BuiltFromStaticSolidCollidersOnly) {
    NavWorld w;
    w.load("tests/fixtures/nav/colliders.json");
    ASSERT_TRUE(w.nav->hasMesh());
    struct Case {
        const char* object;
        bool blocks; // floor under the box's centre is cut away
    } cases[] = {
        {"Pillar", true},        {"Lift", true},         // static and kinematic bodies stand still
        {"Trigger", false},      {"Crate", false},       // volumes and falling things do not
        {"Player", false},       {"Ignored", false},     // the player moves; a modifier leaves it out
        {"Switched off", false}, {"Asleep", false},      // disabled collider, inactive object
        {"Door", false},         {"Door/Handle", false}, // obstacles carve instead, children too
    };
    for (const Case& c : cases) {
        const Vec3 p = w.object(c.object).transform().position();
        const bool floor = w.nav->samplePosition({p.x, 0, p.z}, 0.1f).has_value();
        EXPECT_EQ(floor, !c.blocks) << c.object;
    }
    // Floor, pillar and lift: three boxes of twelve triangles.
    EXPECT_EQ(w.nav->lastBuild().triangles, 12u * 3);
}

TEST(NavMesh, StepsWithinClimbAreWalkedUp) {
    NavWorld w;
    NavGeometry g;
    g.addBox(Mat4(1), {0, -0.1f, 0}, {6, 0.2f, 3}, 0);
    // Stairs of 0.2 risers up to a landing at 1.0, then a wall of 1.0 elsewhere.
    for (int i = 0; i < 5; ++i)
        g.addBox(Mat4(1), {3.15f + 0.3f * i, 0.1f + 0.1f * i, 0}, {0.3f, 0.2f + 0.2f * i, 3}, 0);
    g.addBox(Mat4(1), {5.5f, 0.5f, 0}, {2, 1, 3}, 0);
    g.addBox(Mat4(1), {0, 0.5f, 2.5f}, {6, 1, 2}, 0); // a 1 m block north: too high to step on
    w.nav->buildFrom(g);
    ASSERT_TRUE(w.nav->hasMesh());
    const NavMeshPath up = w.nav->findPath({0, 0, 0}, {6, 1, 0});
    EXPECT_EQ(up.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(up.corners.back().y, 1.0f, 0.1f);
    EXPECT_EQ(w.nav->findPath({0, 0, 0}, {0, 1, 2.5f}).status, NavMeshPathStatus::Partial);
}

TEST(NavMesh, BadGeometryGivesNoMeshAndSaysWhy) {
    NavWorld w;
    NavGeometry empty;
    w.nav->buildFrom(empty);
    EXPECT_FALSE(w.nav->hasMesh());
    EXPECT_EQ(w.nav->lastBuild().source, NavBuildReport::Source::None);
    EXPECT_FALSE(w.nav->samplePosition({0, 0, 0}, 10));
    EXPECT_EQ(w.nav->findPath({0, 0, 0}, {1, 0, 0}).status, NavMeshPathStatus::Invalid);

    NavGeometry nan;
    nan.addBox(Mat4(1), {0, 0, 0}, {4, 0.2f, 4}, 0);
    nan.vertices[5].x = std::nanf("");
    w.nav->buildFrom(nan);
    EXPECT_FALSE(w.nav->hasMesh());
    EXPECT_NE(w.nav->lastBuild().error.find("finite"), std::string::npos);

    // The direct builder takes plain triangles.
    NavGeometry floor;
    floor.addBox(Mat4(1), {0, -0.1f, 0}, {4, 0.2f, 4}, 0);
    auto mesh = NavMeshBuilder::build(floor.vertices, NavSettings{});
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->samplePosition({0, 0, 0}, 0.1f));
    EXPECT_FALSE(NavMeshBuilder::build(std::vector<Vec3>{}, NavSettings{}));
}

TEST(NavSettings, SceneSectionIsCheckedKeyByKey) {
    struct Case {
        const char* json;
        size_t errors;
        float radius;
        int tileSize;
    } cases[] = {
        {R"({})", 0, 0.35f, 32},
        {R"({"navigation": {"agentRadius": 0.4, "tileSize": 48, "cache": false}})", 0, 0.4f, 48},
        {R"({"navigation": {"agentRadius": "wide"}})", 1, 0.35f, 32},
        {R"({"navigation": {"agentRadius": -1}})", 1, 0.35f, 32},
        {R"({"navigation": {"tileSize": 32.5}})", 1, 0.35f, 32},
        {R"({"navigation": {"tileSize": 4}})", 1, 0.35f, 32},
        {R"({"navigation": {"agentRadus": 0.4}})", 1, 0.35f, 32},
        {R"({"navigation": [1, 2]})", 1, 0.35f, 32},
        {R"({"navigation": {"agentClimb": 3, "agentHeight": 2}})", 1, 0.35f, 32},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const NavSettings s = NavSettings::fromScene(nlohmann::json::parse(c.json), errors);
        EXPECT_EQ(errors.size(), c.errors) << c.json;
        EXPECT_FLOAT_EQ(s.agentRadius, c.radius) << c.json;
        EXPECT_EQ(s.tileSize, c.tileSize) << c.json;
        EXPECT_LT(s.agentClimb, s.agentHeight);
    }
}

TEST(NavSettings, SceneFileSettingsReachTheBuild) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    EXPECT_FLOAT_EQ(w.nav->settings().agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(w.nav->settings().agentHeight, 1.8f);
    // Radius 0.3: the floor edge (at 6) keeps walkers 0.3 in, give or take a cell.
    const auto edge = w.nav->samplePosition({5.95f, 0, 0}, 1.0f);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->x, 5.7f, 0.11f);
}

} // namespace
} // namespace morva
