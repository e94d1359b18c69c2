/*
 * Turns touches, and for a stick also the movement keys, into the two axes of position. Each
 * update ages the tap window, gathers touches, latches a new finger, and lets follow move the knob
 * or read the pad's offset; dead zones are applied last. A stick's position is worked out from
 * where its knob is drawn, so layOut must have set the rectangles first. Controls share fingers
 * through the joysticks list: one that latches a finger makes the others let go of it. Stick
 * movement also starts and stops the Footsteps bob.
 */
#include "player/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/ui/ScreenTexture.h"
#include "player/Footsteps.h"

namespace morva {

// ---- layout --------------------------------------------------------------------

void Joystick::start() { layOut(); }

// The stick sits at the same place on every screen: a square of 13 % of the
// width, 9 % of the width from the left and 13 % of the height from the bottom.
void Joystick::layOut() {
    const float W = float(engine().screenWidth()), H = float(engine().screenHeight());
    // Remembered so that update can lay out again when the screen size changes.
    laidOutW_ = engine().screenWidth();
    laidOutH_ = engine().screenHeight();
    if (!footstepScriptHolder) footstepScriptHolder = ObjectRef(engine().find("Main Camera"));
    if (!gui) gui.setObject(gameObject().ref());
    ScreenTexture& image = *gui;
    Vec3 p = transform().position();
    p.x = 0;
    transform().setPosition(p);
    p.y = 0;
    transform().setPosition(p);
    // On a 1000 by 500 screen the side is 130 and the rectangle starts at (90, 65). For a stick
    // the centre is then (155, 130), and the boundary for the knob's lower left corner runs from
    // (25, 0) to (155, 130).
    const float side = 0.13f * W;
    defaultRect = {0.09f * W, 0.13f * H, side, side};
    image.pixelInset = defaultRect;
    if (joystickRing)
        if (auto* ring = joystickRing->getComponent<ScreenTexture>()) ring->pixelInset = defaultRect;
    if (touchPad) {
        // A pad without a texture keeps the touchZone it was given.
        if (!image.texture.empty()) touchZone = defaultRect;
        return;
    }
    guiTouchOffset = {side / 2, side / 2};
    guiCenter = defaultRect.min() + guiTouchOffset;
    guiBoundary.min = defaultRect.min() - guiTouchOffset;
    guiBoundary.max = defaultRect.min() + guiTouchOffset;
}

void Joystick::enumerate() {
    joysticks.clear();
    for (GameObject* o : engine().objects())
        if (!o->destroying())
            for (Joystick* j : o->getComponents<Joystick>()) joysticks.push_back(CompRef<Joystick>(j));
    enumeratedJoysticks = true;
}

Footsteps* Joystick::footsteps() {
    if (!footstepScriptHolder) footstepScriptHolder = ObjectRef(engine().find("Main Camera"));
    return &footstepScriptHolder->requireComponent<Footsteps>();
}

PixelRect Joystick::knobRect() const { return gui->pixelInset; }

void Joystick::setKnob(Vec2 lowerLeft) {
    gui->pixelInset.x = lowerLeft.x;
    gui->pixelInset.y = lowerLeft.y;
}

// ---- touches ----------------------------------------------------------------------

// This frame's touches; a stick also gets one from the movement keys, which
// comes down on the knob and is pushed as far as the keys point.
std::vector<Touch> Joystick::frameTouches() {
    const Input& in = engine().service<Input>();
    std::vector<Touch> touches;
    for (const Touch& t : in.touches())
        if (!in.touchClaimed(t.fingerId)) touches.push_back(t);
    if (touchPad || !keyboard) return touches;
    const Vec2 keys = in.moveVector();
    const bool held = keys.x != 0 || keys.y != 0;
    // After the keys are released one more touch is sent, with phase Ended, so that follow resets
    // the stick as it would for a lifted finger.
    if (held || keysHeld_) {
        Touch k;
        k.fingerId = kKeyFinger;
        k.phase = !held ? TouchPhase::Ended : keysHeld_ ? TouchPhase::Moved : TouchPhase::Began;
        // Keys walk briskly rather than at the stick's rim (the pace of the
        // top head-bob band): a house's rooms are crossed in a few steps.
        k.position = guiCenter + keys * guiTouchOffset * kKeyReach;
        touches.push_back(k);
    }
    keysHeld_ = held;
    return touches;
}

void Joystick::update() {
    if (engine().screenWidth() != laidOutW_ || engine().screenHeight() != laidOutH_) layOut();
    if (!enumeratedJoysticks) enumerate();
    const float dt = engine().time().deltaTime;
    // While the window is open the bob is kept going and havestopped is cleared, so the next reset
    // will stop it. Once it has run out, the taps counted so far are dropped.
    if (tapTimeWindow > 0) {
        tapTimeWindow -= dt;
        footsteps()->walk();
        havestopped = false;
    } else {
        tapCount = 0;
    }
    // On the desktop the jump key is a double tap of the stick.
    if (!touchPad && keyboard && engine().service<Input>().getKeyDown(kJumpKey)) {
        // The window is opened along with the count, as the next update would otherwise set
        // tapCount back to 0.
        tapCount = std::max(tapCount, 2);
        tapTimeWindow = tapTimeDelta;
    }
    const std::vector<Touch> touches = frameTouches();
    if (touches.empty()) ResetJoystick();
    for (const Touch& t : touches) {
        const bool keyTouch = t.fingerId == kKeyFinger;
        const bool mayLatch = touchPad ? touchZone.contains(t.position) : keyTouch || gui->hitTest(t.position);
        // Only a finger not already held counts as a tap, so holding it down adds nothing.
        if (mayLatch && lastFingerId != t.fingerId) {
            if (touchPad) {
                gui->color.a = 0.15f;
                fingerDownPos = t.position;
                fingerDownTime = float(engine().time().time);
            }
            lastFingerId = t.fingerId;
            // A second touch 0.2 s after the first falls inside the 0.3 s window and makes
            // tapCount 2; after 0.4 s it starts again at 1. The second touch does not extend the
            // window.
            if (tapTimeWindow > 0) {
                ++tapCount;
            } else {
                tapCount = 1;
                tapTimeWindow = tapTimeDelta;
            }
            for (CompRef<Joystick>& j : joysticks)
                if (j && &*j != this) j->LatchedFinger(t.fingerId);
        }
        if (lastFingerId == t.fingerId) follow(t);
    }
    // The size test avoids dividing by zero before a layout. A pad's position was already set in
    // follow.
    if (!touchPad && guiTouchOffset.x > 0 && guiTouchOffset.y > 0)
        position = (knobRect().min() + guiTouchOffset - guiCenter) / guiTouchOffset;
    for (int i = 0; i < 2; ++i) {
        float& v = position[i];
        const float dz = deadZone[i];
        // With a dead zone of 0.2 an input of 0.6 becomes 0.4 / 0.8 = 0.5, so output grows from 0
        // at the zone's edge instead of jumping. The dz < 1 test guards the division.
        if (std::abs(v) < dz) v = 0;
        else if (normalize && dz < 1) v = std::copysign((std::abs(v) - dz) / (1 - dz), v);
    }
}

void Joystick::follow(const Touch& t) {
    tapCount = std::max(tapCount, t.tapCount);
    if (touchPad) {
        // Half the zone's size is full deflection: in a zone 200 wide, a finger moved 50 to the
        // right gives 0.5.
        const Vec2 half = touchZone.normalized().size() * 0.5f;
        if (half.x > 0 && half.y > 0) position = glm::clamp((t.position - fingerDownPos) / half, Vec2(-1), Vec2(1));
    } else {
        footsteps()->walk();
        // The knob travels a little further right and up than left and down,
        // as the controls always have: players' thumbs are used to it.
        const Vec2 q = t.position - guiTouchOffset;
        const Boundary& b = guiBoundary;
        // The wider limits let position pass 1: on the 1000 by 500 screen x reaches about 1.21 to
        // the right but only -0.97 to the left.
        setKnob({std::clamp(q.x, b.min.x * 1.09f, b.max.x * 1.09f), std::clamp(q.y, b.min.y, b.max.y * 1.09f)});
    }
    // Comes after the knob has moved, so a lifted finger leaves it at rest and not at the last
    // touch.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) ResetJoystick();
}

// ---- operations -------------------------------------------------------------------

void Joystick::ResetJoystick() {
    // update calls this on every frame without touches, and the flag keeps stopwalk from being
    // repeated once the tap window has closed. tapCount is left alone, so a tap survives the
    // finger lifting and a second one can add to it.
    if (!havestopped) {
        havestopped = true;
        footsteps()->stopwalk();
    }
    if (gui) setKnob(defaultRect.min());
    lastFingerId = -1;
    position = {0, 0};
    fingerDownPos = {0, 0};
    if (touchPad && gui) gui->color.a = 0.025f;
}

void Joystick::LatchedFinger(int fingerId) {
    if (lastFingerId == fingerId) ResetJoystick();
}

void Joystick::Disable() {
    gameObject().setActive(false);
    // Clearing the flag here and on each listed control makes them rebuild their lists at their
    // next update.
    enumeratedJoysticks = false;
    for (CompRef<Joystick>& j : joysticks)
        if (j) j->enumeratedJoysticks = false;
}

// clang-format off
// clang-format off
MORVA_REGISTER(Joystick,
               MORVA_FIELD(joysticks) MORVA_FIELD(enumeratedJoysticks) MORVA_FIELD(tapTimeDelta) MORVA_FIELD(touchPad)
                   MORVA_FIELD(touchZone) MORVA_FIELD(deadZone) MORVA_FIELD(normalize) MORVA_FIELD(position)
                       MORVA_FIELD(tapCount) MORVA_FIELD(lastFingerId) MORVA_FIELD(tapTimeWindow)
                           MORVA_FIELD(fingerDownPos) MORVA_FIELD(fingerDownTime) MORVA_FIELD(firstDeltaTime)
                               MORVA_FIELD(gui) MORVA_FIELD(defaultRect) MORVA_FIELD(guiBoundary)
                                   MORVA_FIELD(guiTouchOffset) MORVA_FIELD(guiCenter) MORVA_FIELD(havestopped)
                                       MORVA_FIELD(joystickRing) MORVA_FIELD(footstepScriptHolder)
                                           MORVA_FIELD(JoystickBase) MORVA_FIELD(joystickCircle) MORVA_FIELD(keyboard)
                                               MORVA_OP(Disable) MORVA_OP(ResetJoystick) MORVA_OP(LatchedFinger))
// clang-format on
// clang-format on
} // namespace morva
