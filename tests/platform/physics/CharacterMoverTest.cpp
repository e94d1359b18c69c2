// The capsule mover on stairs, ledges, slopes and walls, and against moves far
// longer than the capsule.
#include "PhysicsTestSupport.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RigidBody.h"

namespace morva::phystest {
namespace {

constexpr const char* kMoverScene = "tests/fixtures/physics/mover.json";
constexpr float kStandY = 0.92f; // centre of a 1.8 capsule standing on the floor
const Vec3 kGravity(0, -9.81f, 0);

struct Walker {
    Walker(PhysWorld& w, Vec3 at) : w(w) {
        GameObject& o = w.engine.createObject("Player");
        o.transform().setLocalPosition(at);
        cc = &o.addComponent<CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.8f;
        cc->stepOffset = 0.3f;
        cc->slopeLimit = 45;
        w.step();
        settle();
    }
    // The player's own way of moving: speed plus gravity as a velocity, each physics step.
    void walk(Vec3 velocity, float seconds) {
        const int n = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < n; ++i) {
            cc->move((velocity + kGravity) * kStep);
            w.step();
        }
    }
    void settle() { walk(Vec3(0), 0.2f); }
    Vec3 pos() const { return cc->transform().position(); }

    PhysWorld& w;
    CharacterController* cc = nullptr;
};

TEST(CharacterMover, StepsAndSlopesItMayClimbAndThoseItMayNot) {
    struct Case {
        const char* what;
        float lane;
        bool climbs;
        float minTopY; // centre height reached when it climbs
        float maxX;    // how far it gets when it does not
    } cases[] = {
        {"stairs of 0.2", 0, true, kStandY + 0.95f, 0},
        {"ledge of 0.5", 4, false, 0, 2 - 0.3f + 0.01f},
        {"slope of 30", 8, true, kStandY + 1.0f, 0},
        {"slope of 60", 12, false, 0, 3.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w(kMoverScene);
        Walker p(w, {0, kStandY, c.lane});
        ASSERT_TRUE(p.cc->isGrounded());
        ASSERT_NEAR(p.pos().y, kStandY, 0.03f);
        p.walk({2, 0, 0}, 2.5f);
        if (c.climbs) {
            EXPECT_GT(p.pos().y, c.minTopY);
            EXPECT_GT(p.pos().x, 4.0f);
            EXPECT_TRUE(p.cc->isGrounded());
        } else {
            EXPECT_LT(p.pos().x, c.maxX);
            EXPECT_LT(p.pos().y, kStandY + 0.3f) << "not up the face";
        }
        EXPECT_NEAR(p.pos().z, c.lane, 0.05f) << "no sideways drift";
    }
}

TEST(CharacterMover, WallsStopAndSlideButNeverLetThrough) {
    PhysWorld w(kMoverScene);
    const float face = 3 - 0.025f - 0.3f; // the wall's west face less the radius
    Walker p(w, {0, kStandY, -4});
    p.walk({5, 0, 0}, 2.0f);
    EXPECT_LT(p.pos().x, face);
    EXPECT_GT(p.pos().x, face - 0.1f) << "right up against it";
    EXPECT_TRUE(any(p.cc->collisionFlags() & CollisionFlags::Sides));
    EXPECT_TRUE(any(p.cc->collisionFlags() & CollisionFlags::Below));
    EXPECT_NEAR(p.cc->velocity().x, 0, 0.05f) << "blocked: no speed into the wall";
    // Pushing at a slant slides along the face at the sideways part of the speed.
    p.walk({3, 0, 1}, 1.0f);
    EXPECT_LT(p.pos().x, face);
    EXPECT_NEAR(p.pos().z, -3, 0.1f);
    EXPECT_NEAR(p.cc->velocity().z, 1, 0.1f);

    // One move many times the capsule's size, and a sprint, still stop at the face.
    for (float len : {10.0f, 40.0f}) {
        SCOPED_TRACE(len);
        PhysWorld w2(kMoverScene);
        Walker q(w2, {0, kStandY, -4});
        q.cc->move({len, 0, 0});
        EXPECT_LT(q.pos().x, face);
        q.walk({12, 0, 0}, 1.0f);
        EXPECT_LT(q.pos().x, face);
    }
}

TEST(CharacterMover, FallsOntoFloorsNeverThrough) {
    PhysWorld w(kMoverScene);
    Walker p(w, {-5, 6, 0});
    EXPECT_FALSE(p.cc->isGrounded()) << "still in the air after a short settle";
    p.cc->move({0, -60, 0}); // a whole fall in one move
    EXPECT_NEAR(p.pos().y, kStandY, 0.03f);
    EXPECT_TRUE(p.cc->isGrounded());
    EXPECT_TRUE(any(p.cc->collisionFlags() & CollisionFlags::Below));
    // Falling at speed step by step onto the landing top.
    Walker q(w, {4.6f, 8, 0});
    q.walk({0, -30, 0}, 1.0f);
    EXPECT_NEAR(q.pos().y, 1.0f + kStandY, 0.03f);
    EXPECT_TRUE(q.cc->isGrounded());
    // Walking off the landing: airborne, then down on the floor.
    q.walk({3, 0, 0}, 0.3f);
    bool leftGround = false;
    for (int i = 0; i < 50 && !leftGround; ++i) {
        q.walk({3, 0, 0}, kStep);
        leftGround = !q.cc->isGrounded();
    }
    EXPECT_TRUE(leftGround);
    q.walk({0, 0, 0}, 1.0f);
    EXPECT_NEAR(q.pos().y, kStandY, 0.03f);
    EXPECT_TRUE(q.cc->isGrounded());
}

TEST(CharacterMover, KinematicBodiesBlockAndPushOutOfTheWay) {
    PhysWorld w(kMoverScene);
    GameObject& door = w.box("Door", {2, 1, 20}, {0.1f, 2, 2});
    door.addComponent<RigidBody>().isKinematic = true;
    Walker p(w, {0, kStandY, 20});
    p.walk({3, 0, 0}, 1.5f);
    EXPECT_LT(p.pos().x, 2 - 0.05f - 0.3f);
    // The door swings into the capsule: the next move starts outside it.
    door.transform().setLocalPosition({p.pos().x + 0.2f, 1, 20});
    w.step();
    p.walk({0, 0, 0}, kStep);
    EXPECT_LT(p.pos().x, door.transform().position().x - 0.05f - 0.29f);
    // Gone: the way is open.
    door.transform().setLocalPosition({2, 1, 30});
    w.step();
    p.walk({3, 0, 0}, 1.5f);
    EXPECT_GT(p.pos().x, 3.0f);
}

TEST(CharacterMover, HeightAndCentreCanBeChangedToCrouchUnderATable) {
    for (bool crouched : {false, true}) {
        SCOPED_TRACE(crouched ? "crouched" : "standing");
        PhysWorld w(kMoverScene);
        Walker p(w, {0, kStandY, -8});
        if (crouched) {
            p.cc->height = 1.0f;
            p.cc->center = {0, -0.4f, 0}; // feet stay where they were
            EXPECT_FLOAT_EQ(p.cc->worldHeight(), 1.0f);
            p.settle();
            EXPECT_NEAR(p.pos().y, kStandY, 0.03f);
        }
        p.walk({2, 0, 0}, 2.5f);
        if (crouched) {
            EXPECT_GT(p.pos().x, 4.0f);
        } else EXPECT_LT(p.pos().x, 2 - 0.3f + 0.01f);
        EXPECT_TRUE(p.cc->isGrounded());
    }
}

TEST(CharacterMover, VelocityIsTheMoveOverTheStep) {
    PhysWorld w(kMoverScene);
    Walker p(w, {0, kStandY, 25});
    p.walk({2, 0, 1}, 0.5f);
    EXPECT_NEAR(p.cc->velocity().x, 2, 0.02f);
    EXPECT_NEAR(p.cc->velocity().z, 1, 0.02f);
    EXPECT_NEAR(p.cc->velocity().y, 0, 0.05f) << "gravity taken by the floor";
    EXPECT_EQ(p.cc->collisionFlags(), CollisionFlags::Below);
}

} // namespace
} // namespace morva::phystest
