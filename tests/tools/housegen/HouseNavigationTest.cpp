// The walkable area of the generated house: Morva reaches every waypoint
// from her start, the player's ways out and hiding places are reachable from
// the bed, and the crawl holes stay out of her reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HouseWorld.h"
#include "platform/nav/NavMeshModifier.h"

using namespace morva;
using namespace morva::housetest;

namespace {

// A path that ends where it was asked to (a partial path stops short).
::testing::AssertionResult reaches(Navigation& nav, Vec3 from, Vec3 to, const std::string& what) {
    const auto a = nav.samplePosition(from, 1.5f), b = nav.samplePosition(to, 1.5f);
    if (!a) return ::testing::AssertionFailure() << what << ": start is off the walkable area";
    if (!b) return ::testing::AssertionFailure() << what << ": target is off the walkable area";
    const NavMeshPath path = nav.findPath(*a, *b);
    if (path.status != NavMeshPathStatus::Complete || path.corners.empty() ||
        glm::length(path.corners.back() - *b) > 0.3f)
        return ::testing::AssertionFailure() << what << ": no complete path (" << path.corners.size() << " corners)";
    return ::testing::AssertionSuccess();
}

struct HouseNavigation : ::testing::Test {
    static HouseWorld* house;
    static void SetUpTestSuite() { house = new HouseWorld(); }
    static void TearDownTestSuite() {
        delete house;
        house = nullptr;
    }
};
HouseWorld* HouseNavigation::house = nullptr;

} // namespace

TEST_F(HouseNavigation, MeshIsBuiltWithTheHousesAgent) {
    ASSERT_TRUE(house->nav->hasMesh()) << house->nav->lastBuild().error;
    const NavSettings& s = house->nav->settings();
    EXPECT_FLOAT_EQ(s.agentRadius, 0.4f);
    EXPECT_FLOAT_EQ(s.agentHeight, 2.3f);
}

TEST_F(HouseNavigation, EveryWaypointIsReachableFromMorvasStart) {
    const Vec3 start = house->at("MorvaStartPos");
    for (int i = 1; i <= 19; ++i) {
        const std::string name = "Nav" + std::to_string(i);
        EXPECT_TRUE(reaches(*house->nav, start, house->at(name), name));
    }
}

TEST_F(HouseNavigation, WaysOutAndHidingPlacesAreReachableFromTheBed) {
    const Vec3 bed = house->at("PlayerSpawn");
    for (const char* place :
         {"ExitDoorInside", "ExitDoorOutside", "GarageInside", "GarageDoorOutside", "Bed1PlayerPosition",
          "Bed2PlayerPosition", "Bed3PlayerPosition", "CoffinPlayerPosition", "CoffinBackyardPlayerPosition",
          "JumpWindowBackInPos", "JumpWindowBackOutPos", "JumpWindowFrontInPos", "JumpWindowFrontOutPos",
          "PrisonCellInside", "SaunaInside", "TunnelLock"})
        EXPECT_TRUE(reaches(*house->nav, bed, house->at(place), place));
    // The wardrobe corner is walked into (its door is a moving part, not a wall).
    Vec3 closet = house->at("WardrobeCorner");
    closet.y = house->at("PlayerSpawn").y;
    EXPECT_TRUE(reaches(*house->nav, bed, closet, "WardrobeCorner"));
}

TEST_F(HouseNavigation, CrawlHolesAndTheDuctAreTooLowForMorva) {
    // Their middles lie off her walkable area (or on it only a step away, outside the hole).
    for (const char* place : {"VentDuct", "CrawlHoleBedrooms", "GallerHoleCrawl"}) {
        Vec3 p = house->at(place);
        p.y -= 0.9f;
        const auto hit = house->nav->samplePosition(p, 0.3f);
        EXPECT_FALSE(hit.has_value()) << place << " is walkable for Morva at " << hit->x << "," << hit->y << ","
                                      << hit->z;
    }
}

// With every door and window shut, a walker of the crouched player's size
// cannot get out of the house; opening the exit door, or the garage door,
// lets it out. Catches gaps in walls, floors and facades.
TEST_F(HouseNavigation, NothingLeadsOutsideButTheWaysOut) {
    HouseWorld shut;
    NavSettings crouched = shut.nav->settings();
    crouched.agentRadius = 0.3f;
    crouched.agentHeight = 1.7f;
    crouched.cache = false;
    shut.nav->setSettings(crouched);
    auto openOnly = [&](std::vector<std::string> open) {
        for (const char* door : {"ExitDoor", "GarageDoor", "BackDoor", "DoorKitchenGarage"}) {
            const bool isOpen = std::find(open.begin(), open.end(), door) != open.end();
            shut.object(door).requireComponent<NavMeshModifier>().setEnabled(isOpen);
        }
        shut.nav->rebuild();
        ASSERT_TRUE(shut.nav->hasMesh());
    };
    const Vec3 bed = shut.at("PlayerSpawn"), garden = shut.at("JumpWindowFrontOutPos"),
               backyard = shut.at("JumpWindowBackOutPos");
    // Both ends must lie on the walkable area, so a refused path means a wall, not a missing floor.
    auto out = [&](Vec3 to) {
        const auto a = shut.nav->samplePosition(bed, 1.5f), b = shut.nav->samplePosition(to, 1.5f);
        EXPECT_TRUE(a && b) << "off the walkable area";
        if (!a || !b) return false;
        const NavMeshPath p = shut.nav->findPath(*a, *b);
        return p.status == NavMeshPathStatus::Complete && glm::length(p.corners.back() - *b) < 0.3f;
    };
    openOnly({});
    EXPECT_FALSE(out(garden)) << "front garden, all shut";
    EXPECT_FALSE(out(backyard)) << "backyard, all shut";
    openOnly({"ExitDoor"});
    EXPECT_TRUE(out(garden)) << "front garden through the exit door";
    EXPECT_TRUE(out(backyard)) << "round the house to the backyard";
    openOnly({"GarageDoor"});
    EXPECT_FALSE(out(garden)) << "garage door open, kitchen door shut";
    openOnly({"GarageDoor", "DoorKitchenGarage"});
    EXPECT_TRUE(out(garden)) << "front garden through the garage";
}
