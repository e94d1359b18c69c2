// Hinges to the world and between bodies: limits hold, removal frees the body.
#include "PhysicsTestSupport.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

namespace morva::phystest {
namespace {

// A cellar hatch: a board hinged along its west edge, free to swing down.
struct Hatch {
    // The board is 1 m wide with its centre at x 0.5, so the anchor at local x -0.5 puts the hinge
    // line through world (0, 2, 0), the point the swing test measures the edge against.
    explicit Hatch(PhysWorld& w) : w(w), board(w.box("Hatch", {0.5f, 2, 0}, {1, 0.05f, 1}, true)) {
        joint = &board.addComponent<HingeJoint>();
        joint->anchor = {-0.5f, 0, 0};
        joint->axis = {0, 0, 1};
        joint->useLimits = true;
        joint->minLimit = -60;
        joint->maxLimit = 60;
        // The joint's settings are all in place before this first step; after it the swing test
        // expects an active joint.
        w.step();
    }
    Vec3 hingeEdge() const { return board.transform().transformPoint({-0.5f, 0, 0}); }
    PhysWorld& w;
    GameObject& board;
    HingeJoint* joint;
};

TEST(Hinge, SwingsAboutItsAxisWithinItsLimits) {
    PhysWorld w;
    Hatch h(w);
    ASSERT_TRUE(h.joint->isActive());
    w.step(150);
    EXPECT_NEAR(glm::distance(h.hingeEdge(), Vec3(0, 2, 0)), 0, 0.02f) << "the edge stays on the hinge";
    // About +z a board reaching out along +x swings down through negative angles, so gravity takes
    // it to -60 and not to 60. Its centre then hangs 0.5 * sin 60 = 0.43 m below the hinge, which
    // clears the 0.3 m asked for next.
    EXPECT_NEAR(h.joint->angle(), -60, 3) << "hangs at its lower limit";
    EXPECT_LT(h.board.transform().position().y, 2 - 0.3f);
    EXPECT_NEAR(h.board.transform().position().z, 0, 0.01f) << "turns only about its axis";
}

TEST(Hinge, RemovedAtRunTimeTheBodyFallsFree) {
    struct Case {
        const char* what;
        std::function<void(Hatch&)> remove;
    } cases[] = {
        {"broken", [](Hatch& h) { h.joint->breakJoint(); }},
        {"destroyed", [](Hatch& h) { h.w.engine.destroy(*h.joint); }},
        {"disabled", [](Hatch& h) { h.joint->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        Hatch h(w);
        w.step(5);
        c.remove(h);
        w.step(50);
        // A board still hinged could lower its centre by 0.5 m at most, while 50 steps of 0.02 s
        // in free fall give about 4.9 m.
        EXPECT_LT(h.board.transform().position().y, 2 - 3.0f) << "a second of free fall";
        // Breaking or destroying takes the component off the object; disabling leaves it there.
        EXPECT_EQ(h.board.getComponent<HingeJoint>() != nullptr, std::string(c.what) == "disabled");
    }
}

TEST(Hinge, JoinsTwoBodies) {
    PhysWorld w;
    w.physics->setGravity({0, 0, 0});
    // The frame's face and the leaf's hinged edge both start at x 0.1, so the two points compared
    // at the end begin as one.
    GameObject& frame = w.box("Frame", {0, 0, 0}, {0.2f, 2, 0.2f}, true);
    GameObject& leaf = w.box("Leaf", {0.6f, 0, 0}, {1, 2, 0.05f}, true);
    auto& j = leaf.addComponent<HingeJoint>();
    j.connectedBody = frame.getComponent<RigidBody>();
    j.anchor = {-0.5f, 0, 0};
    j.axis = {0, 1, 0};
    w.step();
    ASSERT_TRUE(j.isActive());
    // Pushing the frame drags the leaf along; pushing the leaf's free edge only swings it.
    frame.requireComponent<RigidBody>().addForce({0, 0, 1}, ForceMode::VelocityChange);
    w.step(25);
    EXPECT_GT(leaf.transform().position().z, 0.05f) << "dragged along by the hinge";
    EXPECT_NEAR(
        glm::distance(leaf.transform().transformPoint({-0.5f, 0, 0}), frame.transform().transformPoint({0.1f, 0, 0})),
        0, 0.03f);
}

} // namespace
} // namespace morva::phystest
