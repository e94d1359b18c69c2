/*
 * Tests what makes seePlayer turn on, turn off or stay as it was, and which waypoint a patrol draw
 * leads to. The sight tests build a small scene from JSON, place the player and set Morva's flags
 * directly, then run two frames so that her eye looks. Her own behaviour is disabled throughout,
 * so what changes seePlayer is the eye and not her other logic. The waypoint test needs no scene
 * and calls newNav() itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "enemy/EnemyAIMorva.h"
#include "enemy/EnemyEye.h"
#include "platform/anim/Animation.h"
#include "platform/core/SceneLoader.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/store/SettingsStore.h"
#include "player/playerCrawl.h"

using namespace morva;
using namespace morva::test;

namespace {

// Morva on a floor looking north (+z) from her eye 2.3 above it; the player's
// capsule stands where a case puts it, the view ("Main Camera") at her eye's
// height; a wall can stand between them, and a low box (a sofa's back).
constexpr const char* kSightScene = R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
    {"name": "Wall", "active": false, "position": [0, 2, 5], "components": [{"type": "BoxCollider", "size": [10, 4, 0.3]}]},
    {"name": "Low", "active": false, "position": [0, 0.675, 11.3], "components": [{"type": "BoxCollider", "size": [3, 1.35, 0.3]}]},
    {"name": "Crouch", "components": [{"type": "playerCrawl"}]},
    {"name": "Player", "tag": "Player", "position": [0, 0, 10],
     "components": [{"type": "CharacterController", "radius": 0.4, "height": 2.76, "center": [0, 1.38, 0]}],
     "children": [{"name": "Main Camera", "position": [0, 2.3, 0]}]},
    {"name": "Morva", "tag": "morva", "layer": 10, "components": [
        {"type": "EnemyAIMorva", "enabled": false},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2.6, "center": [0, 1.3, 0]}],
     "children": [{"name": "MorvaEye", "position": [0, 2.3, 0], "components": [
        {"type": "Camera", "enabled": false, "fieldOfView": 80, "nearClipPlane": 0.1, "farClipPlane": 40},
        {"type": "EnemyEye", "myTransform": "Morva/MorvaEye", "target": "Player/Main Camera", "morva": "Morva",
         "playerCrouch": "Crouch"}]}]}
]})";

// The sight scene at one difficulty. The difficulty is stored before the scene is built, so
// components that read it at start find it. The constructor already runs two frames with the
// player 10 m in front of her, so a test must set seePlayer again after moving anything.
struct Sight : GameFixture {
    explicit Sight(int diff) {
        engine->settings().set("DiffData", diff);
        auto doc = SceneLoader::parse(kSightScene, "sight.json");
        engine->finishBuilt(SceneLoader::build(*engine, doc, "sight.json"), false);
        run(2.0 / 60);
    }
    EnemyAIMorva& her() const { return engine->findAny("Morva")->requireComponent<EnemyAIMorva>(); }
};

// The numbers are the codes stored under DiffData, so they must not be renumbered.
enum Diff { Normal = 0, Easy = 1, Hard = 2, Extreme = 3, Practice = 4 };

// One look of the eye: the difficulty, the player's state and place, and the flag before and
// after. Where a look should change the flag, the two differ, so an eye that did nothing would
// fail.
struct SightCase {
    const char* what;
    int diff;
    bool crouch, hide;
    Vec3 player; // feet; the view is 2.3 above them, level with her eye
    bool wall, inHole;
    bool before, after; // seePlayer before and after she looks
};

// Horizontal distance at which the view sits exactly at the squared range.
float edge(float squared) { return std::sqrt(squared); }

} // namespace

TEST(MorvaSight, RangeByDifficultyCrouchAndHidingViewConeAndWalls) {
    // Ranges are squared distances, and each case stands half a metre to one side of the limit.
    // Normal has 700 when standing, 500 when either crouching or hiding and 300 with both; the
    // root of 700 is about 26.46, so the first two cases stand at 25.96 and 26.96. The farthest
    // case, about 28.8 for Hard, is still inside the eye camera's far plane of 40, so it is the
    // range that decides. Being out of range leaves the flag alone, while being behind her,
    // outside the cone or behind the wall clears it.
    const SightCase cases[] = {
        {"normal, standing, in range", Normal, false, false, {0, 0, edge(700) - 0.5f}, false, false, false, true},
        {"normal, standing, out of range", Normal, false, false, {0, 0, edge(700) + 0.5f}, false, false, false, false},
        {"normal, crouching and hiding, in range",
         Normal,
         true,
         true,
         {0, 0, edge(300) - 0.5f},
         false,
         false,
         false,
         true},
        {"normal, crouching and hiding, out of range",
         Normal,
         true,
         true,
         {0, 0, edge(300) + 0.5f},
         false,
         false,
         false,
         false},
        {"normal, hiding only, in range", Normal, false, true, {0, 0, edge(500) - 0.5f}, false, false, false, true},
        {"normal, crouching only, out of range",
         Normal,
         true,
         false,
         {0, 0, edge(500) + 0.5f},
         false,
         false,
         false,
         false},
        {"hard, standing, in range", Hard, false, false, {0, 0, edge(800) - 0.5f}, false, false, false, true},
        {"hard, standing, out of range", Hard, false, false, {0, 0, edge(800) + 0.5f}, false, false, false, false},
        {"hard, crouching and hiding, in range", Hard, true, true, {0, 0, edge(400) - 0.5f}, false, false, false, true},
        {"extreme, crouching only, in range",
         Extreme,
         true,
         false,
         {0, 0, edge(600) - 0.5f},
         false,
         false,
         false,
         true},
        {"extreme, crouching only, out of range",
         Extreme,
         true,
         false,
         {0, 0, edge(600) + 0.5f},
         false,
         false,
         false,
         false},
        {"easy, standing, in range", Easy, false, false, {0, 0, edge(200) - 0.5f}, false, false, false, true},
        {"easy, standing, out of range", Easy, false, false, {0, 0, edge(200) + 0.5f}, false, false, false, false},
        {"easy, crouching and hiding, in range", Easy, true, true, {0, 0, edge(100) - 0.5f}, false, false, false, true},
        {"easy, crouching and hiding, out of range",
         Easy,
         true,
         true,
         {0, 0, edge(100) + 0.5f},
         false,
         false,
         false,
         false},
        {"practice, hiding only, in range", Practice, false, true, {0, 0, edge(150) - 0.5f}, false, false, false, true},
        {"practice, hiding only, out of range",
         Practice,
         false,
         true,
         {0, 0, edge(150) + 0.5f},
         false,
         false,
         false,
         false},
        {"out of range keeps a sight she had",
         Normal,
         false,
         false,
         {0, 0, edge(700) + 0.5f},
         false,
         false,
         true,
         true},
        {"behind her is not seen, and clears", Normal, false, false, {0, 0, -6}, false, false, true, false},
        {"beside her, out of the view cone", Normal, false, false, {10, 0, 1}, false, false, true, false},
        {"behind a wall is not seen, and clears", Normal, false, false, {0, 0, 8}, true, false, true, false},
        {"in a crawl hole is never newly seen", Normal, false, false, {0, 0, 8}, false, true, false, false},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.what);
        Sight s(c.diff);
        s.engine->findAny("Wall")->setActive(c.wall);
        // These flags are written straight into the components, as no crouching or hiding really
        // takes place in the scene.
        s.engine->findAny("Crouch")->requireComponent<playerCrawl>().PlayerHukarSig = c.crouch;
        s.engine->findAny("Player")->transform().setPosition(c.player);
        s.her().playerHiding = c.hide;
        s.her().playerInHole = c.inHole;
        // Set last, over whatever the constructor's frames left there.
        s.her().seePlayer = c.before;
        s.run(2.0 / 60);
        EXPECT_EQ(s.her().seePlayer, c.after)
            << s.engine->findAny("Morva/MorvaEye")->requireComponent<EnemyEye>().lastCheck();
    }
}

TEST(MorvaSight, SheLooksForTheHeadSoOnlyACrouchHidesBehindLowFurniture) {
    struct Case {
        const char* what;
        float view; // height of the player's view above the floor
        bool low;   // the low box just in front of the player
        bool seen;
    } cases[] = {
        {"standing behind the low box: the head shows over it", 2.45f, true, true},
        {"crouched behind the low box: hidden", 1.2f, true, false},
        {"crouched in the open: seen", 1.2f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sight s(Normal);
        s.engine->findAny("Low")->setActive(c.low);
        s.engine->findAny("Player")->transform().setPosition({0, 0, 12});
        s.engine->findAny("Player/Main Camera")->transform().setLocalPosition({0, c.view, 0});
        // Starts as the opposite of the expected result, so the look has to change it.
        s.her().seePlayer = !c.seen;
        s.run(2.0 / 60);
        EXPECT_EQ(s.her().seePlayer, c.seen)
            << s.engine->findAny("Morva/MorvaEye")->requireComponent<EnemyEye>().lastCheck();
    }
}

TEST(MorvaSight, EveryLayerButTenBlocksTheLine) {
    Sight s(Normal);
    GameObject& wall = *s.engine->findAny("Wall");
    wall.setActive(true);
    s.engine->findAny("Player")->transform().setPosition({0, 0, 8});
    // Layer 10 is also the layer of Morva's own object, whose capsule encloses the point she looks
    // from.
    wall.setLayer(10);
    s.run(2.0 / 60);
    EXPECT_TRUE(s.her().seePlayer) << "layer 10 lets her see through";
    // The same wall in the same place, with only its layer changed, must now clear the sight
    // gained in the step before.
    wall.setLayer(9);
    s.run(2.0 / 60);
    EXPECT_FALSE(s.her().seePlayer) << "any other layer blocks";
}

TEST(MorvaWaypoints, EachPairOfDrawsLeadsToOneWaypoint) {
    GameFixture f;
    GameObject& o = f.engine->createObject("Morva");
    // Inactive while it is put together, so nothing starts before its references are filled.
    o.setActive(false);
    auto& agent = o.addComponent<NavMeshAgent>();
    auto& her = o.addComponent<EnemyAIMorva>();
    her.setEnabled(false);
    // The objects are named after the fields they fill, so the target's name later tells which
    // waypoint field was chosen.
    f.fillReferences(her, [](const std::string& field, GameObject& r) {
        if (field == "animationHolder") r.addComponent<Animation>();
    });
    her.navComponent = CompRef<NavMeshAgent>(&agent);
    o.setActive(true);
    // Integer division pairs the draws: 1 and 2 lead to nav1, 3 and 4 to nav2, and so on up to 31
    // and 32 for nav16.
    for (int n = 1; n <= 32; ++n) {
        her.number = static_cast<float>(n);
        her.newNav();
        EXPECT_EQ(her.target->name(), "nav" + std::to_string((n + 1) / 2)) << "draw " << n;
        EXPECT_EQ(her.navComponent->speed, EnemyAIMorva::kPatrolSpeed);
    }
}
