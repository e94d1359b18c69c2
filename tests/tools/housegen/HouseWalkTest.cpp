// The player's capsule walks the generated house: from the bed into every
// room and out to the doors, up and down every flight, crouched through the
// crawl holes and the duct; standing it fits through none of those, nor
// through a window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HouseWorld.h"
#include "platform/physics/CharacterController.h"

using namespace morva;
using namespace morva::housetest;

namespace {

// At 5 m/s a step of 0.02 s covers 0.1 m, which is what the progress and arrival distances in
// walkTo are measured against.
constexpr float kStanding = 2.76f, kCrouched = 1.8f, kRadius = 0.4f, kDt = 0.02f;

// Leaves height out, so that a capsule on stairs or in the air is judged by its ground distance
// alone; walkTo and goTo check height separately.
float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The player's capsule, moved the way the movement controller moves it.
struct Walker {
    HouseWorld& house;
    GameObject& obj;
    CharacterController& cc;
    // Vertical speed in m/s, negative downwards. It is carried from one leg to the next, so a
    // walker that arrives in mid-air goes on falling at the speed it had.
    float fallSpeed = 0;
    // Why the last failed walk failed. It is set just before walkTo or goTo returns false and is
    // not cleared on success, so read it only after a failure.
    std::string trouble;

    Walker(HouseWorld& h, Vec3 feet, float height)
        : house(h), obj(h.engine.createObject("Player")), cc(obj.addComponent<CharacterController>()) {
        obj.setTag("Player");
        cc.radius = kRadius;
        cc.height = height;
        cc.stepOffset = 0.3f; // the controller's default: no step in the house is higher
        cc.slopeLimit = 50;
        // The object's position is the middle of the capsule, so it goes half a height above the
        // feet plus 5 cm of clearance: 1.43 m up for the standing player. Starting inside the
        // floor would spoil the first move.
        obj.transform().setLocalPosition(feet + Vec3(0, height / 2 + 0.05f, 0));
        h.engine.frame(kDt);
    }
    // Call this before placing another walker in the same house, or the two capsules meet.
    // Afterwards obj and cc refer to a destroyed object, so the walker must not be used again.
    void leave() {
        house.engine.destroy(obj);
        house.engine.frame(kDt);
    }
    Vec3 feet() const { return obj.transform().position() - Vec3(0, cc.height / 2, 0); }

    // Walks straight at `to` at 5 m/s with gravity; false when stuck or when it
    // drops well below both ends of the leg.
    bool walkTo(Vec3 to, float floorY) {
        // Measuring from the lower end lets a leg go downstairs. From 3.9 down to 0 the reference
        // is 0, and only feet below -1.2 count as a fall.
        floorY = std::min(floorY, feet().y);
        float best = flat(feet(), to);
        int sinceBetter = 0;
        // An upper bound of 60 simulated seconds, so a walker that keeps creeping forward still
        // ends the test.
        for (int step = 0; step < 3000; ++step) {
            const float d = flat(feet(), to);
            if (d < 0.3f) return true;
            // Progress counts only once it beats the best distance by more than 5 cm, so jitter
            // against a wall does not reset the counter. After 101 steps without such a gain,
            // about two seconds, the walker is stuck.
            if (d < best - 0.05f) {
                best = d;
                sinceBetter = 0;
            } else if (++sinceBetter > 100) {
                trouble = "stuck at " + where() + " heading for " + text(to);
                return false;
            }
            Vec3 dir = to - feet();
            dir.y = 0;
            // The arrival check above has already returned for anything nearer than 0.3 m, so the
            // vector normalised here has a length.
            dir = glm::normalize(dir) * std::min(5.0f * kDt, d);
            // On the ground a constant -2 m/s presses the capsule down 4 cm a step, which helps it
            // keep contact on stairs and slopes. In the air the speed grows by about 0.2 m/s each
            // step.
            fallSpeed = cc.isGrounded() ? -2.0f : fallSpeed - 9.81f * kDt;
            cc.move(dir + Vec3(0, fallSpeed * kDt, 0));
            house.engine.frame(kDt);
            if (feet().y < floorY - 1.2f) {
                trouble = "fell to " + where() + " heading for " + text(to);
                return false;
            }
        }
        trouble = "too long heading for " + text(to);
        return false;
    }
    // Follows the walkable area's path to a point.
    bool goTo(Vec3 to) {
        // Both ends are moved onto the walkable area first, within 2 m, because the feet and the
        // named places need not lie exactly on it.
        const auto a = house.nav->samplePosition(feet(), 2.0f), b = house.nav->samplePosition(to, 2.0f);
        if (!a || !b) {
            trouble = "no walkable area near " + (a ? text(to) : where());
            return false;
        }
        const NavMeshPath path = house.nav->findPath(*a, *b);
        if (path.status != NavMeshPathStatus::Complete) {
            trouble = "no path to " + text(to);
            return false;
        }
        for (const Vec3& c : path.corners)
            if (!walkTo(c, c.y)) return false;
        // walkTo ignores height on arrival, so a walker on the wrong storey would pass without
        // this check. The comma expression records the reason and then yields false.
        return std::abs(feet().y - b->y) < 0.6f || (trouble = "ended at the wrong height at " + where(), false);
    }
    static std::string text(Vec3 p) {
        char b[64];
        std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        return b;
    }
    std::string where() const { return text(feet()); }
};

} // namespace

TEST(HouseWalk, FromTheBedThroughEveryRoomAndToTheDoors) {
    HouseWorld house(kHouse);
    Walker w(house, house.at("PlayerSpawn"), kStanding);
    // Places by name, and a few room middles that have no marker of their own.
    const std::pair<const char*, Vec3> rooms[] = {{"storeroom", {3.0f, 3.9f, 12.0f}},
                                                  {"corridor", {11.0f, 3.9f, 8.2f}},
                                                  {"tunnel end", {19.0f, -3.9f, 33.0f}},
                                                  {"bathroom", {13.6f, 0, 10.6f}}};
    // One walker does the whole route and each leg starts where the last one ended, so the order
    // matters and the first failure ends the test.
    const char* route[] = {"Nav12",
                           "Nav13",
                           "Nav14",
                           "corridor",
                           "storeroom",
                           "Nav16",
                           "Nav15",
                           "Nav17",
                           "Nav18",
                           "Nav19",
                           "Nav10",
                           "Nav5",
                           "ExitDoorInside",
                           "Nav6",
                           "Nav7",
                           "GarageInside",
                           "Nav8",
                           "Nav11",
                           "bathroom",
                           "SaunaInside",
                           "Nav9",
                           "Nav4",
                           "Nav1",
                           "Nav2",
                           "Nav3",
                           "TunnelLock",
                           "tunnel end",
                           "PrisonCellInside",
                           "Nav10",
                           "ExitDoorOutside",
                           "CoffinBackyardPlayerPosition",
                           "GarageDoorOutside"};
    for (const char* stop : route) {
        Vec3 to{0};
        bool named = true;
        // A stop listed in rooms uses the point given there; any other must be an object in the
        // scene, and house.at throws if it is not.
        for (const auto& [name, at] : rooms)
            if (std::string(stop) == name) {
                to = at;
                named = false;
            }
        if (named) to = house.at(stop);
        if (std::string(stop) == "SaunaInside") to.y = 0;
        ASSERT_TRUE(w.goTo(to)) << "on the way to " << stop << ": " << w.trouble;
    }
}

TEST(HouseWalk, CrawlingPlacesTakeTheCrouchedPlayerOnly) {
    HouseWorld house(kHouse);
    // Floor heights of the upper storey and the cellar, used both for the points and as the level
    // a fall is measured from.
    const float U = 3.9f, C = -3.9f;
    struct Crawl {
        const char* name;
        std::vector<Vec3> way; // from the first point, through the hole, out at the last
        float floor;
    };
    const Crawl crawls[] = {
        {"vent duct", {{3.0f, U, 13.6f}, {1.2f, U, 13.9f}, {1.2f, U, 15.3f}, {5.5f, U, 15.3f}, {7.2f, U, 15.3f}}, U},
        {"bedroom crawl hole", {{5.0f, U, 1.2f}, {6.4f, U, 1.2f}, {8.2f, U, 1.2f}}, U},
        {"prison crawl hole", {{4.6f, C, 14.0f}, {5.4f, C, 14.0f}, {7.3f, C, 14.0f}}, C},
        {"sauna crawl hole", {{14.4f, 0, 13.2f}, {14.9f, 0, 13.2f}, {16.6f, 0, 13.2f}}, 0},
    };
    for (const Crawl& c : crawls) {
        {
            // The crouched walk goes first to prove that the way is open; without it, a blocked
            // hole would also satisfy the standing check.
            Walker crouched(house, c.way.front(), kCrouched);
            for (size_t i = 1; i < c.way.size(); ++i)
                ASSERT_TRUE(crouched.walkTo(c.way[i], c.floor)) << c.name << " crouched: " << crouched.trouble;
            crouched.leave();
        }
        Walker standing(house, c.way.front(), kStanding);
        bool through = true;
        // Stops at the first leg that fails, so the flag stays true only if the standing capsule
        // finished every leg.
        for (size_t i = 1; i < c.way.size() && through; ++i) through = standing.walkTo(c.way[i], c.floor);
        EXPECT_FALSE(through) << c.name << ": the standing player got through";
        standing.leave();
    }
}

TEST(HouseWalk, WindowsAreNoWayOutOnFoot) {
    HouseWorld house(kHouse);
    for (const char* side : {"Back", "Front"}) {
        // Walks straight at the window with walkTo rather than goTo, so the colliders have to stop
        // the capsule and not the lack of a path.
        Walker w(house, house.at(std::string("JumpWindow") + side + "InPos"), kStanding);
        EXPECT_FALSE(w.walkTo(house.at(std::string("JumpWindow") + side + "OutPos"), 0))
            << side << " window walked through";
        // walkTo also returns false after a fall, so the height check tells a walker held inside
        // from one that went through and dropped.
        EXPECT_GT(w.feet().y, -0.1f) << "still inside, on the floor";
        w.leave();
    }
}
