/*
 * Tests when the engine calls behaviours, and what survives failures and scene changes. Recorder
 * behaviours leave their calls in a shared log or in counters, Engine::frame moves time on, and
 * the tests compare the two after each step. loadSceneNow takes effect at once, while loadScene
 * waits for the end of the frame, and several checks rest on that difference.
 */
#include <gtest/gtest.h>

#include "TestBehaviours.h"

using namespace morva;
using namespace morva::test;

namespace {
// Reads and empties the log in one step, so each check sees only the calls made since the one
// before.
std::vector<std::string> takeLog() { return std::exchange(callLog(), {}); }
} // namespace

TEST(Lifecycle, AllAwakesBeforeAnyStartAndInactiveWaits) {
    Engine e;
    // The log does not belong to the engine, so entries from an earlier test could still be in it.
    callLog().clear();
    e.loadSceneNow("tests/fixtures/core/lifecycle.json");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}))
        << "the inactive object's behaviour gets nothing at load";
    e.frame(1 / 60.f);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a:start", "b:start"}));

    GameObject* late = e.findAny("Sleeper");
    ASSERT_NE(late, nullptr);
    // Awake and enable run inside setActive itself; start waits for the next frame, just as it
    // does after a scene load.
    late->setActive(true);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"c:awake", "c:enable"}));
    e.frame(1 / 60.f);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"c:start"}));
    late->setActive(false);
    late->setActive(true);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"c:disable", "c:enable"})) << "awake and start happen once";
}

TEST(Lifecycle, DisabledBehaviourKeepsStateButGetsNoUpdates) {
    Engine e;
    auto& r = e.createObject("R").addComponent<Recorder>();
    e.frame(1 / 60.f);
    EXPECT_EQ(r.updates, 1);
    r.setEnabled(false);
    e.frame(1 / 60.f);
    EXPECT_EQ(r.updates, 1);
    r.setEnabled(true);
    e.frame(1 / 60.f);
    EXPECT_EQ(r.updates, 2);
}

TEST(Lifecycle, FixedStepsFollowTimeScale) {
    struct Case {
        float scale;
        int frames;
        float dt;
        int expectedSteps;
    };
    // The first row sets the step length: 50 frames of 0.02 s give 50 steps. At half speed 100
    // such frames also cover 1 s of game time, again 50 steps. One frame of 0.1 s holds 5 steps,
    // and one of 1 s would hold 50 but is held to 8.
    const Case cases[] = {
        {1.0f, 50, 0.02f, 50}, {0.5f, 100, 0.02f, 50},
        {0.0f, 100, 0.02f, 0}, {1.0f, 1, 0.1f, 5}, // a long frame runs several steps
        {1.0f, 1, 1.0f, 8},                        // ...up to the cap
    };
    for (const Case& c : cases) {
        Engine e;
        auto& r = e.createObject("R").addComponent<Recorder>();
        e.setTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) e.frame(c.dt);
        EXPECT_EQ(r.fixedUpdates, c.expectedSteps) << "scale " << c.scale << " dt " << c.dt;
    }
}

TEST(Lifecycle, MissingReferenceStopsOnlyThatCall) {
    Engine e;
    auto& bad = e.createObject("Bad").addComponent<Recorder>();
    auto& good = e.createObject("Good").addComponent<Recorder>();
    bad.failInUpdate = true;
    std::vector<std::string> seen;
    e.failureSink = [&](const std::string& s) { seen.push_back(s); };
    e.frame(1 / 60.f);
    e.frame(1 / 60.f);
    // The counter goes up before the failure, so it counts attempts: one in each of the two
    // frames.
    EXPECT_EQ(bad.updates, 2) << "the call stops at the missing reference and runs again next frame";
    EXPECT_EQ(good.updates, 2);
    // One failure per frame from the bad behaviour and none from the good one.
    EXPECT_EQ(e.failureCount(), 2u);
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen[0].find("update of Recorder on \"Bad\""), std::string::npos) << seen[0];
}

TEST(Lifecycle, UnexpectedErrorsAreSaidOnceAndMissingReferencesNot) {
    // The flag picks the kind of failure: an ordinary runtime error, or the MissingReference that
    // the engine treats as routine.
    struct Failing : Behaviour {
        bool unexpected = false;
        void update() override {
            if (unexpected) throw std::runtime_error("Could not store preference value");
            throw MissingReference("no door");
        }
    };
    Engine e;
    e.createObject("Quiet").addComponent<Failing>();
    e.createObject("Loud").addComponent<Failing>().unexpected = true;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) e.frame(1 / 60.f);
    const std::string err = testing::internal::GetCapturedStderr();
    // Two behaviours failing in three frames make 6, even though only one message is printed.
    EXPECT_EQ(e.failureCount(), 6u) << "every stopped call counts";
    EXPECT_EQ(err.find("no door"), std::string::npos) << "missing references stay quiet without --verbose";
    const size_t first = err.find("Could not store preference value");
    ASSERT_NE(first, std::string::npos) << err;
    // The search starts one character past the first hit, so it can find only a second copy.
    EXPECT_EQ(err.find("Could not store preference value", first + 1), std::string::npos) << "said once: " << err;
}

TEST(Lifecycle, SceneLoadAtEndOfFrameKeepsPersistentObjects) {
    Engine e;
    e.loadSceneNow("tests/fixtures/core/lifecycle.json");
    GameObject& keeper = e.createObject("BetweenScenesValues");
    e.dontDestroyOnLoad(keeper);
    e.loadScene("tests/fixtures/core/lifecycle.json");
    EXPECT_NE(e.findAny("Sleeper"), nullptr) << "nothing changes before the frame ends";
    GameObject* oldA = e.find("A");
    // The scene is loaded over itself, so there is an "A" before and after. Only a handle to the
    // old object can show that it was really replaced.
    ObjectRef oldRef(oldA);
    e.frame(1 / 60.f);
    EXPECT_FALSE(oldRef.valid());
    EXPECT_NE(e.find("A"), nullptr);
    EXPECT_TRUE(keeper.ref().valid());
    EXPECT_EQ(e.find("BetweenScenesValues"), &keeper);
}

TEST(Lifecycle, ABrokenSceneLeavesTheRunningOneAlone) {
    Engine e;
    e.loadSceneNow("tests/fixtures/core/lifecycle.json");
    GameObject* a = e.find("A");
    e.loadScene("tests/fixtures/core/bad_unknown_type.json");
    e.frame(1 / 60.f);
    // Compares the object itself and not just its name: a scene that was torn down and loaded
    // again would also have an "A".
    EXPECT_EQ(e.find("A"), a);
    EXPECT_EQ(e.sceneName(), "Lifecycle");
}
