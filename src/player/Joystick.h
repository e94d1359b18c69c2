#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/input/InputTypes.h"
#include "platform/input/PixelRect.h"
#include "player/Boundary.h"

namespace morva {

class ScreenTexture;
class Footsteps;

// One on-screen touch control: a move stick with a visible knob at the lower
// left, or a pad that reads the finger's offset from where it came down.
// Each axis of `position` is the control's output. On the desktop the
// movement keys steer a stick as a finger would, through the same steps.
class Joystick : public Behaviour {
public:
    // Every control of the scene; each control keeps the list, and a control
    // switched off makes them all look again.
    std::vector<CompRef<Joystick>> joysticks;
    bool enumeratedJoysticks = false;
    float tapTimeDelta = 0.3f; // seconds in which another touch counts as a repeated tap

    bool touchPad = false;
    PixelRect touchZone{0, 0, 0, 0};
    Vec2 deadZone{0, 0};
    bool normalize = false;
    Vec2 position{0, 0};
    int tapCount = 0;
    int lastFingerId = -1;
    float tapTimeWindow = 0;
    Vec2 fingerDownPos{0, 0};
    float fingerDownTime = 0;
    float firstDeltaTime = 0.5f;
    CompRef<ScreenTexture> gui;
    PixelRect defaultRect{0, 0, 0, 0};
    Boundary guiBoundary;
    Vec2 guiTouchOffset{0, 0};
    Vec2 guiCenter{0, 0};
    bool havestopped = false;
    ObjectRef joystickRing;
    ObjectRef footstepScriptHolder;
    ObjectRef JoystickBase;
    ObjectRef joystickCircle;
    bool keyboard = true; // a stick: the movement keys steer it while no finger does

    void start() override;
    void update() override;
    void Disable();
    void ResetJoystick();
    bool IsFingerDown() const { return lastFingerId != -1; }
    void LatchedFinger(int fingerId);

    // The finger id the movement keys steer a stick with, and how far they push it.
    static constexpr int kKeyFinger = (1 << 20) - 1;
    static constexpr float kKeyReach = 0.8f;
    static constexpr const char* kJumpKey = "space";

private:
    void layOut();
    void enumerate();
    std::vector<Touch> frameTouches();
    void follow(const Touch& t);
    Footsteps* footsteps();
    PixelRect knobRect() const;
    void setKnob(Vec2 lowerLeft);
    int laidOutW_ = -1, laidOutH_ = -1;
    bool keysHeld_ = false;
};

} // namespace morva
