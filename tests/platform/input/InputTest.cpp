/*
 * Feeds raw finger, key and mouse events into the input service and checks what a game would read
 * after each frame. Touch, key and look events take effect when the engine runs a frame, which
 * turns them into touch phases, key edges and a look delta for that frame. Tests therefore send
 * events first, run the frame, then read. A touch's beginning and its end each get a frame of
 * their own, so an event that would hide one waits for a later frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace morva {
namespace {

constexpr float kDt = 1.0f / 60;

// The order of the members matters: in is made from e, so e has to be constructed first.
struct InputTest : ::testing::Test {
    Engine e;
    Input& in = e.addService(std::make_unique<Input>(e));
    void frame(float dt = kDt) { e.frame(dt); }
};

TEST_F(InputTest, ScriptedDragReportsEachPhaseOnce) {
    // delta is measured from the previous frame's position, so moves in one frame merge: {100,
    // 200} to {120, 210} gives {20, 10}. A lifted finger brings no position of its own and keeps
    // its last one.
    struct Step {
        std::vector<std::pair<char, Vec2>> events; // d = down, m = move, u = up
        int count;
        TouchPhase phase;
        Vec2 position, delta;
    };
    const std::vector<Step> steps{
        {{{'d', {100, 200}}}, 1, TouchPhase::Began, {100, 200}, {0, 0}},
        {{{'m', {110, 205}}, {'m', {120, 210}}}, 1, TouchPhase::Moved, {120, 210}, {20, 10}},
        {{}, 1, TouchPhase::Stationary, {120, 210}, {0, 0}},
        {{{'m', {125, 210}}, {'u', {}}}, 1, TouchPhase::Ended, {125, 210}, {5, 0}},
        {{}, 0, TouchPhase::Ended, {}, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        for (auto& [kind, p] : steps[i].events) {
            if (kind == 'd') in.fingerDown(3, p);
            if (kind == 'm') in.fingerMove(3, p);
            if (kind == 'u') in.fingerUp(3);
        }
        frame();
        ASSERT_EQ(in.touchCount(), steps[i].count);
        // With no touch left the step's other values are fillers, and getTouch(0) would throw.
        if (!steps[i].count) continue;
        const Touch& t = in.getTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, steps[i].phase);
        EXPECT_EQ(t.position, steps[i].position);
        EXPECT_EQ(t.deltaPosition, steps[i].delta);
        EXPECT_EQ(t.tapCount, 1);
    }
}

TEST_F(InputTest, TouchThatBeginsAndEndsBetweenFramesIsSeenInBoth) {
    in.fingerDown(0, {10, 10});
    in.fingerUp(0);
    in.fingerDown(0, {12, 10}); // the same finger again, still before the frame
    in.fingerUp(0);
    std::vector<std::pair<TouchPhase, int>> seen;
    // Four events sent before one frame are spread over four frames; the fifth shows that nothing
    // is left over. The second touch lies 2 units away and follows at once, so its tap count is 2.
    for (int i = 0; i < 5; ++i) {
        frame();
        if (in.touchCount()) seen.emplace_back(in.getTouch(0).phase, in.getTouch(0).tapCount);
    }
    const std::vector<std::pair<TouchPhase, int>> expected{
        {TouchPhase::Began, 1}, {TouchPhase::Ended, 1}, {TouchPhase::Began, 2}, {TouchPhase::Ended, 2}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, OneFingersEventsWaitingDoNotHoldBackAnother) {
    in.fingerDown(0, {10, 10});
    in.fingerUp(0); // waits a frame
    in.fingerDown(1, {500, 10});
    in.fingerMove(1, {520, 10}); // same frame as its began: position only
    frame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.findTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(in.findTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(in.findTouch(1)->position, Vec2(520, 10));
    in.fingerMove(1, {530, 10});
    frame();
    EXPECT_EQ(in.findTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.findTouch(1)->phase, TouchPhase::Moved);
    // Measured from 520, where the last frame left the finger, not from 500 where it went down.
    EXPECT_EQ(in.findTouch(1)->deltaPosition, Vec2(10, 0));
    frame();
    EXPECT_EQ(in.findTouch(0), nullptr);
    EXPECT_EQ(in.findTouch(1)->phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TapCountRisesOnlyForQuickNearbyTaps) {
    struct Case {
        const char* what;
        int framesBetween; // frames between the first touch's end and the second's start
        Vec2 second;
        int expected;
    };
    // The cases bracket the limits: 5 units apart still counts as a second tap and 100 does not, a
    // gap of 16 extra frames does and 20 does not.
    const std::vector<Case> cases{
        {"quick and close", 0, {105, 100}, 2},
        {"quick but far", 0, {200, 100}, 1},
        {"close but slow", 20, {100, 100}, 1}, // 20 frames ≈ 0.33 s
        {"just in time", 16, {100, 100}, 2},   // ≈ 0.27 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine eng;
        Input& input = eng.addService(std::make_unique<Input>(eng));
        input.fingerDown(0, {100, 100});
        eng.frame(kDt);
        input.fingerUp(0);
        eng.frame(kDt);
        for (int i = 0; i < c.framesBetween; ++i) eng.frame(kDt);
        input.fingerDown(0, c.second);
        eng.frame(kDt);
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(input.getTouch(0).tapCount, c.expected);
    }
}

TEST_F(InputTest, KeysAreHeldDownAndUpOncePerChange) {
    in.key("W", true); // names compare in lowercase
    frame();
    EXPECT_TRUE(in.getKey("w"));
    EXPECT_TRUE(in.getKeyDown("w"));
    EXPECT_FALSE(in.getKeyUp("w"));
    in.key("w", true); // auto-repeat changes nothing
    frame();
    EXPECT_TRUE(in.getKey("w"));
    EXPECT_FALSE(in.getKeyDown("w"));
    in.key("w", false);
    frame();
    EXPECT_FALSE(in.getKey("w"));
    EXPECT_TRUE(in.getKeyUp("w"));
    frame();
    EXPECT_FALSE(in.getKeyUp("w"));

    // Pressed and released between two frames: down in one, up in the next.
    in.key("space", true);
    in.key("space", false);
    frame();
    EXPECT_TRUE(in.getKeyDown("space"));
    EXPECT_TRUE(in.getKey("space"));
    frame();
    EXPECT_TRUE(in.getKeyUp("space"));
    EXPECT_FALSE(in.getKey("space"));
}

TEST_F(InputTest, ReleaseAllCancelsTouchesAndLetsKeysGo) {
    in.fingerDown(0, {1, 1});
    in.key("d", true);
    frame();
    // A touch cut short finishes as Canceled instead of Ended, so a game can tell it from a real
    // lift; keys just report an ordinary release.
    in.releaseAll();
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.getKeyUp("d"));
    frame();
    EXPECT_EQ(in.touchCount(), 0);

    // Window going to the background does the same.
    in.fingerDown(1, {1, 1});
    frame();
    // Input still advances in a frame run while paused, or the canceled touch would go unseen.
    e.setPaused(true);
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, MouseLookAddsUpPerFrameAndTouchLookupsFailClearly) {
    in.mouseLook({3, -1});
    in.mouseLook({2, 4});
    frame();
    EXPECT_EQ(in.lookDelta(), Vec2(5, 3));
    frame();
    EXPECT_EQ(in.lookDelta(), Vec2(0, 0));

    EXPECT_EQ(in.acceleration(), Vec3(0, 0, 0));
    in.setAcceleration({-0.5f, 0.2f, -0.8f});
    // Acceleration can be read back at once, without a frame between, unlike the look delta.
    EXPECT_EQ(in.acceleration(), Vec3(-0.5f, 0.2f, -0.8f));

    // getTouch throws on a bad index, while findTouch answers null for an unknown finger.
    EXPECT_THROW((void)in.getTouch(0), std::out_of_range);
    in.fingerMove(7, {1, 1}); // a finger that is not down moves nothing
    in.fingerUp(7);
    frame();
    EXPECT_EQ(in.touchCount(), 0);
}

} // namespace
} // namespace morva
