/*
 * Sends simulated fingers, mouse motion and keys to Input, runs a frame, and reads what a TouchPad
 * or TouchStick makes of them. The order is fixed: events first, then frame(), then the reading. A
 * pad reports the movement since the last frame and so falls back to zero when the finger rests,
 * while a stick reports where the finger is relative to its centre.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/input/TouchStick.h"

namespace morva {
namespace {

struct TouchControlsTest : ::testing::Test {
    Engine e;
    // Declared after the engine because members initialise in order and this one needs e; the
    // engine takes the service and hands back a reference.
    Input& in = e.addService(std::make_unique<Input>(e));
    void frame() { e.frame(1.0f / 60); }
};

TEST_F(TouchControlsTest, PadReportsFingerMovementAndZeroWithoutAFinger) {
    TouchPad& pad = e.createObject("LookPad").addComponent<TouchPad>();
    pad.anchorMin = {0.5f, 0}; // right half of the 1280×720 screen
    pad.anchorMax = {1, 1};
    // Turns pixels into axis values: from (900, 300) to (910, 295) is (10, -5), which gives (1,
    // -1).
    pad.scale = {0.1f, 0.2f};

    struct Step {
        const char* what;
        char event; // d, m, u or '-'
        Vec2 at;
        Vec2 axes;
        bool down;
    };
    // The steps share one pad, so their order matters. A finger that landed on the pad stays with
    // it outside its edge at x = 640: going from 910 to 600 gives -310 * 0.1 = -31.
    const std::vector<Step> steps{
        {"nothing", '-', {}, {0, 0}, false},
        {"finger elsewhere", 'o', {100, 100}, {0, 0}, false},
        {"other finger moves", 'O', {150, 120}, {0, 0}, false},
        {"lands on the pad", 'd', {900, 300}, {0, 0}, true},
        {"moves", 'm', {910, 295}, {1, -1}, true},
        {"rests", '-', {}, {0, 0}, true},
        {"moves off the pad", 'm', {600, 295}, {-31, 0}, true},
        {"lifted", 'u', {}, {0, 0}, false},
        {"gone", '-', {}, {0, 0}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Events 'o' and 'O' act on finger 1, which starts outside the pad; the others act on
        // finger 0.
        if (s.event == 'o') in.fingerDown(1, s.at);
        if (s.event == 'O') in.fingerMove(1, s.at);
        if (s.event == 'd') in.fingerDown(0, s.at);
        if (s.event == 'm') in.fingerMove(0, s.at);
        if (s.event == 'u') in.fingerUp(0);
        frame();
        EXPECT_NEAR(pad.getAxis("Horizontal"), s.axes.x, 1e-4);
        EXPECT_NEAR(pad.getAxis("Vertical"), s.axes.y, 1e-4);
        EXPECT_EQ(pad.isFingerDown(), s.down);
        // Reading again between frames gives the same values.
        EXPECT_NEAR(pad.horizontal(), s.axes.x, 1e-4);
    }
    EXPECT_THROW((void)pad.getAxis("Mouse X"), std::invalid_argument);
}

TEST_F(TouchControlsTest, LookPadAlsoTakesMouseMotion) {
    TouchPad& pad = e.createObject("LookPad").addComponent<TouchPad>();
    pad.mouseLook = true;
    in.mouseLook({10, -4});
    frame();
    // With the pad's default scale 10 becomes 0.5 and -4 becomes -0.2, a factor of 0.05.
    EXPECT_NEAR(pad.horizontal(), 0.5f, 1e-5);
    EXPECT_NEAR(pad.vertical(), -0.2f, 1e-5);
    // No new motion came in, so the earlier motion must not count twice.
    frame();
    EXPECT_EQ(pad.axes(), Vec2(0, 0));

    TouchPad& other = e.createObject("OtherPad").addComponent<TouchPad>();
    in.mouseLook({10, -4});
    frame();
    EXPECT_EQ(other.axes(), Vec2(0, 0)); // only the look pad takes the mouse
}

TEST_F(TouchControlsTest, InactivePadReportsNothingAndForgetsItsFinger) {
    TouchPad& pad = e.createObject("LookPad").addComponent<TouchPad>();
    in.fingerDown(0, {100, 100});
    frame();
    ASSERT_TRUE(pad.isFingerDown());
    // Switched off with the finger still held. The pad has to drop the finger, or the later move
    // to x = 140 would show up as motion.
    pad.gameObject().setActive(false);
    in.fingerMove(0, {120, 100});
    frame();
    EXPECT_EQ(pad.axes(), Vec2(0, 0));
    pad.gameObject().setActive(true);
    in.fingerMove(0, {140, 100});
    frame();
    EXPECT_FALSE(pad.isFingerDown()); // the finger came down before: not this pad's
    EXPECT_EQ(pad.axes(), Vec2(0, 0));
}

TEST_F(TouchControlsTest, StickFollowsTheFingerAndTheMovementKeys) {
    TouchStick& stick = e.createObject("MoveStick").addComponent<TouchStick>();
    stick.setPixelRect({100, 100, 200, 200}); // centre (200, 200), half size 100
    struct Step {
        const char* what;
        char event;
        Vec2 at;
        std::string key;
        Vec2 value;
    };
    // The value is the offset from the centre over the half size: x = 250 gives 50 / 100 = 0.5.
    // (200, 900) would give 7 and is cut to 1; (300, 300) gives (1, 1) and is scaled to length 1.
    const std::vector<Step> steps{
        {"at rest", '-', {}, "", {0, 0}},
        {"finger at the centre", 'd', {200, 200}, "", {0, 0}},
        {"half right", 'm', {250, 200}, "", {0.5f, 0}},
        {"far up, clamped", 'm', {200, 900}, "", {0, 1}},
        {"diagonal, length 1", 'm', {300, 300}, "", {0.70710678f, 0.70710678f}},
        {"released springs back", 'u', {}, "", {0, 0}},
        {"key d", 'k', {}, "d", {1, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.event == 'd') in.fingerDown(0, s.at);
        if (s.event == 'm') in.fingerMove(0, s.at);
        if (s.event == 'u') in.fingerUp(0);
        if (s.event == 'k') in.key(s.key, true);
        frame();
        EXPECT_NEAR(stick.getAxis("Horizontal"), s.value.x, 1e-5);
        EXPECT_NEAR(stick.getAxis("Vertical"), s.value.y, 1e-5);
    }
    // Key d is still held from the last step, so only this switch can bring the stick to zero.
    stick.keyboard = false;
    frame();
    EXPECT_EQ(stick.value(), Vec2(0, 0));
}

TEST_F(TouchControlsTest, StickDeadZoneZeroesSmallDeflections) {
    TouchStick& stick = e.createObject("MoveStick").addComponent<TouchStick>();
    stick.setPixelRect({0, 0, 200, 200});
    // Works per axis: 0.1 is under 0.2 and becomes exactly 0, while 0.6 passes unchanged.
    // Stretching the rest of the range would give (0.6 - 0.2) / 0.8 = 0.5 instead.
    stick.deadZone = {0.2f, 0.2f};
    in.fingerDown(0, {110, 160}); // (0.1, 0.6)
    frame();
    EXPECT_EQ(stick.value().x, 0);
    EXPECT_NEAR(stick.value().y, 0.6f, 1e-5);
}

} // namespace
} // namespace morva
