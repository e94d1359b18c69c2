// Rigid bodies: gravity, forces, the kinematic switch, sleep, impacts and the
// layer collision matrix.
#include "PhysicsTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace morva::phystest {
namespace {

// A ball of radius 0.25, so one at rest on a floor whose top is at 0 has its centre at y 0.25. The
// object belongs to the engine; the reference must not outlive the world.
GameObject& ball(PhysWorld& w, const std::string& name, Vec3 at, int layer = 0) {
    GameObject& o = w.engine.createObject(name);
    o.transform().setLocalPosition(at);
    o.setLayer(layer);
    o.addComponent<SphereCollider>().radius = 0.25f;
    o.addComponent<RigidBody>();
    return o;
}

TEST(RigidBody, FallsUnderTheWorldsGravityUnlessToldNot) {
    PhysWorld w;
    EXPECT_EQ(w.physics->gravity(), Vec3(0, -9.81f, 0));
    GameObject& a = ball(w, "A", {0, 20, 0});
    GameObject& b = ball(w, "B", {5, 20, 0});
    b.requireComponent<RigidBody>().useGravity = false;
    w.step(50); // one second
    EXPECT_NEAR(a.requireComponent<RigidBody>().velocity().y, -9.81f, 0.1f);
    // Moving in steps of 0.02 s can differ from the exact curve by about 9.81 * 0.02 / 2 = 0.1 m
    // after a second, which the tolerance of 0.15 allows for.
    EXPECT_NEAR(a.transform().position().y, 20 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(b.transform().position().y, 20, 1e-4f);
    w.physics->setGravity({0, 0, 0});
    // Taken once gravity is off: the speed gained so far must stay, as only the pull ends.
    const Vec3 v = a.requireComponent<RigidBody>().velocity();
    w.step(10);
    EXPECT_NEAR(glm::distance(a.requireComponent<RigidBody>().velocity(), v), 0, 1e-3f);
}

TEST(RigidBody, ForcesAndImpulsesChangeItsMotion) {
    // Expected velocities are for a mass of 2. An impulse of 4 gives 4 / 2 = 2, a force of 100
    // over one step gives 100 * 0.02 / 2 = 1, and a velocity change is taken as it is whatever the
    // mass.
    struct Case {
        const char* what;
        std::function<void(RigidBody&)> push;
        Vec3 velocity; // after one step
        bool spins;
    } cases[] = {
        {"impulse",
         [](RigidBody& r) {
             r.addForce({4, 0, 0}, ForceMode::Impulse);
         },
         {2, 0, 0},
         false},
        {"force for a step",
         [](RigidBody& r) {
             r.addForce({100, 0, 0});
         },
         {100 * kStep / 2, 0, 0},
         false},
        {"velocity change",
         [](RigidBody& r) {
             r.addForce({0, 0, 3}, ForceMode::VelocityChange);
         },
         {0, 0, 3},
         false},
        {"impulse off centre",
         [](RigidBody& r) {
             // The same impulse as in the first case, so the centre gains the same 2 m/s. Acting
             // 0.2 above the centre it also adds a turning impulse of -0.2 * 4 = -0.8 about z.
             r.addForceAtPosition({4, 0, 0}, r.worldCenterOfMass() + Vec3(0, 0.2f, 0), ForceMode::Impulse);
         },
         {2, 0, 0},
         true},
        {"set velocity",
         [](RigidBody& r) {
             r.setVelocity({0, 1, 0});
         },
         {0, 1, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        w.physics->setGravity({0, 0, 0});
        GameObject& o = w.box("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
        RigidBody& rb = o.requireComponent<RigidBody>();
        rb.mass = 2;
        // The world steps the body once at rest, so the push meets one already simulated and the
        // next step shows its effect alone.
        w.step();
        c.push(rb);
        w.step();
        EXPECT_NEAR(glm::distance(rb.velocity(), c.velocity), 0, 0.02f);
        EXPECT_EQ(glm::length(rb.angularVelocity()) > 0.5f, c.spins);
        if (c.spins) {
            EXPECT_LT(rb.angularVelocity().z, 0) << "pushed +x above the centre: turns about -z";
        }
    }
}

TEST(RigidBody, KinematicSwitchHoldsAndReleases) {
    PhysWorld w;
    GameObject& o = ball(w, "Lamp", {0, 5, 0});
    RigidBody& rb = o.requireComponent<RigidBody>();
    rb.isKinematic = true;
    w.step(20);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-5f);
    // The impulse must be dropped, not stored: if it were kept until the release below, the ball
    // would shoot up instead of falling.
    rb.addForce({0, 1000, 0}, ForceMode::Impulse);
    w.step();
    EXPECT_NEAR(o.transform().position().y, 5, 1e-5f) << "forces do not move a kinematic body";
    o.transform().setLocalPosition({1, 4, 0}); // moved by code, it stays there
    w.step(5);
    EXPECT_NEAR(glm::distance(o.transform().position(), Vec3(1, 4, 0)), 0, 1e-5f);
    rb.isKinematic = false;
    // Half a second of fall is about 1.2 m, well past the 0.5 asked for. That x stays at 1 shows
    // that the earlier jump by code left no sideways speed behind.
    w.step(25);
    EXPECT_LT(o.transform().position().y, 4 - 0.5f);
    EXPECT_NEAR(o.transform().position().x, 1, 1e-3f);
}

// A kinematic body left where it is sleeps, and the step passes it over;
// moved again by code, it wakes and carries what rests on it.
TEST(RigidBody, KinematicBodiesLeftStillSleepAndWakeWhenMoved) {
    // The board's top is at 0.1 and the crate is 0.5 high, so it rests with its centre at 0.35.
    // Lifting by 0.02 for 40 steps adds 0.8. A negative height is only a mark that the crate must
    // end up falling.
    struct Case {
        const char* what;
        Vec3 boardStep;    // where the board is moved each step after the rest
        float crateHeight; // where the crate ends, above the board's start
    } cases[] = {
        {"left alone", {0, 0, 0}, 0.35f},
        {"lifted", {0, 0.02f, 0}, 0.35f + 0.02f * 40},
        {"pulled away", {0.2f, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        GameObject& board = w.box("Board", {0, 0, 0}, {1, 0.2f, 1}, true);
        board.requireComponent<RigidBody>().isKinematic = true;
        GameObject& crate = w.box("Crate", {0, 0.36f, 0}, {0.5f, 0.5f, 0.5f}, true);
        // Three seconds of stillness, long enough for the board to sleep before it is moved.
        w.step(150);
        ASSERT_NEAR(crate.transform().position().y, 0.35f, 0.03f);
        for (int i = 0; i < 40; ++i) {
            // The position is written even when the step is zero, so "left alone" also covers code
            // that sets an unchanged position each frame.
            board.transform().setLocalPosition(board.transform().localPosition() + c.boardStep);
            w.step();
        }
        // Gives the crate time to settle after the lift, or to drop well below the board's level
        // once that has gone from under it.
        w.step(20);
        if (c.crateHeight < 0) EXPECT_LT(crate.transform().position().y, -0.5f);
        else EXPECT_NEAR(crate.transform().position().y, c.crateHeight, 0.05f);
    }
}

TEST(RigidBody, RestingBodiesFallAsleepAndWakeWhenPushed) {
    PhysWorld w;
    w.box("Floor", {0, -0.1f, 0}, {10, 0.2f, 10});
    GameObject& o = w.box("Crate", {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f}, true);
    RigidBody& rb = o.requireComponent<RigidBody>();
    w.step(250);
    EXPECT_TRUE(rb.isSleeping());
    EXPECT_NEAR(o.transform().position().y, 0.25f, 0.03f);
    rb.addForce({3, 0, 0}, ForceMode::VelocityChange);
    // Checked before any step: the push itself wakes the body, it does not wait for the world to
    // notice.
    EXPECT_FALSE(rb.isSleeping());
    w.step(5);
    EXPECT_GT(o.transform().position().x, 0.1f);
    // Putting it to sleep by hand also takes effect at once, even though the crate was pushed only
    // 0.1 s ago.
    rb.sleep();
    EXPECT_TRUE(rb.isSleeping());
}

// Things put down or dropped settle and stop costing a step soon after; a
// ball rolled across the floor slows to a stop instead of rolling forever.
TEST(RigidBody, DroppedAndRolledThingsComeToRestAndSleep) {
    // Time limits count from the first step, so 1.2 s means 60 steps. The rolled ball has a lower
    // bound on travel as well, since one that stopped dead would otherwise pass as having come to
    // rest.
    struct Case {
        const char* what;
        bool round;
        Vec3 start, push;
        float asleepBy;             // seconds
        float minTravel, maxTravel; // along x, metres
    } cases[] = {
        {"crate set down", false, {0, 0.3f, 0}, {0, 0, 0}, 1.2f, 0, 0.05f},
        {"crate dropped", false, {0, 1.5f, 0}, {0, 0, 0}, 2.0f, 0, 0.3f},
        {"ball set down", true, {0, 0.3f, 0}, {0, 0, 0}, 1.2f, 0, 0.05f},
        {"ball rolled", true, {0, 0.25f, 0}, {1.5f, 0, 0}, 6.0f, 0.8f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        w.box("Floor", {0, -0.1f, 0}, {40, 0.2f, 40});
        GameObject& o = c.round ? ball(w, "Thing", c.start) : w.box("Thing", c.start, {0.4f, 0.3f, 0.5f}, true);
        RigidBody& rb = o.requireComponent<RigidBody>();
        // The push is given after one step, to a body already in the world. For the cases without
        // a push this sets the velocity to zero, undoing only the first 0.02 s of fall.
        w.step();
        rb.setVelocity(c.push);
        int steps = 1;
        // The cap of 500 steps, 10 s, ends the loop for a body that stays awake; the checks below
        // then report it.
        while (!rb.isSleeping() && steps < 500) {
            w.step();
            ++steps;
        }
        EXPECT_LE(static_cast<float>(steps) * kStep, c.asleepBy);
        EXPECT_TRUE(rb.isSleeping());
        EXPECT_GE(o.transform().position().x, c.minTravel);
        EXPECT_LE(o.transform().position().x, c.maxTravel);
        // At rest the box has its centre at 0.15 and the ball at 0.25, so one bound serves both.
        EXPECT_LT(o.transform().position().y, 0.3f) << "on the floor";
    }
}

// A body that has settled (and gone to sleep) still takes every change to
// its parts at the next step: where they sit, their sizes, its own scale.
TEST(RigidBody, PartsChangedAfterSettlingAreSeenAtTheNextStep) {
    // The panel is 0.2 thick with its centre at z 2, so its near face is at 1.9 and the ray from
    // -5 travels 6.9. The other distances follow from the change: turned by 90 degrees, the
    // panel's 2 m width lies along z, the face comes to 1 and the ray travels 6.
    struct Case {
        const char* what;
        std::function<void(GameObject& cart, GameObject& panel)> change;
        float distance; // of the ray from z = -5 along +z to the panel's near face; < 0: no hit
    } cases[] = {
        {"nothing", [](GameObject&, GameObject&) {}, 6.9f},
        {"part moved",
         [](GameObject&, GameObject& panel) {
             panel.transform().setLocalPosition(panel.transform().localPosition() + Vec3(0, 0, 1));
         },
         7.9f},
        {"part turned",
         [](GameObject&, GameObject& panel) {
             panel.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), kUp));
         },
         6.0f},
        {"part scaled",
         [](GameObject&, GameObject& panel) {
             panel.transform().setLocalScale({1, 1, 2});
         },
         6.8f},
        {"part's centre",
         [](GameObject&, GameObject& panel) {
             auto& box = panel.requireComponent<BoxCollider>();
             // The box centre adds to the object's position: 2 + 1 - 0.1 = 2.9, the same face as
             // when the part itself is moved by 1.
             box.center = Vec3(box.center.get().x, box.center.get().y, 1);
         },
         7.9f},
        {"part's size",
         [](GameObject&, GameObject& panel) {
             auto& box = panel.requireComponent<BoxCollider>();
             box.size = Vec3(box.size.get().x, box.size.get().y, 2);
         },
         6.0f},
        {"body scaled",
         [](GameObject& cart, GameObject&) {
             // The parent's scale acts on the panel's offset as well as its thickness: centre at
             // 4, half thickness 0.2, face at 3.8, so 8.8 from the ray's start.
             cart.transform().setLocalScale({1, 1, 2});
         },
         8.8f},
        {"part made a trigger",
         [](GameObject&, GameObject& panel) { panel.requireComponent<BoxCollider>().isTrigger = true; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        // There is no floor here; without gravity the cart stays at the ray's height and can fall
        // asleep in the air.
        w.physics->setGravity({0, 0, 0});
        GameObject& cart = w.engine.createObject("Cart");
        cart.transform().setLocalPosition({0, 1, 0});
        // The cart has no collider of its own; the panel, as its child, is the body's only shape.
        RigidBody& rb = cart.addComponent<RigidBody>();
        GameObject& panel = w.box("Panel", {0, 0, 2}, {2, 2, 0.2f});
        panel.setParent(&cart, false);
        w.step(40);
        // The point of the test rests on this: a change to an awake body would not show that a
        // sleeping one takes it in.
        EXPECT_TRUE(rb.isSleeping());
        c.change(cart, panel);
        w.step();
        auto hit = w.physics->raycast({0, 1, -5}, {0, 0, 1}, 20);
        ASSERT_EQ(hit.has_value(), c.distance >= 0);
        if (!hit) continue;
        EXPECT_EQ(hit->gameObject, &panel);
        // A hit names the part that was struck as its object, but the parent's body as its rigid
        // body.
        EXPECT_EQ(hit->rigidBody, &rb);
        EXPECT_NEAR(hit->distance, c.distance, 0.02f);
    }
}

// A body lying still on the level keeps feeling it: the floor taken away or
// shrunk from under it, or a creep over its edge in steps too small to see,
// and it falls. The crate is kept awake so that it lies there in contact the
// whole time.
TEST(RigidBody, RestingBodiesStillFeelTheFloorChange) {
    // The action runs before each step and is given the step number, so a change meant to happen
    // once checks for step 0, while the creep runs each time.
    struct Case {
        const char* what;
        std::function<void(GameObject& floor, RigidBody& crate, int step)> act;
        bool falls;
    } cases[] = {
        {"nothing", [](GameObject&, RigidBody&, int) {}, false},
        {"floor switched off",
         [](GameObject& f, RigidBody&, int step) {
             if (step == 0) f.requireComponent<BoxCollider>().setEnabled(false);
         },
         true},
        {"floor shrunk away",
         [](GameObject& f, RigidBody&, int step) {
             if (step == 0) f.requireComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
             // Shrinking alone would leave the small floor at x 0, so it is also moved to x 3,
             // clear of the crate, which spans 0.55 to 1.05.
             if (step == 0)
                 f.transform().setLocalPosition({3, f.transform().localPosition().y, f.transform().localPosition().z});
         },
         true},
        {"crept over the edge",
         [](GameObject&, RigidBody& r, int) {
             // The crate's centre starts 0.2 inside the floor's edge at x 1, so at 0.0004 a step
             // it takes 500 steps to pass it; the limit of 1500 leaves time to tip and fall.
             r.transform().setLocalPosition(r.transform().localPosition() + Vec3(0.0004f, 0, 0));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        GameObject& floor = w.box("Floor", {0, -0.1f, 0}, {2, 0.2f, 2});
        GameObject& o = w.box("Crate", {0.8f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);
        RigidBody& rb = o.requireComponent<RigidBody>();
        w.step(30);
        ASSERT_NEAR(o.transform().position().y, 0.25f, 0.02f);
        for (int step = 0; step < 1500 && o.transform().position().y > -1; ++step) {
            // Without this the crate could sleep and the test would no longer cover a body lying
            // awake in contact.
            rb.wakeUp();
            c.act(floor, rb, step);
            w.step();
            // A crate meant to stay would otherwise run through all 1500 steps; about 200 are
            // enough to see that it holds.
            if (!c.falls && step == 200) break;
        }
        EXPECT_EQ(o.transform().position().y < -1, c.falls);
    }
}

TEST(RigidBody, LandingTellsBothSidesOnceWithTheImpactSpeed) {
    PhysWorld w;
    GameObject& floor = w.box("Floor", {0, -0.1f, 0}, {10, 0.2f, 10});
    floor.addComponent<PhysTestLog>();
    // The ball's lowest point starts 1.25 above the floor, the height the impact speed is worked
    // out from: sqrt(2 * 9.81 * 1.25) = 4.95 m/s.
    GameObject& o = ball(w, "Candlestick", {0, 1.25f + 0.25f, 0});
    o.addComponent<PhysTestLog>();
    // The landing comes after about 25 steps; the rest of the 60 would show a message repeated
    // while the ball lies on the floor.
    w.step(60);
    PhysTestLog& log = o.requireComponent<PhysTestLog>();
    // Stops the test when nothing was heard, since reading the first hit of an empty list is
    // undefined.
    ASSERT_EQ(log.count("hit Floor"), 1);
    EXPECT_EQ(floor.requireComponent<PhysTestLog>().count("hit Candlestick"), 1);
    const Collision& hit = log.hits.front();
    const float impact = std::sqrt(2 * 9.81f * 1.25f);
    // One step of gravity changes the speed by about 0.2, so the landing may differ by that much
    // from the exact value.
    EXPECT_NEAR(glm::length(hit.relativeVelocity), impact, 0.3f);
    EXPECT_GT(hit.relativeVelocity.y, 0) << "the floor comes up at the falling ball";
    EXPECT_GT(hit.normal.y, 0.9f) << "from the floor toward the ball";
    EXPECT_EQ(hit.collider, floor.getComponent<BoxCollider>());
    // The floor has a collider but no body, so the ball's side gets null here, while the floor's
    // side gets the ball's body.
    EXPECT_EQ(hit.rigidBody, nullptr);
    const Collision& seen = floor.requireComponent<PhysTestLog>().hits.front();
    EXPECT_EQ(seen.rigidBody, o.getComponent<RigidBody>());
    // Each side is told the speed of the other relative to itself, so the two values are opposite
    // in sign.
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
}

TEST(RigidBody, LayerMatrixAndIgnoredPairsLetThingsPassThrough) {
    struct Case {
        const char* what;
        std::function<void(PhysWorld&, GameObject& ball, GameObject& floor)> setup;
        bool fallsThrough;
    } cases[] = {
        {"colliding layers", [](PhysWorld&, GameObject&, GameObject&) {}, false},
        {"layers 8 and 9 ignored",
         [](PhysWorld& w, GameObject&, GameObject&) { w.physics->ignoreLayerCollision(8, 9); }, true},
        {"ignored and restored",
         [](PhysWorld& w, GameObject&, GameObject&) {
             w.physics->ignoreLayerCollision(8, 9);
             // The layers are given in reverse order on purpose: the pair has no direction, so
             // this must undo the call above.
             w.physics->ignoreLayerCollision(9, 8, false);
         },
         false},
        {"the two colliders ignored",
         [](PhysWorld& w, GameObject& b, GameObject& f) {
             w.physics->ignoreCollision(*b.getComponent<Collider>(), *f.getComponent<Collider>());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        GameObject& floor = w.box("Floor", {0, -0.1f, 0}, {10, 0.2f, 10}, false, 9);
        GameObject& b = ball(w, "Ball", {0, 1, 0}, 8);
        c.setup(w, b, floor);
        // In 1.5 s a ball that passes through falls about 11 m, while one that is stopped rests at
        // 0.25, so -1 separates the two clearly.
        w.step(75);
        EXPECT_EQ(b.transform().position().y < -1, c.fallsThrough);
        // Ignoring two single colliders must leave the layer matrix as it was, and restoring must
        // clear it, so only one case reads true.
        EXPECT_EQ(w.physics->getIgnoreLayerCollision(8, 9), std::string(c.what) == "layers 8 and 9 ignored");
    }
}

} // namespace
} // namespace morva::phystest
