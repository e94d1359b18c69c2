// Morva's reactions that small scenes show best: the car that runs her over.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "enemy/EnemyAIMorva.h"
#include "enemy/carHitMorva.h"
#include "platform/core/SceneLoader.h"

using namespace morva;
using namespace morva::test;

namespace {

// Morva standing still (her behaviour off) and the car's volume 10 m away;
// a case drives her into it.
constexpr const char* kCarScene = R"({"objects": [
    {"name": "Car", "position": [0, 0, 10], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 4], "center": [0, 1, 0]},
        {"type": "carHitMorva"}]},
    {"name": "MorvaParent", "children": [
        {"name": "Morva", "tag": "morva", "components": [
            {"type": "EnemyAIMorva", "enabled": false},
            {"type": "RigidBody", "isKinematic": true, "useGravity": false},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 2.6, "center": [0, 1.3, 0]}]}]}
]})";

struct CarScene : GameFixture {
    CarScene() {
        auto doc = SceneLoader::parse(kCarScene, "car.json");
        engine->finishBuilt(SceneLoader::build(*engine, doc, "car.json"), false);
        run(2.0 / 60);
    }
    GameObject& morva() const { return *engine->findAny("MorvaParent/Morva"); }
    EnemyAIMorva& her() const { return morva().requireComponent<EnemyAIMorva>(); }
    void driveInto() {
        morva().transform().setPosition({0, 0, 10});
        run(0.1);
    }
    void driveOff() {
        morva().transform().setPosition({0, 0, 0});
        run(0.1);
    }
};

struct CarCase {
    const char* what;
    bool besideCar; // she stands beside the car to pull the player out
    int times;      // how often the car drives into her
    bool hitBefore; // the car hit her earlier in this scene
    bool expectHit;
};

} // namespace

TEST(MorvaCar, RunsHerOverOncePerSceneAndNotWhileSheStandsBesideIt) {
    const CarCase cases[] = {
        {"driving into her knocks her out", false, 1, false, true},
        {"not while she stands beside the car", true, 1, false, false},
        {"a second time in the scene does nothing", false, 2, true, false},
    };
    for (const CarCase& c : cases) {
        SCOPED_TRACE(c.what);
        CarScene s;
        auto& car = s.engine->findAny("Car")->requireComponent<carHitMorva>();
        if (c.hitBefore) {
            s.driveInto();
            ASSERT_TRUE(s.her().hitByCar);
            s.her().hitByCar = false; // her comeback cleared it
            s.driveOff();
        }
        s.her().morvaStandBesideCar = c.besideCar;
        for (int k = 0; k < c.times - (c.hitBefore ? 1 : 0); ++k) {
            s.driveInto();
            s.driveOff();
        }
        EXPECT_EQ(s.her().hitByCar, c.expectHit);
        EXPECT_EQ(car.noMoreHit, c.expectHit || c.hitBefore);
        EXPECT_EQ(car.Morva.get(), s.engine->findAny("MorvaParent"));
    }
}
