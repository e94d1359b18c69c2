/*
 * Tests the object model: handles, lookup by name and tag, transforms, cloning, delayed
 * destruction and component lookup. Each test builds a small tree in its own Engine, changes it
 * and reads it back through the public calls. Destruction comes in two steps, which several tests
 * rely on: handles read as gone at once, while a slot is reused or a component lookup checked only
 * after a frame has run. Transform results are compared with worked-out positions or with a
 * placement recomputed from the parents, within a small tolerance.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "TestBehaviours.h"

using namespace morva;
using namespace morva::test;

static void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Objects, HandlesDetectDestroyedAndReusedSlots) {
    Engine e;
    GameObject& a = e.createObject("A");
    ObjectRef ref = a.ref();
    ObjectRef empty;
    EXPECT_TRUE(ref.valid());
    EXPECT_FALSE(empty.valid());
    // Dereferencing an empty handle throws instead of giving a null reference, the same as for a
    // destroyed object below.
    EXPECT_THROW((void)*empty, MissingReference);

    e.destroy(a);
    EXPECT_FALSE(ref.valid()) << "a destroyed object reads as gone at once";
    // The frame finishes the destruction and frees the slot for the next object.
    e.frame(0.016f);
    GameObject& b = e.createObject("B"); // reuses the slot
    // Makes sure the slot really was reused. Old handle and new object now share an index, so the
    // index alone cannot tell them apart.
    EXPECT_EQ(b.id(), ref.index());
    EXPECT_FALSE(ref.valid()) << "a new object in the same slot must not revive an old handle";
    EXPECT_THROW((void)ref->name(), MissingReference);
}

TEST(Objects, FindByNameOnlyActiveAndTagsInOrder) {
    Engine e;
    GameObject& p = e.createObject("Parent");
    GameObject& c = e.createObject("Nav1", &p);
    GameObject& d = e.createObject("Nav1");
    c.setTag("golv");
    d.setTag("golv");
    // Both objects match by name; the one created first is returned.
    EXPECT_EQ(e.find("Nav1"), &c);
    p.setActive(false);
    EXPECT_EQ(e.find("Nav1"), &d) << "an object under an inactive parent is not found";
    EXPECT_EQ(e.findAny("Parent/Nav1"), &c);
    // The tag search also leaves out the child, which is inactive only through its parent.
    EXPECT_EQ(e.findWithTag("golv"), std::vector<GameObject*>{&d});
    p.setActive(true);
    EXPECT_EQ(e.findWithTag("golv"), (std::vector<GameObject*>{&c, &d}));
    EXPECT_EQ(e.find("nav1"), nullptr) << "names are exact";
}

TEST(Objects, WorldAndLocalConversions) {
    Engine e;
    GameObject& p = e.createObject("P");
    GameObject& c = e.createObject("C", &p);
    p.transform().setLocalPosition({10, 0, 0});
    // A yaw of 90 turns +z into +x, so the child's local (0, 0, 1) becomes (1, 0, 0) and, added to
    // the parent's (10, 0, 0), gives (11, 0, 0).
    p.transform().setEulerAngles({0, 90, 0});
    c.transform().setLocalPosition({0, 0, 1});
    expectNear(c.transform().position(), {11, 0, 0});
    expectNear(c.transform().forward(), {1, 0, 0});
    // Sets a world position, so the parent's placement has to be undone: (10, 5, 0) less (10, 0,
    // 0) is (0, 5, 0), which lies on the yaw axis and is not turned.
    c.transform().setPosition({10, 5, 0});
    expectNear(c.transform().localPosition(), {0, 5, 0});
    // Re-parenting keeps the world placement.
    c.setParent(nullptr);
    expectNear(c.transform().position(), {10, 5, 0});
    expectNear(c.transform().forward(), {1, 0, 0});
    // The target differs from the object's position only by -3 in z, so forward must become -z.
    c.transform().lookAt({10, 5, -3});
    expectNear(c.transform().forward(), {0, 0, -1});
}

TEST(Objects, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 5}, {0, 180, 0}};
    for (Vec3 d : cases) {
        Vec3 back = eulerFromQuat(quatFromEuler(d));
        Quat q1 = quatFromEuler(d), q2 = quatFromEuler(back);
        // Compares rotations and not angles, since different angle triples can mean the same turn.
        // A quaternion and its negative are also the same rotation, hence the absolute value: 1 or
        // -1 both mean equal.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << d.x << "," << d.y << "," << d.z;
        for (int i = 0; i < 3; ++i) {
            // Angles come back in the range from 0 up to but not including 360, so -10 would have
            // to read as 350.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Yaw 90 turns forward to +x, pitch 90 to straight down.
    expectNear(quatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
    expectNear(quatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
}

TEST(Objects, InstantiateCopiesTreeAndRemapsInnerReferences) {
    Engine e;
    GameObject& t = e.createObject("Teddy");
    GameObject& eye = e.createObject("Eye", &t);
    GameObject& outside = e.createObject("Outside");
    auto& f = t.addComponent<Fields>();
    f.count = 7;
    f.other = eye.ref();
    // One reference into the tree and one out of it, so the copy has to treat the two differently
    // within the same list.
    f.waypoints = {eye.ref(), outside.ref()};
    t.setTag("teddy");

    GameObject& copy = e.instantiate(t, {1, 2, 3}, quatFromEuler({0, 90, 0}));
    EXPECT_EQ(copy.name(), "Teddy(Clone)");
    EXPECT_EQ(copy.tag(), "teddy");
    expectNear(copy.transform().position(), {1, 2, 3});
    auto* cf = copy.getComponent<Fields>();
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(cf->count, 7);
    GameObject* copiedEye = copy.findChild("Eye");
    ASSERT_NE(copiedEye, nullptr);
    // A plain copy of the field would still point at the original's eye, and the clone would then
    // act on the wrong object.
    EXPECT_TRUE(cf->other == copiedEye) << "references inside the copied tree point into the copy";
    EXPECT_TRUE(cf->waypoints[1] == &outside) << "references outside stay";
}

TEST(Objects, DelayedDestroyAndRenaming) {
    Engine e;
    GameObject& m = e.createObject("TempNavObjects(Clone)");
    // At 60 frames a second the half second is 30 frames. After 29 the object must still be there;
    // after 31 it must be gone, with one frame of slack for rounding.
    e.destroy(m, 0.5f);
    // Renaming in between shows that the pending destruction follows the object and not its name.
    m.setName("TempNavObjects(Clone)Old");
    for (int i = 0; i < 29; ++i) e.frame(1 / 60.f);
    EXPECT_NE(e.findAny("TempNavObjects(Clone)Old"), nullptr);
    for (int i = 0; i < 2; ++i) e.frame(1 / 60.f);
    EXPECT_EQ(e.findAny("TempNavObjects(Clone)Old"), nullptr);
}

// Whatever changes where an object is in the world moves its stamp (and its
// descendants'); nothing else does, so a still object can be told at a glance.
// The world placement read after a change (the transform keeps it by its
// stamp) is the one the chain now gives.
TEST(Objects, TransformStampsFollowEveryChangeOfPlacement) {
    struct Case {
        const char* what;
        std::function<void(GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other)> change;
        bool leafWorld;    // the leaf's world stamp moves
        // A new parent for the leaf counts as a local change; a new parent for mid does not,
        // though it moves the leaf's world stamp.
        bool leafLocal;    // its own local stamp moves
        // Tells a change at or above mid from one beneath it: when root moves or mid turns, the
        // leaf's world stamp moves but this stays false.
        bool leafBelowMid; // it changed below mid (mid itself not counted)
    } cases[] = {
        {"nothing", [](GameObject&, GameObject&, GameObject&, GameObject&) {}, false, false, false},
        {"same value written again",
         [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
             // Each setter is given the value it already holds. If writes were counted instead of
             // changes, a still object would look as if it had moved.
             leaf.transform().setLocalPosition(leaf.transform().localPosition());
             leaf.transform().setLocalRotation(leaf.transform().localRotation());
             leaf.transform().setLocalScale(leaf.transform().localScale());
         },
         false, false, false},
        {"own position",
         [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
             leaf.transform().translate({0, 1, 0});
         },
         true, true, true},
        {"own rotation",
         [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
             leaf.transform().rotate({0, 5, 0});
         },
         true, true, true},
        {"own scale",
         [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
             leaf.transform().setLocalScale({2, 2, 2});
         },
         true, true, true},
        {"grandparent moved",
         [](GameObject& root, GameObject&, GameObject&, GameObject&) {
             // The change is two levels up, so the leaf must notice it although neither its own
             // values nor its parent's were touched.
             root.transform().setPosition({0, 0, 3});
         },
         true, false, false},
        {"parent turned",
         [](GameObject&, GameObject& mid, GameObject&, GameObject&) {
             mid.transform().setEulerAngles({0, 90, 0});
         },
         true, false, false},
        {"unrelated object moved",
         [](GameObject&, GameObject&, GameObject&, GameObject& other) {
             // Guards against a stamp that moves for every object whenever any transform changes.
             other.transform().translate({1, 0, 0});
         },
         false, false, false},
        {"new parent",
         [](GameObject&, GameObject&, GameObject& leaf, GameObject& other) { leaf.setParent(&other, false); }, true,
         true, true},
        {"parent gets a new parent",
         [](GameObject&, GameObject& mid, GameObject&, GameObject& other) { mid.setParent(&other, true); }, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        GameObject& root = e.createObject("Root");
        GameObject& mid = e.createObject("Mid", &root);
        GameObject& leaf = e.createObject("Leaf", &mid);
        GameObject& other = e.createObject("Other");
        root.transform().setLocalPosition({1, 0, 0});
        mid.transform().setLocalPosition({0, 1, 0});
        leaf.transform().setLocalPosition({0, 0, 1});
        other.transform().setLocalPosition({4, 0, 0});
        const Transform& t = leaf.transform();
        // Taken after the setup moves, so only the change under test can make the stamps differ.
        const uint64_t world = t.worldStamp(), local = t.localStamp();
        (void)t.position(); // worked out and kept before the change
        (void)t.rotation();
        c.change(root, mid, leaf, other);
        // Works out the leaf's placement afresh from local values, as a check on the one the
        // transform keeps. Each parent is multiplied in from the left, giving root * mid * leaf.
        // In the "nothing" case the positions add up to (1, 0, 0) + (0, 1, 0) + (0, 0, 1) = (1, 1,
        // 1).
        Mat4 chain(1);
        Quat turn(1, 0, 0, 0);
        for (const GameObject* g = &leaf; g; g = g->parent()) {
            chain = g->transform().localMatrix() * chain;
            turn = g->transform().localRotation() * turn;
        }
        // The fourth column of the matrix holds the translation. A kept position that missed the
        // change would differ from it.
        expectNear(t.position(), Vec3(chain[3]));
        expectNear(t.forward(), glm::normalize(turn) * kForward);
        EXPECT_EQ(t.worldStamp() != world, c.leafWorld);
        EXPECT_EQ(t.localStamp() != local, c.leafLocal);
        // Without a limit, changedSince must agree with comparing the world stamps directly. Given
        // mid, it leaves out mid and what lies above.
        EXPECT_EQ(t.changedSince(world), c.leafWorld);
        EXPECT_EQ(t.changedSince(world, &mid), c.leafBelowMid);
    }
}

namespace {
// Never added to an engine, so that asking for it has to fail.
struct UnregisteredService : Service {
    const char* serviceName() const override { return "unregistered"; }
};
// Exists only to give a type name with a template argument in it.
template <class T> struct Wrapper {};
} // namespace

TEST(Objects, MissingThingsAreNamedAsTheCodeNamesThem) {
    Engine e;
    GameObject& box = e.createObject("Box");
    // Runs the call and returns the text of the MissingReference, or a fixed phrase that matches
    // no expected text when nothing is thrown.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const MissingReference& err) {
            return std::string(err.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(message([&] { (void)box.requireComponent<Fields>(); }), "object \"Box\" has no Fields");
    EXPECT_EQ(message([&] { (void)e.service<UnregisteredService>(); }), "engine has no service UnregisteredService");
    // The unnamed namespace around Wrapper is dropped from the name, while the argument keeps its
    // full namespace.
    EXPECT_EQ(readableTypeName(typeid(Wrapper<morva::test::Fields>)), "Wrapper<morva::test::Fields>");
}

// Lookups by class are remembered per object until its components change:
// every add and removal must show in the next lookup, by the class itself,
// a base class and a class the object lacks.
TEST(Objects, ComponentLookupsSeeEveryAddAndRemoval) {
    Engine e;
    GameObject& o = e.createObject("Box");
    // Two classes at a time, asked twice: the second answer comes from what
    // the object remembers.
    auto look = [&](auto* first, auto* second) {
        using A = std::remove_pointer_t<decltype(first)>;
        using B = std::remove_pointer_t<decltype(second)>;
        // Each pointer passed in carries two things: its type is the class to ask for and its
        // value is the answer expected. Asking for two classes in turn also catches a memory of
        // one class being handed out for the other.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(o.getComponent<A>(), first);
            EXPECT_EQ(o.getComponent<B>(), second);
        }
    };
    // The casts are needed because a bare nullptr gives auto* no class to work with. These lookups
    // also make the object remember a miss, which the add that follows must overturn.
    look(static_cast<Recorder*>(nullptr), static_cast<Behaviour*>(nullptr));
    Recorder& r = o.addComponent<Recorder>();
    look(&r, static_cast<Behaviour*>(&r));
    // Asks for Fields before there is one, so that the next add has a remembered miss to correct.
    look(static_cast<Fields*>(nullptr), static_cast<Recorder*>(&r));
    Fields& f = o.addComponent<Fields>();
    look(&f, &r);
    Recorder& second = o.addComponent<Recorder>();
    // With two Recorders present, a single lookup keeps returning the one added first.
    look(&r, &f);
    EXPECT_EQ(o.getComponents<Recorder>(), (std::vector<Recorder*>{&r, &second}));
    e.destroy(r);
    e.frame(0.016f);
    // With the first Recorder gone, its class now yields the second. The base class yields Fields
    // instead, because that was added before the second Recorder.
    look(&second, static_cast<Behaviour*>(&f));
    e.destroy(f);
    // Both removals are pending at the same time, and after the frame even the base class must
    // find nothing.
    e.destroy(second);
    e.frame(0.016f);
    look(static_cast<Fields*>(nullptr), static_cast<Behaviour*>(nullptr));
    // Another object's answers are its own.
    GameObject& other = e.createObject("Other");
    Fields& g = other.addComponent<Fields>();
    // The same class is asked of two objects, one that has it and one that has lost it, so a
    // memory shared between objects would fail one of the checks.
    EXPECT_EQ(other.getComponent<Fields>(), &g);
    EXPECT_EQ(o.getComponent<Fields>(), nullptr);
}
