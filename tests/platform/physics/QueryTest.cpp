// Ray casts, line casts and overlaps against layers, masks and triggers.
#include <random>

#include "PhysicsTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace morva::phystest {
namespace {

// Four tests share this scene and depend on its distances. Along +z from the origin the near faces
// lie at Screen 0.9, Zone 1.5 (a trigger), Glass 2.95 and Wall 4.9.
constexpr const char* kRayScene = "tests/fixtures/physics/rays.json";

TEST(Query, RaysSeeWhatTheirMaskAndTriggerChoiceAllow) {
    PhysWorld w(kRayScene);
    w.step();
    // Glass sits on layer 9, so clearing that bit lets a ray through to the wall. Screen is found
    // only with all layers, as the default mask leaves its layer out.
    const int all = kAllLayers, noGlass = kDefaultRaycastLayers & ~layerBit(9);
    // The same ray is repeated with one choice changed at a time. A reach of 2.9 ends 0.05 short
    // of Glass, and a start at z 5 lies inside Wall, whose faces are at 4.9 and 5.1, so neither
    // finds anything.
    struct Case {
        Vec3 origin, dir;
        float maxDistance;
        int mask;
        QueryTriggers triggers;
        const char* hit; // nullptr: nothing
        float distance;
        bool body;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 100, kDefaultRaycastLayers, QueryTriggers::Ignore, "Glass", 2.95f, false},
        {{0, 0, 0}, {0, 0, 1}, 100, noGlass, QueryTriggers::Ignore, "Wall", 4.9f, false},
        {{0, 0, 0}, {0, 0, 1}, 100, all, QueryTriggers::Ignore, "Screen", 0.9f, false},
        {{0, 0, 0}, {0, 0, 1}, 100, kDefaultRaycastLayers, QueryTriggers::Collide, "Zone", 1.5f, false},
        {{0, 0, 0}, {0, 0, 1}, 2.9f, kDefaultRaycastLayers, QueryTriggers::Ignore, nullptr, 0, false},
        {{0, 0, 0}, {0, 0, 1}, 100, layerBit(9), QueryTriggers::Ignore, "Glass", 2.95f, false},
        {{0, 0, 0}, {0, 0, 1}, 100, layerBit(5), QueryTriggers::Ignore, nullptr, 0, false},
        {{0, 0, 0}, {0, 0, 7}, 100, kDefaultRaycastLayers, QueryTriggers::Ignore, "Glass", 2.95f, false}, // any length
        {{3, 0, 0}, {0, 0, 1}, 100, kDefaultRaycastLayers, QueryTriggers::Ignore, "Ball", 3.5f, true},
        {{-3, 0, 0}, {0, 0, 1}, 100, kDefaultRaycastLayers, QueryTriggers::Ignore, "Pill", 3.75f, false},
        {{0, 0, 5}, {0, 0, 1}, 100, kDefaultRaycastLayers, QueryTriggers::Ignore, nullptr, 0, false}, // from inside the
                                                                                                      // wall
        {{0, 0, 10}, {0, 0, -1}, 100, noGlass, QueryTriggers::Ignore, "Wall", 4.9f, false},
        {{0, 3, 0}, {0, 0, 1}, 100, all, QueryTriggers::Collide, nullptr, 0, false}, // over everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hit ? c.hit : "nothing") + " from z " + std::to_string(c.origin.z));
        auto hit = w.physics->raycast(c.origin, c.dir, c.maxDistance, c.mask, c.triggers);
        if (!c.hit) {
            // The message reads the hit only when the check fails, which is just when there is one
            // to read.
            EXPECT_FALSE(hit.has_value()) << hit->gameObject->name();
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject->name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 0.02f);
        // Distances are in world units, not multiples of the given direction: the case with
        // direction (0, 0, 7) still expects 2.95. The point is therefore rebuilt from the unit
        // direction.
        const Vec3 d = glm::normalize(c.dir);
        EXPECT_NEAR(glm::distance(hit->point, c.origin + d * hit->distance), 0, 1e-3f);
        EXPECT_NEAR(glm::dot(hit->normal, -d), 1, 0.02f) << "faces the ray";
        EXPECT_EQ(hit->collider, hit->gameObject->getComponent<Collider>());
        // Only the ball carries a rigid body; for the others the hit's body must be null.
        EXPECT_EQ(hit->rigidBody != nullptr, c.body);
        if (c.body) {
            EXPECT_EQ(hit->rigidBody, hit->gameObject->getComponent<RigidBody>());
        }
    }
}

TEST(Query, LineCastStopsAtItsEnd) {
    PhysWorld w(kRayScene);
    w.step();
    // The end point sets the reach: 2.9 stops just before Glass at 2.95, 3.2 goes past it.
    EXPECT_FALSE(w.physics->linecast({0, 0, 0}, {0, 0, 2.9f}).has_value());
    auto hit = w.physics->linecast({0, 0, 0}, {0, 0, 3.2f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "Glass");
    EXPECT_FALSE(w.physics->linecast({0, 0, 0}, {0, 0, 0}).has_value()) << "a line of no length";
    // Every hit along the way, nearest first, one per collider.
    auto hits = w.physics->raycastAll({0, 0, -1}, {0, 0, 1}, 20, kAllLayers, QueryTriggers::Collide);
    // Comparing the names as a list checks their order and that none appears twice, not just which
    // colliders were met.
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Screen", "Zone", "Glass", "Wall"}));
}

// A nearest-hit ray stops looking beyond the nearest hit found so far; over a
// crowd of boxes and balls (a deep broadphase tree) it must still find the
// one a ray that collects every hit finds first.
TEST(Query, NearestHitIsTheFirstOfAllHitsAmongManyColliders) {
    PhysWorld w;
    // A fixed seed repeats the same crowd and the same rays from run to run, so the ray number in
    // a failure message can be followed up.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 300; ++i) {
        GameObject& o = w.engine.createObject("Thing" + std::to_string(i));
        o.transform().setLocalPosition({u(rng) * 30 - 15, u(rng) * 4, u(rng) * 30 - 15});
        // The fixed 1 in the middle keeps the axis from having zero length, which could not be
        // normalized.
        o.transform().setLocalRotation(glm::angleAxis(u(rng) * 6.28f, glm::normalize(Vec3(u(rng), 1, u(rng)))));
        // Every fourth thing is a ball of radius 0.2 to 1.2, the rest are boxes with sides of 0.2
        // to 2.2, turned at random so that their bounds overlap in uneven ways.
        if (i % 4 == 0) o.addComponent<SphereCollider>().radius = 0.2f + u(rng);
        else o.addComponent<BoxCollider>().size = Vec3(0.2f + 2 * u(rng), 0.2f + 2 * u(rng), 0.2f + 2 * u(rng));
    }
    w.step();
    int hits = 0;
    for (int i = 0; i < 500; ++i) {
        // Origins spread 3 m beyond the crowd on each side, so rays start both outside and within
        // it. Their slope is kept small because the crowd is only about 4 m high and steep rays
        // would soon leave it.
        const Vec3 o(u(rng) * 36 - 18, u(rng) * 4, u(rng) * 36 - 18);
        const Vec3 d = glm::normalize(Vec3(u(rng) - 0.5f, (u(rng) - 0.5f) * 0.3f, u(rng) - 0.5f));
        const auto nearest = w.physics->raycast(o, d, 40);
        const auto all = w.physics->raycastAll(o, d, 40);
        // Both queries must agree on whether there is a hit at all before the front of the list
        // may be read.
        ASSERT_EQ(nearest.has_value(), !all.empty()) << "ray " << i;
        if (!nearest) continue;
        ++hits;
        EXPECT_EQ(nearest->collider, all.front().collider) << "ray " << i;
        EXPECT_FLOAT_EQ(nearest->distance, all.front().distance) << "ray " << i;
    }
    // Guards the loop above: if nearly all rays missed, the comparisons would hardly run and the
    // test would pass without showing anything.
    EXPECT_GT(hits, 150) << "most rays should meet something";
}

// Rays meet capsules (every axis, scaled, and a character's) where they
// first enter them: the entry found by halving along the ray with the
// capsule's own inside test.
TEST(Query, RaysMeetCapsulesWhereTheyFirstEnterThem) {
    PhysWorld w;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0, 1);
    // These pointers do not own the colliders; they stay good because the objects live as long as
    // the world does.
    std::vector<Collider*> capsules;
    for (int axis = 0; axis < 3; ++axis) {
        GameObject& o = w.engine.createObject("Capsule" + std::to_string(axis));
        o.transform().setLocalPosition({axis * 6.0f, 1, 0});
        // The tilt and the uneven scale make the answer depend on the whole transform; a ray test
        // that left out either would disagree with the inside test.
        o.transform().setLocalRotation(glm::angleAxis(0.3f + axis, glm::normalize(Vec3(1, 2, 3))));
        o.transform().setLocalScale({1, 1.5f, 1});
        auto& c = o.addComponent<CapsuleCollider>();
        c.direction = axis;
        c.radius = 0.4f;
        c.height = 2.5f;
        capsules.push_back(&c);
    }
    GameObject& walker = w.engine.createObject("Walker");
    walker.transform().setLocalPosition({18, 1, 0});
    auto& cc = walker.addComponent<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    capsules.push_back(&cc);
    w.step();
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // Rays go round the four capsules in turn, a hundred for each.
        const Collider& target = *capsules[static_cast<size_t>(i) % capsules.size()];
        const Vec3 centre = target.transform().position();
        // The aim strays up to 0.5 m sideways and 1.5 m up or down from the centre, so some rays
        // miss. Starting 4 m out puts the origin outside the capsule, whose half length is at most
        // 1.25 * 1.5 = 1.875.
        const Vec3 aim = centre + Vec3(u(rng) - 0.5f, (u(rng) - 0.5f) * 3, u(rng) - 0.5f);
        const Vec3 origin = centre + glm::normalize(Vec3(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f)) * 4.0f;
        const Vec3 d = glm::normalize(aim - origin);
        const auto hit = w.physics->raycast(origin, d, 8);
        // The first inside point along the ray, to a millimetre, if any.
        float inside = -1;
        // Walks the ray in steps of 1 cm until a sample lies inside; the entry is then between
        // that sample and the one before.
        for (float t = 0; t < 8; t += 0.01f)
            if (target.containsPoint(origin + d * t)) {
                float lo = t - 0.01f, hi = t;
                // Keeps lo outside and hi inside while the gap halves. Twenty rounds shrink 1 cm
                // to about 1e-8 m, far below the 2 mm allowed later.
                for (int k = 0; k < 20; ++k) {
                    const float mid = (lo + hi) / 2;
                    (target.containsPoint(origin + d * mid) ? hi : lo) = mid;
                }
                inside = hi;
                break;
            }
        if (inside < 0) {
            // A ray that misses its target may still reach a neighbour 6 m away, so only a hit on
            // the target itself is wrong.
            EXPECT_TRUE(!hit || hit->collider != &target) << "ray " << i;
            continue;
        }
        ++hits;
        ASSERT_TRUE(hit.has_value()) << "ray " << i;
        EXPECT_EQ(hit->collider, &target) << "ray " << i;
        EXPECT_NEAR(hit->distance, inside, 2e-3f) << "ray " << i;
        EXPECT_NEAR(glm::length(hit->normal), 1, 1e-3f) << "ray " << i;
        EXPECT_LT(glm::dot(hit->normal, d), 0) << "ray " << i << ": the normal faces the ray";
    }
    EXPECT_GT(hits, 200);
}

TEST(Query, ObjectsMovedBetweenStepsAreFoundWhereTheyAre) {
    PhysWorld w(kRayScene);
    w.step();
    // The ball has radius 0.5, so its near face comes to z 0, 2 m from the ray's start.
    w.object("Ball").transform().setLocalPosition({0, 0, 0.5f});
    // Makes the move visible to queries without a step in between.
    w.physics->syncTransforms();
    auto hit = w.physics->raycast({0, 0, -2}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "Ball");
    EXPECT_NEAR(hit->distance, 2.0f, 0.02f);
    // A disabled collider is out of the world; an inactive object too.
    w.object("Ball").getComponent<Collider>()->setEnabled(false);
    w.object("Glass").setActive(false);
    w.step();
    // With Ball and Glass gone the ray goes on to Wall. Screen and Zone are still in its path, but
    // the default mask leaves out the first and triggers are not reported by default.
    hit = w.physics->raycast({0, 0, -2}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "Wall");
}

TEST(Query, SphereOverlapHonoursLayersAndTriggers) {
    PhysWorld w(kRayScene);
    w.step();
    // Keeps the order of the results, so the checks below depend on it too.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    // The sphere spans z 0.8 to 3.2 and so stops short of Wall at 4.9. Unlike a ray cast, an
    // overlap takes in all layers and triggers unless told otherwise, hence Screen and Zone here.
    EXPECT_EQ(names(w.physics->overlapSphere({0, 0, 2}, 1.2f)), (std::vector<std::string>{"Screen", "Zone", "Glass"}));
    EXPECT_EQ(names(w.physics->overlapSphere({0, 0, 2}, 1.2f, kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Screen", "Glass"}));
    EXPECT_EQ(names(w.physics->overlapSphere({0, 0, 2}, 1.2f, layerBit(9))), (std::vector<std::string>{"Glass"}));
    // The small sphere lies wholly within the ball and touches no surface, yet must be found.
    EXPECT_EQ(names(w.physics->overlapSphere({3, 0, 4}, 0.1f)), (std::vector<std::string>{"Ball"})) << "inside counts";
    EXPECT_TRUE(w.physics->overlapSphere({0, 10, 0}, 1).empty());
}

} // namespace
} // namespace morva::phystest
