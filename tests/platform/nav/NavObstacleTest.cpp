#include <cmath>

#include <gtest/gtest.h>

#include "NavTestSupport.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

namespace morva {
namespace {

using navtest::NavWorld;

const Vec3 kRoomA{-6, 0, 0};
const Vec3 kRoomB{6, 0, 0};

NavMeshObstacle& obstacle(NavWorld& w, const std::string& name) {
    return w.object(name).requireComponent<NavMeshObstacle>();
}

TEST(NavObstacle, DoorCarvingClosesAndReopensTheCorridor) {
    NavWorld w;
    w.load(navtest::kCorridorDoor);
    ASSERT_TRUE(w.nav->hasMesh());
    NavMeshObstacle& door = obstacle(w, "Door");
    NavMeshObstacle& loopDoor = obstacle(w, "LoopDoor");

    struct Case {
        bool door, loopDoor;
        NavMeshPathStatus status;
        float minLength, maxLength;
    } cases[] = {
        {false, false, NavMeshPathStatus::Complete, 11.9f, 12.5f}, // straight down the corridor
        {true, false, NavMeshPathStatus::Complete, 26.0f, 30.0f},  // around the northern loop
        {true, true, NavMeshPathStatus::Partial, 0.0f, 100.0f},    // no way through at all
        {false, true, NavMeshPathStatus::Complete, 11.9f, 12.5f},
        {false, false, NavMeshPathStatus::Complete, 11.9f, 12.5f},
    };
    for (const Case& c : cases) {
        door.carving = c.door;
        loopDoor.carving = c.loopDoor;
        // Changes reach the mesh within a few physics steps on their own.
        w.step(4);
        EXPECT_EQ(door.isCarved(), c.door);
        const NavMeshPath p = w.nav->findPath(kRoomA, kRoomB);
        EXPECT_EQ(p.status, c.status) << "door " << c.door << " loop door " << c.loopDoor;
        EXPECT_GE(p.length(), c.minLength);
        EXPECT_LE(p.length(), c.maxLength);
    }
    EXPECT_EQ(w.nav->carvedObstacleCount(), 0);
}

TEST(NavObstacle, OnlyActiveEnabledCarvingObstaclesCut) {
    NavWorld w;
    w.load(navtest::kCorridorDoor);
    NavMeshObstacle& door = obstacle(w, "Door");
    obstacle(w, "LoopDoor").carving = true;
    door.carving = true;
    w.nav->updateObstaclesNow();
    auto through = [&] { return w.nav->findPath(kRoomA, kRoomB).status == NavMeshPathStatus::Complete; };
    EXPECT_FALSE(through());

    door.setEnabled(false);
    w.nav->updateObstaclesNow();
    EXPECT_TRUE(through());
    door.setEnabled(true);
    w.nav->updateObstaclesNow();
    EXPECT_FALSE(through());

    w.object("Door").setActive(false);
    w.nav->updateObstaclesNow();
    EXPECT_TRUE(through());
    w.object("Door").setActive(true);
    w.nav->updateObstaclesNow();
    EXPECT_FALSE(through());

    // Destroying the door takes its cut with it.
    w.engine.destroy(w.object("Door"));
    w.step();
    w.nav->updateObstaclesNow();
    EXPECT_TRUE(through());
    EXPECT_EQ(w.nav->carvedObstacleCount(), 1);
}

TEST(NavObstacle, CutFollowsTheObjectAndItsRotation) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    // A long thin wall turned 45 degrees: it lies along the (1, 0, 1) diagonal.
    GameObject& o = w.engine.createObject("Wall");
    o.transform().setLocalPosition({3, 1, -3});
    o.transform().setEulerAngles({0, 45, 0});
    auto& ob = o.addComponent<NavMeshObstacle>();
    ob.size = {0.2f, 2, 4};
    ob.carving = true;
    w.nav->updateObstaclesNow();
    const Vec3 c{3, 0, -3};
    const Vec3 along = glm::normalize(Vec3(1, 0, 1));
    const Vec3 across = glm::normalize(Vec3(1, 0, -1));
    auto onMesh = [&](const Vec3& p) { return w.nav->samplePosition(p, 0.05f).has_value(); };
    EXPECT_FALSE(onMesh(c));
    EXPECT_FALSE(onMesh(c + along * 1.5f));
    EXPECT_FALSE(onMesh(c - along * 1.5f));
    EXPECT_TRUE(onMesh(c + across * 1.0f));
    EXPECT_TRUE(onMesh(c - across * 1.0f));
    EXPECT_TRUE(onMesh(c + along * 2.6f));

    // Moved by less than its threshold the cut stays; farther, it follows.
    ob.moveThreshold = 0.5f;
    o.transform().setLocalPosition({3.2f, 1, -3});
    w.nav->updateObstaclesNow();
    EXPECT_FALSE(onMesh(c));
    o.transform().setLocalPosition({-3, 1, 3});
    w.nav->updateObstaclesNow();
    EXPECT_TRUE(onMesh(c));
    EXPECT_FALSE(onMesh({-3, 0, 3}));

    // A cylinder cuts a disc: its radius plus the walker's.
    ob.shape = NavMeshObstacleShape::Cylinder;
    ob.size = {1, 2, 1};
    o.transform().setLocalPosition({-3, 1, -3});
    o.transform().setEulerAngles({0, 0, 0});
    w.nav->updateObstaclesNow();
    EXPECT_FALSE(onMesh({-3, 0, -3}));
    EXPECT_FALSE(onMesh({-3.7f, 0, -3}));
    EXPECT_TRUE(onMesh({-4.1f, 0, -3}));
    EXPECT_TRUE(onMesh({3, 0, 3}));
}

// A blocking door that does not carve: the walker's path runs through it, but
// the walker stops at its face and only passes once it is turned aside or it
// carves (and the path goes round), whatever the walker's speed.
TEST(NavObstacle, BlockingDoorStopsTheWalkerUntilItOpens) {
    NavWorld w;
    w.load(navtest::kCorridorDoor);
    NavMeshObstacle& door = obstacle(w, "Door");
    door.blocking = true;
    NavMeshAgent& walker = w.agent("Walker");
    const float radius = walker.radius;
    walker.setDestination(kRoomB);
    w.step(3);
    EXPECT_LT(walker.remainingDistance(), 12.6f); // planned straight through the closed door
    w.step(250);
    const Vec3 stood = w.object("Walker").transform().position();
    EXPECT_NEAR(stood.x, -0.05f - radius, 0.02f); // pressed against its face
    EXPECT_LT(glm::length(walker.velocity()), 0.05f);

    // Swung aside (as a leaf opens): through.
    GameObject& leaf = w.object("Door");
    leaf.transform().setLocalPosition({0, 1, 2.5f});
    EXPECT_TRUE(w.stepUntil([&] { return w.object("Walker").transform().position().x > 5.5f; }, 300));

    // Back in the way: stopped on the other side too.
    leaf.transform().setLocalPosition({0, 1, 0});
    walker.setDestination(kRoomA);
    EXPECT_TRUE(w.stepUntil([&] { return w.object("Walker").transform().position().x < 0.5f; }, 300));
    w.step(100);
    EXPECT_NEAR(w.object("Walker").transform().position().x, 0.05f + radius, 0.02f);

    // Not blocking, disabled, or carving (the walker goes round): no stop at the door.
    for (int c = 0; c < 3; ++c) {
        door.blocking = c != 0;
        door.setEnabled(c != 1);
        door.carving = c == 2;
        w.agent("Walker").warp({4, 0, 0});
        w.agent("Walker").setDestination(kRoomA);
        EXPECT_TRUE(w.stepUntil([&] { return w.object("Walker").transform().position().x < -5.5f; }, 1500)) << c;
    }
}

TEST(NavObstacle, ManyObstaclesAtOnceAllLand) {
    NavWorld w;
    w.load(navtest::kFloorBox);
    // More changes than the cache takes in one go.
    std::vector<NavMeshObstacle*> posts;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = w.engine.createObject("Post" + std::to_string(i));
        o.transform().setLocalPosition({-4.5f + (i % 10), 0.5f, 2.5f + 0.3f * static_cast<float>(i / 10) - 1.5f});
        auto& ob = o.addComponent<NavMeshObstacle>();
        ob.shape = NavMeshObstacleShape::Cylinder;
        ob.size = {0.1f, 1, 0.1f};
        ob.carving = true;
        posts.push_back(&ob);
    }
    w.step(40);
    for (NavMeshObstacle* p : posts) EXPECT_TRUE(p->isCarved()) << p->gameObject().name();
    EXPECT_EQ(w.nav->carvedObstacleCount(), 100);
}

TEST(NavObstacle, SceneFileFieldsAreRead) {
    NavWorld w;
    w.load(navtest::kCorridorDoor);
    const NavMeshObstacle& door = obstacle(w, "Door");
    EXPECT_EQ(door.shape, NavMeshObstacleShape::Box);
    EXPECT_EQ(door.size, Vec3(0.1f, 2, 1.4f));
    EXPECT_FALSE(door.carving);
    // The door's object is not part of the walkable build even with geometry on it.
    EXPECT_TRUE(w.nav->findPath(kRoomA, kRoomB).status == NavMeshPathStatus::Complete);
}

} // namespace
} // namespace morva
