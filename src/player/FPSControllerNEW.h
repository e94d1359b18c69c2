#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

class CharacterController;
class Joystick;

// The player's body, moved every physics step from the move stick: walking
// at the speed of the stick's main axis, a jump on a double tap, gravity and
// falling, and a deadly landing after a long fall once a fall volume armed
// the timer. Zero speeds stop the player; 5, 4, 5 are standing walking and
// 1, 1, 1 crouched walking. The view follows the body smoothly between steps
// and sits lower while `playerCrouch` is set.
class FPSControllerNEW : public Behaviour {
public:
    CompRef<Joystick> moveTouchPad;
    CompRef<Joystick> rotateTouchPad;
    ObjectRef cameraPivot;
    float forwardSpeed = 4;
    float backwardSpeed = 1;
    float sidestepSpeed = 1;
    float jumpSpeed = 8;
    float inAirMultiplier = 0.25f;
    Vec2 rotationSpeed{50, 25};
    float tiltPositiveYAxis = 0.6f;
    float tiltNegativeYAxis = 0.4f;
    float tiltXAxisMinimum = 0.1f;
    ObjectRef thisTransform;
    CompRef<CharacterController> character;
    Vec3 cameraVelocity{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    bool canJump = true;
    ObjectRef rotateControll;
    ObjectRef footstepScriptHolder;
    ObjectRef headBobAnimHolder;
    bool day2 = false;
    bool day3 = false;
    bool playerCrouch = false;
    bool PlayerIsGrounded = true;
    bool fallTimerStarted = false;
    float timeInAir = 0;
    ObjectRef soundHolder;
    ObjectRef FallsoundHolder;
    ObjectRef morva;
    ObjectRef Player;
    ObjectRef checkGround;
    int startingPitch = 4;
    ObjectRef audio;

    // The eye's drop from standing to crouched: the capsule shrinks from
    // 2.76 to 1.8 with its feet kept down, and the head sits lower on it.
    static constexpr float kCrouchViewDrop = (2.76f / 2 + 0.786f) - (1.8f / 2 + 0.016f);

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;
    void OnEndGame();

private:
    Vec3 walkMovement(Vec2 stick);
    void landingCheck();
    void ownLook(float dt);
    void probeFloor();
    // The body moves in physics steps; the view is drawn between the last
    // two of them so that walking looks even at any frame rate.
    void showTrueBody();
    bool movedElsewhere(Vec3 expected) const;
    Vec3 stepFrom_{0, 0, 0}, stepTo_{0, 0, 0}, shown_{0, 0, 0};
    bool showing_ = false;
    // Crouched, the view sinks below wherever the head-bob puts it, easing
    // down and up rather than jumping.
    void lowerViewWhileCrouched();
    float viewDrop_ = 0;   // how far the view is lowered now
    float viewBaseY_ = 0;  // the view's height as the head-bob left it
    float viewShownY_ = 0; // the height written last frame
    bool viewLowered_ = false;
};

} // namespace morva
