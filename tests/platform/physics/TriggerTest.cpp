// Trigger volumes: enter once, stay every step, exit once, whichever way the
// contact ends.
#include "PhysicsTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace morva::phystest {
namespace {

// The tests change a PhysWorld by moving, tagging, disabling or destroying objects, step it, and
// read what each side heard from the event strings its PhysTestLog gathered. A change to a
// transform or a tag is followed by a step before the log is checked, since contacts are worked
// out there. Some tests load the scene named here, others build a few boxes by hand, and one calls
// the shape overlap functions directly with no world at all. Besides the logs, triggerPairCount
// shows whether a pair exists even when nobody heard it.
constexpr const char* kTriggerScene = "tests/fixtures/physics/triggers.json";

TEST(Trigger, WalkerEntersStaysAndLeavesTellingBothSides) {
    PhysWorld w(kTriggerScene);
    auto& walker = w.object("Walker").requireComponent<CharacterController>();
    PhysTestLog& zone = w.log("Zone");
    PhysTestLog& self = w.log("Walker");
    w.step();
    EXPECT_EQ(zone.events, std::vector<std::string>{}) << "the shelf is level geometry: a still trigger ignores it";

    walker.transform().setLocalPosition({-1.1f, 0.92f, 0}); // reaching into the volume across its west face
    w.step();
    // The whole list is compared, so the step that brings the enter must not add a stay as well.
    EXPECT_EQ(zone.events, std::vector<std::string>{"enter Walker"});
    EXPECT_EQ(self.events, std::vector<std::string>{"enter Zone"});
    // Stays begin on the step after the enter, which makes three steps exactly three stays on each
    // side.
    w.step(3);
    EXPECT_EQ(zone.count("stay Walker"), 3);
    EXPECT_EQ(self.count("stay Zone"), 3);

    walker.transform().setLocalPosition({-5, 0.92f, 0});
    // One step would be enough to leave; the two further ones would show a repeated exit or a late
    // stay.
    w.step(3);
    EXPECT_EQ(zone.count("exit Walker"), 1);
    EXPECT_EQ(self.count("exit Zone"), 1);
    EXPECT_EQ(zone.events.back(), "exit Walker") << "nothing after the exit";
    EXPECT_EQ(zone.count("enter Walker"), 1);
}

TEST(Trigger, BodiesAndMovedCollidersAreSeenStaticOnesNot) {
    PhysWorld w(kTriggerScene);
    PhysTestLog& zone = w.log("Zone");
    // A crate dropped in, a kinematic dart moved in by code, the shelf shoved by code.
    w.object("Crate").transform().setLocalPosition({0.5f, 1.5f, -0.5f});
    w.object("Dart").transform().setLocalPosition({-0.5f, 1.5f, -0.5f});
    // Both objects are placed before this one step, so a body that falls and one moved by code are
    // picked up together.
    w.step();
    EXPECT_EQ(zone.count("enter Crate"), 1);
    EXPECT_EQ(zone.count("enter Dart"), 1);
    // The shelf and the floor have not been moved yet, so they count as level geometry and bring
    // no event.
    EXPECT_EQ(zone.count("enter Shelf"), 0);
    EXPECT_EQ(zone.count("enter Floor"), 0);
    w.object("Shelf").transform().setLocalPosition({0, 0.3f, 0.6f});
    w.step();
    EXPECT_EQ(zone.count("enter Shelf"), 1) << "moved by code it is no longer level geometry";
    EXPECT_EQ(w.log("Crate").count("enter Zone"), 1) << "behaviours on the body's object hear it too";
}

// A volume riding on a body whose listener hears only one tag: the walls it
// sweeps past make no pair (and no notice), unless they carry the tag, come
// to carry it later, or have a listener of their own.
TEST(Trigger, VolumeHearingOneTagLeavesOtherWallsOut) {
    PhysWorld w;
    GameObject& zone = w.engine.createObject("Zone");
    zone.transform().setLocalPosition({0, 1, 0});
    // Kinematic, so the volume has a body but does not fall away from the walls during the steps.
    zone.addComponent<RigidBody>().isKinematic = true;
    auto& sphere = zone.addComponent<SphereCollider>();
    sphere.isTrigger = true;
    // The reach is 2 and the walls' near faces are 1.4 from the centre, so all three walls truly
    // overlap the volume. Whatever is not heard below is left out because of its tag, not its
    // distance.
    sphere.radius = 2;
    PhysTestLog& log = zone.addComponent<PhysTestLog>();
    log.hearsTag = "Player";
    w.box("Wall", {1.5f, 1, 0}, {0.2f, 2, 2});
    GameObject& tagged = w.box("Tagged", {-1.5f, 1, 0}, {0.2f, 2, 2});
    tagged.setTag("Player");
    // This wall has no tag either, but it carries its own log, and that alone must be enough to
    // make the pair.
    GameObject& listening = w.box("Listening", {0, 1, 1.5f}, {2, 2, 0.2f});
    PhysTestLog& wallLog = listening.addComponent<PhysTestLog>();
    w.step();
    EXPECT_EQ(log.count("enter Tagged"), 1);
    EXPECT_EQ(log.count("enter Wall"), 0) << "an untagged wall is nothing the listener hears";
    EXPECT_EQ(wallLog.count("enter Zone"), 1) << "a wall with a listener of its own still hears the volume";
    // Tagged and Listening make the two pairs. Wall overlaps just as much, and a third pair here
    // would mean it was only kept quiet and not left out.
    EXPECT_EQ(w.physics->triggerPairCount(), 2u);

    // Nothing moves from here on, so the tag alone has to make the next step look at the pair
    // again.
    w.object("Wall").setTag("Player");
    w.step();
    EXPECT_EQ(log.count("enter Wall"), 1) << "a tag given later brings the pair";
    // The wall still overlaps the volume, so this exit comes from the filter and not from a
    // parting of shapes.
    tagged.setTag("Untagged");
    w.step();
    EXPECT_EQ(log.count("exit Tagged"), 1) << "and one taken away ends it";
}

// The capsule's overlap with a volume, decided by the shapes alone: just
// apart, just touching and deep inside, against each shape a volume has.
TEST(Trigger, CapsuleOverlapByShapesIsExact) {
    // Bullet's height runs between the centres of the two end spheres, so the capsule reaches 0.5
    // + 0.4 = 0.9 above and below its middle.
    btCapsuleShape capsule(0.4f, 1.0f); // upright, 1.8 m tall
    // The same capsule along x. Shifted by 0.3, its core spans x from -0.2 to 0.8 and crosses
    // under the upright one's lower end at y = -0.5. They touch when the cores are 0.4 + 0.4 = 0.8
    // apart, at y = -1.3, hence the cases at -1.29 and -1.31.
    btCapsuleShapeX lying(0.4f, 1.0f);
    // These are half extents, so a face touches the capsule's side at 1 + 0.4 = 1.4, between the
    // cases at 1.3999 and 1.401. Above the head the limit is 1 + 0.9 = 1.9, and 1.91 misses.
    btBoxShape box(btVector3(1, 1, 1));
    // Bullet keeps a box's margin within its half extents, so the outer size stays 1 and the
    // margin must not be added to the distances.
    box.setMargin(0.04f);
    // Above the head the limit is 0.9 + 0.5 = 1.4, between 1.39 and 1.41.
    btSphereShape sphere(0.5f);
    // An eighth of a turn points a vertical edge at the capsule. That edge lies 1.414 from the
    // box's middle, so contact ends at about 1.814: 1.8 overlaps and 1.83 does not. A test by
    // bounding boxes would call both an overlap.
    const btQuaternion turned(btVector3(0, 1, 0), SIMD_PI / 4);
    struct Case {
        const char* what;
        const btCollisionShape& other;
        btTransform pose; // of the other, the upright capsule standing at the origin
        bool overlap;
    } cases[] = {
        {"box deep around it", box, btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)), true},
        {"box a hair beside it", box, btTransform(btQuaternion::getIdentity(), btVector3(1.401f, 0, 0)), false},
        {"box touching its side", box, btTransform(btQuaternion::getIdentity(), btVector3(1.3999f, 0, 0)), true},
        {"box above its head", box, btTransform(btQuaternion::getIdentity(), btVector3(0, 1.91f, 0)), false},
        {"box corner turned to it", box, btTransform(turned, btVector3(1.8f, 0, 0)), true},
        {"box corner turned away", box, btTransform(turned, btVector3(1.83f, 0, 0)), false},
        {"sphere at its head", sphere, btTransform(btQuaternion::getIdentity(), btVector3(0, 1.39f, 0)), true},
        {"sphere over its head", sphere, btTransform(btQuaternion::getIdentity(), btVector3(0, 1.41f, 0)), false},
        {"capsule lying across its feet", lying, btTransform(btQuaternion::getIdentity(), btVector3(0.3f, -1.29f, 0)),
         true},
        {"capsule lying below it", lying, btTransform(btQuaternion::getIdentity(), btVector3(0.3f, -1.31f, 0)), false},
    };
    const btTransform origin = btTransform::getIdentity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked first, because shapesOverlap is meant only for pairs that this function accepts.
        ASSERT_TRUE(detail::overlapByShapes(capsule, c.other));
        EXPECT_EQ(detail::shapesOverlap(capsule, origin, c.other, c.pose, 1e-4f), c.overlap);
        EXPECT_EQ(detail::shapesOverlap(c.other, c.pose, capsule, origin, 1e-4f), c.overlap) << "either way round";
    }
    EXPECT_FALSE(detail::overlapByShapes(box, sphere)) << "without a capsule Bullet decides";
}

// Volumes that stand still sleep after their first step; they still hear a
// body asleep inside them from the start, and one moved in or out by code.
TEST(Trigger, SleepingVolumesStillHearWhatIsInsideThem) {
    struct Case {
        const char* what;
        bool placedOverCrate; // else it stands beside the crate and is moved over it later
        bool crateAlsoPushedOut;
    } cases[] = {
        {"placed over a sleeping crate", true, false},
        {"moved onto a sleeping crate", false, false},
        {"crate pushed out after sleeping inside", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w;
        w.box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        GameObject& crate = w.box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);
        RigidBody& rb = crate.requireComponent<RigidBody>();
        // Long enough for the crate to settle and fall asleep. The assert below guards the
        // premise: with an awake crate the case would prove nothing.
        w.step(200);
        ASSERT_TRUE(rb.isSleeping());
        GameObject& zone = w.engine.createObject("Zone");
        // At x = 6 the volume starts well clear of the crate, so the later move is what brings the
        // contact.
        zone.transform().setLocalPosition(c.placedOverCrate ? Vec3(0, 0.5f, 0) : Vec3(6, 0.5f, 0));
        Collider& box = zone.addComponent<BoxCollider>();
        box.isTrigger = true;
        PhysTestLog& log = zone.addComponent<PhysTestLog>();
        w.step(30);
        if (!c.placedOverCrate) {
            EXPECT_EQ(log.count("enter Crate"), 0);
            zone.transform().setLocalPosition({0, 0.5f, 0});
            w.step(30);
        }
        EXPECT_EQ(log.count("enter Crate"), 1);
        // Of 30 steps one brings the enter and up to 29 a stay; 25 leaves a little room while
        // still ruling out a volume that goes quiet once it sleeps.
        EXPECT_GE(log.count("stay Crate"), 25) << "still inside, every step";
        // Being noticed by a volume must not wake the body.
        EXPECT_TRUE(rb.isSleeping());
        if (c.crateAlsoPushedOut) {
            // The push has to wake the crate and carry it out of the volume within the 60 steps,
            // and the log must then show one exit.
            rb.addForce({6, 0, 0}, ForceMode::VelocityChange);
            w.step(60);
            EXPECT_EQ(log.count("exit Crate"), 1);
        } else {
            EXPECT_EQ(log.count("exit Crate"), 0);
        }
    }
}

// Every way a contact can end gives one exit on each side, and never a second.
TEST(Trigger, ExitOnceWhenEitherSideGoesAway) {
    struct Case {
        const char* what;
        std::function<void(PhysWorld&)> end;
        std::function<void(PhysWorld&)> after; // a further change that must not exit again
        bool zoneHearsIt;                      // the zone's log itself still live
        bool walkerHearsIt;
    };
    // Returned as a Collider because the controller is one, so that walker and zone can be
    // disabled in the same way.
    auto walkerCollider = [](PhysWorld& w) -> Collider& {
        return w.object("Walker").requireComponent<CharacterController>();
    };
    auto zoneCollider = [](PhysWorld& w) -> Collider& { return *w.object("Zone").getComponent<Collider>(); };
    const Case cases[] = {
        {"walker collider disabled", [&](PhysWorld& w) { walkerCollider(w).setEnabled(false); },
         [&](PhysWorld& w) { w.engine.destroy(w.object("Walker")); }, true, true},
        {"walker deactivated", [](PhysWorld& w) { w.object("Walker").setActive(false); },
         [](PhysWorld& w) {
             // Moving the walker away would end the contact if it were still there; having ended
             // already, it must not exit again.
             w.object("Walker").transform().setLocalPosition({-5, 1, 0});
         },
         true, false},
        {"walker destroyed", [](PhysWorld& w) { w.engine.destroy(w.object("Walker")); }, [](PhysWorld&) {}, true,
         false},
        {"zone collider disabled", [&](PhysWorld& w) { zoneCollider(w).setEnabled(false); },
         [](PhysWorld& w) { w.object("Zone").setActive(false); }, true, true},
        {"zone deactivated", [](PhysWorld& w) { w.object("Zone").setActive(false); },
         [](PhysWorld& w) { w.engine.destroy(w.object("Zone")); }, false, true},
        {"zone destroyed", [](PhysWorld& w) { w.engine.destroy(w.object("Zone")); }, [](PhysWorld&) {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysWorld w(kTriggerScene);
        PhysTestLog* zone = &w.log("Zone");
        PhysTestLog* walker = &w.log("Walker");
        w.object("Walker").transform().setLocalPosition({0, 0.92f, -0.5f});
        // The contact must be standing before it is ended, which the assert below makes sure of.
        w.step(2);
        ASSERT_EQ(zone->count("enter Walker"), 1);
        // Copies, since the logs may go with their objects.
        std::vector<std::string> zoneHeard, walkerHeard;
        // The objects are looked up by name each time before the log pointers are used, since
        // destroying an object may take its log along. If it is gone, the last copy is kept.
        // Collecting after each stage catches an exit whether it is told during the change itself
        // or in the following step.
        auto collect = [&] {
            if (GameObject* z = w.engine.findAny("Zone"); z && z->getComponent<PhysTestLog>()) zoneHeard = zone->events;
            if (GameObject* o = w.engine.findAny("Walker"); o && o->getComponent<PhysTestLog>())
                walkerHeard = walker->events;
        };
        // Drops the enter and stay from the set-up, so that any found below were told after the
        // contact was ended.
        zone->clear();
        walker->clear();
        c.end(w);
        collect();
        w.step(2);
        collect();
        c.after(w);
        collect();
        w.step(2);
        collect();
        auto exits = [](const std::vector<std::string>& ev, const std::string& name) {
            return std::count(ev.begin(), ev.end(), "exit " + name);
        };
        // A side that was itself deactivated or destroyed is not checked, as its log is no longer
        // live.
        if (c.zoneHearsIt) {
            EXPECT_EQ(exits(zoneHeard, "Walker"), 1);
        }
        if (c.walkerHearsIt) {
            EXPECT_EQ(exits(walkerHeard, "Zone"), 1);
        }
        EXPECT_EQ(std::count(zoneHeard.begin(), zoneHeard.end(), "enter Walker"), 0);
        EXPECT_EQ(std::count(zoneHeard.begin(), zoneHeard.end(), "stay Walker"), 0);
        // No pair may outlive its contact, even where neither log would show it.
        EXPECT_EQ(w.physics->triggerPairCount(), 0u);
    }
}

TEST(Trigger, ReenablingEntersAgainAndIgnoredPairsAreSilent) {
    PhysWorld w(kTriggerScene);
    PhysTestLog& zone = w.log("Zone");
    auto& cc = w.object("Walker").requireComponent<CharacterController>();
    w.object("Walker").transform().setLocalPosition({0, 0.92f, -0.5f});
    w.step();
    // A step follows each switch, so that the world sees the collider gone before it comes back:
    // enter, exit, enter.
    cc.setEnabled(false);
    w.step();
    cc.setEnabled(true);
    w.step();
    EXPECT_EQ(zone.count("enter Walker"), 2);
    EXPECT_EQ(zone.count("exit Walker"), 1);

    // Ignoring the pair ends the contact like leaving; a layer pair that does not meet never starts one.
    w.physics->ignoreCollision(cc, *w.object("Zone").getComponent<Collider>());
    w.step(2);
    EXPECT_EQ(zone.count("exit Walker"), 2);
    // From here the counts start afresh, so the last check expects one enter and not three.
    zone.clear();
    // The pair is allowed again and its layers are barred before the next step. A step in between
    // would let the walker enter and break the check for an empty log.
    w.physics->ignoreCollision(cc, *w.object("Zone").getComponent<Collider>(), false);
    w.object("Walker").setLayer(8);
    w.physics->ignoreLayerCollision(0, 8);
    w.step(2);
    EXPECT_EQ(zone.events, std::vector<std::string>{});
    // The walker has stood inside all along, so lifting the bar is enough to make it enter.
    w.physics->ignoreLayerCollision(0, 8, false);
    w.step();
    EXPECT_EQ(zone.count("enter Walker"), 1);
}

} // namespace
} // namespace morva::phystest
