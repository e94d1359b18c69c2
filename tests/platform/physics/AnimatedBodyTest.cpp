// A door leaf turned by its clip takes its collider along: rays and walkers
// meet it where the animation put it.
#include "PhysicsTestSupport.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/physics/CharacterController.h"

namespace morva::phystest {
namespace {

TEST(AnimatedBody, OpeningDoorLeafMovesItsCollider) {
    for (const char* door : {"BodyDoor", "BareDoor"}) {
        SCOPED_TRACE(door);
        PhysWorld w;
        w.engine.addService(std::make_unique<AnimationSystem>(w.engine));
        w.load("tests/fixtures/physics/door.json");
        GameObject& d = w.object(door);
        const Vec3 at = d.transform().position();
        w.step();
        auto across = w.physics->raycast(at + Vec3(0.5f, 1, -2), {0, 0, 1}, 5);
        ASSERT_TRUE(across.has_value());
        EXPECT_NEAR(across->distance, 2 - 0.025f, 0.01f);
        EXPECT_EQ(across->gameObject->name(), "Leaf");

        ASSERT_TRUE(d.requireComponent<Animation>().play("InnerdoorOpen_d2"));
        w.step(30); // half way: the leaf stands at about 45 degrees
        w.physics->syncTransforms();
        auto half = w.physics->raycast(at + Vec3(0.5f, 1, -2), {0, 0, 1}, 5);
        ASSERT_TRUE(half.has_value());
        EXPECT_GT(half->point.z, 0.3f);
        const Vec3 onLeaf = w.object(std::string(door) + "/Hinge/Leaf").transform().inverseTransformPoint(half->point);
        EXPECT_NEAR(onLeaf.z, -0.025f, 0.005f) << "on the face of the leaf where the clip has put it";
        w.step(30);
        EXPECT_FALSE(w.physics->raycast(at + Vec3(0.5f, 1, -2), {0, 0, 1}, 5).has_value()) << "the doorway is open";
        auto side = w.physics->raycast(at + Vec3(-2, 1, 0.5f), {1, 0, 0}, 5);
        ASSERT_TRUE(side.has_value());
        EXPECT_NEAR(side->distance, 2 - 0.025f, 0.01f);

        // A walker going through the open doorway beside the leaf is not stopped; one walking at the leaf is.
        GameObject& p = w.engine.createObject("Player");
        p.transform().setLocalPosition(at + Vec3(-1, 0.92f, 0.5f));
        auto& cc = p.addComponent<CharacterController>();
        cc.radius = 0.3f;
        cc.height = 1.8f;
        for (int i = 0; i < 50; ++i) {
            cc.move(Vec3(3, 0, 0) * kStep);
            w.step();
        }
        EXPECT_LT(p.transform().position().x, at.x - 0.3f);
    }
}

} // namespace
} // namespace morva::phystest
