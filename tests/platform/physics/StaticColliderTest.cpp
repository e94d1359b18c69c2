// Level colliders that have stood still for a long time still notice every
// change: their own fields, their parents' transforms, a new parent, a body
// put on a parent. And balls meet boxes as balls should.
#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace morva::phystest {
namespace {

TEST(StaticCollider, ChangesAfterALongStillnessAreSeenAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(PhysWorld&, GameObject& room, GameObject& shelf)> change;
        float distance; // of the ray from z = -5 along +z to the shelf's near face; < 0: it passes
        bool body = false;
    } cases[] = {
        {"nothing", [](PhysWorld&, GameObject&, GameObject&) {}, 6.9f},
        {"parent moved",
         [](PhysWorld&, GameObject& room, GameObject&) {
             room.transform().setLocalPosition(room.transform().localPosition() + Vec3(0, 0, 1));
         },
         7.9f},
        {"parent turned",
         [](PhysWorld&, GameObject& room, GameObject&) {
             room.transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), kUp));
         },
         2.9f},
        {"parent scaled",
         [](PhysWorld&, GameObject& room, GameObject&) {
             room.transform().setLocalScale({1, 1, 2});
         },
         8.8f},
        {"own centre",
         [](PhysWorld&, GameObject&, GameObject& shelf) {
             auto& box = shelf.requireComponent<BoxCollider>();
             box.center = Vec3(box.center.get().x, box.center.get().y, 1);
         },
         7.9f},
        {"own size",
         [](PhysWorld&, GameObject&, GameObject& shelf) {
             auto& box = shelf.requireComponent<BoxCollider>();
             box.size = Vec3(box.size.get().x, box.size.get().y, 2);
         },
         6.0f},
        {"new parent",
         [](PhysWorld& w, GameObject&, GameObject& shelf) {
             GameObject& other = w.engine.createObject("Other");
             other.transform().setLocalPosition({0, 1, 3});
             shelf.setParent(&other, false);
         },
         9.9f},
        {"body on the parent", [](PhysWorld&, GameObject& room, GameObject&) { room.addComponent<RigidBody>(); }, 6.9f,
         true},
        {"made a trigger",
         [](PhysWorld&, GameObject&, GameObject& shelf) { shelf.requireComponent<BoxCollider>().isTrigger = true; },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        GameObject& room = w.engine.createObject("Room");
        room.transform().setLocalPosition({0, 1, 0});
        GameObject& shelf = w.box("Shelf", {0, 0, 2}, {2, 2, 0.2f});
        shelf.setParent(&room, false);
        w.step(30);
        c.change(w, room, shelf);
        w.step();
        // Cast at the shelf's height after the step, in case it has started to fall.
        const float y = shelf.transform().position().y;
        auto hit = w.physics->raycast({0, y, -5}, {0, 0, 1}, 20);
        if (c.distance < 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject, &shelf);
        EXPECT_NEAR(hit->distance, c.distance, 0.02f);
        EXPECT_EQ(hit->rigidBody != nullptr, c.body);
    }
}

TEST(StaticCollider, BallsRestOnBoxesRollDownBoardsAndArePushedOut) {
    struct Case {
        const char* what;
        float tiltDegrees; // of the board about z
        float startY;      // ball centre; the board's top is at 0 when flat
        bool rolls;
    } cases[] = {
        {"dropped onto a flat board", 0, 1.0f, false},
        {"started half sunk in", 0, 0.1f, false},
        {"started with its centre inside", 0, -0.05f, false},
        {"dropped onto a tilted board", 20, 1.0f, true},
    };
    const float r = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        GameObject& board = w.box("Board", {0, -0.1f, 0}, {10, 0.2f, 10});
        const Quat tilt = glm::angleAxis(glm::radians(c.tiltDegrees), Vec3(0, 0, 1));
        board.transform().setLocalRotation(tilt);
        GameObject& ball = w.engine.createObject("Ball");
        ball.transform().setLocalPosition({0, c.startY, 0});
        ball.addComponent<SphereCollider>().radius = r;
        ball.addComponent<RigidBody>();
        for (int i = 0; i < 60; ++i) {
            w.step();
            // Never deeper in the board than a margin, once it has had a few steps to get out.
            const Vec3 n = tilt * kUp;
            const float above = glm::dot(ball.transform().position() - Vec3(0, -0.1f, 0), n) - 0.1f;
            if (i >= 10) {
                EXPECT_GT(above, r - 0.03f) << "step " << i;
            }
        }
        const Vec3 p = ball.transform().position();
        EXPECT_EQ(std::fabs(p.x) > 0.3f, c.rolls) << "x " << p.x;
        if (!c.rolls) {
            EXPECT_NEAR(p.y, r, 0.03f);
        }
    }
}

} // namespace
} // namespace morva::phystest
