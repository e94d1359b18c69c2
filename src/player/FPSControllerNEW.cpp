/*
 * Walks, jumps and turns a character in fixed physics steps and shows it smoothly between them.
 * Each step first puts the body back at its true place, makes one move from stick, jump and
 * gravity, then uses the new grounded state for landing, look, wind and footsteps. lateUpdate
 * draws the body at a blend of the last two step ends, which the next callback undoes before
 * anything relies on the position. A position matching neither the shown nor the true place counts
 * as a move by other code and becomes the new truth.
 */
#include "player/FPSControllerNEW.h"

#include <algorithm>
#include <cmath>

#include "audio/soundEffects.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/playerCaught.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/playerFallingSound.h"

namespace morva {

namespace {

// A long fall: more than this many seconds in the air after a fall volume armed the timer.
constexpr float kDeadlyFall = 0.5f;
// How fast the view sinks or rises on crouching or standing (units a second).
constexpr float kCrouchViewSpeed = 6.0f;

} // namespace

void FPSControllerNEW::start() {
    thisTransform = gameObject().ref();
    character.setObject(gameObject().ref());
    timeInAir = 0;
    if (GameObject* spawn = engine().find("PlayerSpawn")) transform().setPosition(spawn->transform().position());
    // Both step ends start at the spawn point, so the first lateUpdate neither glides there nor
    // takes the placement for a foreign move.
    stepFrom_ = stepTo_ = transform().position();
}

// ---- walking ----------------------------------------------------------------------

// The stick's main axis picks the speed and the head-bob's pace.
Vec3 FPSControllerNEW::walkMovement(Vec2 P) {
    Transform& body = thisTransform->transform();
    // The direction is taken before the body is set upright below; zeroing y and normalising then
    // leave a flat unit vector, or zero for an idle stick.
    Vec3 movement = body.transformDirection(Vec3(P.x, 0, P.y));
    Vec3 e = body.eulerAngles();
    e.x = 0;
    body.setEulerAngles(e);
    e.z = 0;
    body.setEulerAngles(e);
    movement.y = 0;
    const float len = glm::length(movement);
    movement = len > 0 ? movement / len : Vec3(0);

    const float ax = std::abs(P.x), ay = std::abs(P.y);
    float bob = -1; // unchanged
    if (ay > ax) {
        if (P.y > -0.3f && P.y < 0.4f) {
            // Speed comes from the leading axis alone: with P = (0.2, 0.6) and forwardSpeed 4, the
            // unit vector is scaled to 2.4, not by the stick's full length.
            movement *= forwardSpeed * ay;
            bob = 0.6f;
        } else if (P.y >= 0.4f && P.y < 0.8f) {
            movement *= forwardSpeed * ay;
            bob = playerCrouch ? 0.6f : 0.7f;
        } else if (P.y >= 0.8f && P.y < 1.5f) {
            movement *= forwardSpeed * ay;
            bob = playerCrouch ? 0.6f : 1.0f;
        } else if (P.y > -1.5f && P.y < -0.3f) {
            movement *= backwardSpeed * ay;
            bob = 0.6f;
        }
    } else if (ax > ay) {
        movement *= sidestepSpeed * ax;
        bob = playerCrouch ? 0.6f : 0.7f;
    }
    if (bob >= 0) headBobAnimHolder->requireComponent<Animation>().setClipSpeed(headBobClip(day2, day3), bob);
    return movement;
}

void FPSControllerNEW::fixedUpdate() {
    // Must come first, or the move would start from the blended position that lateUpdate left for
    // display.
    showTrueBody();
    const float dt = engine().time().fixedDeltaTime;
    CharacterController& mover = *character;
    const Vec3 gravity = engine().service<PhysicsWorld>().gravity();
    Vec3 movement = walkMovement(moveTouchPad->position);

    if (mover.isGrounded()) {
        Joystick& jump = rotateTouchPad ? *rotateTouchPad : *moveTouchPad;
        // The jump is armed again only with the finger lifted, so holding after a double tap
        // doesn't repeat it on landing.
        if (!jump.IsFingerDown()) canJump = true;
        if (canJump && jump.tapCount >= 2) {
            canJump = false;
            velocity = {mover.velocity().x, jumpSpeed, mover.velocity().z};
        }
    } else {
        velocity.y += gravity.y * dt;
        movement.x *= inAirMultiplier;
        movement.z *= inAirMultiplier;
    }

    stepFrom_ = transform().position();
    // Gravity is added here as a constant downward speed besides the part built up in velocity, so
    // a grounded body with zero velocity is still pressed to the floor.
    mover.move((movement + velocity + gravity) * dt);
    stepTo_ = transform().position();

    auto& wind = FallsoundHolder->requireComponent<playerFallingSound>();
    // Asked again because the move may have changed the answer. Look and landing are handled only
    // on the ground.
    if (mover.isGrounded()) {
        PlayerIsGrounded = true;
        velocity = {0, 0, 0};
        wind.playerFallingNot();
        landingCheck();
        ownLook(dt);
    } else {
        PlayerIsGrounded = false;
        if (fallTimerStarted) {
            timeInAir += dt;
            wind.playerFalling();
        }
    }
    const Vec3 v = mover.velocity();
    // Vertical speed is left out, so a straight drop doesn't count as walking.
    footstepScriptHolder->requireComponent<Footsteps>().isWalking = v.x * v.x + v.z * v.z > 0;
    probeFloor();
}

// Airborne time adds up over short hops until one landing finds it too long.
void FPSControllerNEW::landingCheck() {
    // Two timed falls of 0.3 s each pass the first landing and fail the second, at 0.6 s, as a
    // short landing leaves the time standing.
    if (timeInAir <= kDeadlyFall) return;
    // Clearing the timer and time first keeps the next grounded step from starting the sequence
    // again.
    fallTimerStarted = false;
    timeInAir = 0;
    soundHolder->requireComponent<soundEffects>().playerLandSound();
    auto& enemy = morva->requireComponent<EnemyAIMorva>();
    enemy.playerGetCaught = true;
    enemy.playerFallDeath = true;
    auto& caught = Player->requireComponent<playerCaught>();
    caught.startSequence(caught.fallingDead());
    forwardSpeed = backwardSpeed = sidestepSpeed = 0;
}

// The controller's own look: from its look pad when it has one, else from
// tilting the device.
void FPSControllerNEW::ownLook(float dt) {
    Vec2 target{0, 0};
    if (rotateTouchPad) {
        target = rotateTouchPad->position;
    } else {
        const Input* in = engine().findService<Input>();
        const Vec3 a = in ? in->acceleration() : Vec3(0);
        if (a.x < 0 && a.z < 0) {
            const float t = std::abs(a.x);
            // Rescales the tilt beyond the threshold to start from 0: with a threshold of 0.2, a
            // tilt of 0.6 gives 0.4 / 0.8 = 0.5.
            if (t >= tiltPositiveYAxis) target.x = (t - tiltPositiveYAxis) / (1 - tiltPositiveYAxis);
            else if (t <= tiltNegativeYAxis) target.x = -(tiltNegativeYAxis - t) / tiltNegativeYAxis;
        }
        if (std::abs(a.y) >= tiltXAxisMinimum) target.y = -(a.y - tiltXAxisMinimum) / (1 - tiltXAxisMinimum);
    }
    target *= rotationSpeed * dt;
    if (target.x != 0) {
        Transform& body = thisTransform->transform();
        // Multiplying from the left turns the body about the world's up axis, whatever its own
        // tilt.
        body.setRotation(glm::angleAxis(glm::radians(target.x), kUp) * body.rotation());
    }
    if (target.y != 0 && cameraPivot) cameraPivot->transform().rotate({-target.y, 0, 0});
}

// What the player stands on: gravel, plain floor or water.
void FPSControllerNEW::probeFloor() {
    auto hit = engine().service<PhysicsWorld>().raycast(checkGround->transform().position(), {0, -1, 0}, 5);
    // With no hit, or a tag not listed below, the last known floor stays in force.
    if (!hit || !hit->gameObject) return;
    auto& steps = footstepScriptHolder->requireComponent<Footsteps>();
    const std::string& tag = hit->gameObject->tag();
    if (tag == "grus") {
        steps.walkGrus = true;
        steps.walkWater = false;
    } else if (tag == "golv") {
        steps.walkGrus = steps.walkWater = false;
    } else if (tag == "water") {
        steps.walkWater = true;
        steps.walkGrus = false;
    }
}

// ---- the view between physics steps -------------------------------------------------

bool FPSControllerNEW::movedElsewhere(Vec3 expected) const {
    // The small tolerance keeps rounding from passing as a move.
    return glm::length(transform().position() - expected) > 1e-3f;
}

void FPSControllerNEW::showTrueBody() {
    // Every callback calls this, but only the first one after a blended frame has something to
    // undo.
    if (!showing_) return;
    showing_ = false;
    // Moved by someone else meanwhile (the bed, a capture): that place holds.
    if (movedElsewhere(shown_)) {
        stepFrom_ = stepTo_ = transform().position();
        return;
    }
    transform().setPosition(stepTo_);
}

void FPSControllerNEW::update() { showTrueBody(); }

void FPSControllerNEW::lateUpdate() {
    lowerViewWhileCrouched();
    showTrueBody();
    // Catches a move made since the last step while the true position was in place; joining both
    // ends avoids a glide across the gap.
    if (movedElsewhere(stepTo_)) {
        stepFrom_ = stepTo_ = transform().position();
        return;
    }
    const Time& t = engine().time();
    const float alpha =
        t.fixedDeltaTime > 0 ? std::clamp(float(t.time - t.fixedTime) / t.fixedDeltaTime, 0.0f, 1.0f) : 1.0f;
    // With a step of 0.02 s and 0.015 s passed since the last one, alpha is 0.75, so the view
    // trails the physics by up to one step.
    shown_ = glm::mix(stepFrom_, stepTo_, alpha);
    transform().setPosition(shown_);
    showing_ = true;
}

void FPSControllerNEW::lowerViewWhileCrouched() {
    if (!cameraPivot) return;
    const float goal = playerCrouch ? kCrouchViewDrop : 0.0f;
    // Leaves the height alone while standing with nothing left to raise.
    if (!viewLowered_ && goal == 0) return;
    const float step = kCrouchViewSpeed * engine().time().deltaTime;
    viewDrop_ = goal > viewDrop_ ? std::min(goal, viewDrop_ + step) : std::max(goal, viewDrop_ - step);
    Transform& view = cameraPivot->transform();
    Vec3 p = view.localPosition();
    // A height other than the one written last frame is the head-bob's (or a
    // sequence's) fresh placement: that is the standing height to lower.
    if (!viewLowered_ || p.y != viewShownY_) viewBaseY_ = p.y;
    // Lowered from the remembered standing height, not the current one, or the drop would add up
    // each frame: base 0.8 and drop 0.3 give 0.5 every time.
    p.y = viewBaseY_ - viewDrop_;
    view.setLocalPosition(p);
    viewShownY_ = p.y;
    // Once the drop is back to 0, the standing height has just been written and later calls return
    // early.
    viewLowered_ = viewDrop_ > 0;
}

void FPSControllerNEW::OnEndGame() {
    moveTouchPad->Disable();
    // The look pad is optional here as elsewhere; the move pad must be set.
    if (rotateTouchPad) rotateTouchPad->Disable();
    setEnabled(false);
}

// clang-format off
// clang-format off
// clang-format off
MORVA_REGISTER(FPSControllerNEW,
    MORVA_FIELD(moveTouchPad) MORVA_FIELD(rotateTouchPad) MORVA_FIELD(cameraPivot) MORVA_FIELD(forwardSpeed)
    MORVA_FIELD(backwardSpeed) MORVA_FIELD(sidestepSpeed) MORVA_FIELD(jumpSpeed) MORVA_FIELD(inAirMultiplier)
    MORVA_FIELD(rotationSpeed) MORVA_FIELD(tiltPositiveYAxis) MORVA_FIELD(tiltNegativeYAxis)
    MORVA_FIELD(tiltXAxisMinimum) MORVA_FIELD(thisTransform) MORVA_FIELD(character) MORVA_FIELD(cameraVelocity)
    MORVA_FIELD(velocity) MORVA_FIELD(canJump) MORVA_FIELD(rotateControll) MORVA_FIELD(footstepScriptHolder)
    MORVA_FIELD(headBobAnimHolder) MORVA_FIELD(day2) MORVA_FIELD(day3) MORVA_FIELD(playerCrouch)
    MORVA_FIELD(PlayerIsGrounded) MORVA_FIELD(fallTimerStarted) MORVA_FIELD(timeInAir) MORVA_FIELD(soundHolder)
    MORVA_FIELD(FallsoundHolder) MORVA_FIELD(morva) MORVA_FIELD(Player) MORVA_FIELD(checkGround)
    MORVA_FIELD(startingPitch) MORVA_FIELD(audio)
    MORVA_OP(OnEndGame))
// clang-format on
// clang-format on
// clang-format on

} // namespace morva
