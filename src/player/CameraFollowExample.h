#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

class TouchPad;
class saveSensitivityData;

// The look: the look pad's finger movement turns the player (yaw) and tilts
// the head (pitch, within 80 degrees up or down), by the stored sensitivity,
// which takes effect the moment the slider changes.
class CameraFollowExample : public Behaviour {
public:
    CompRef<TouchPad> RotateJoystick;
    float PitchSpeed = 0;
    float YawSpeed = 0;
    ObjectRef player;
    ObjectRef playerHead;
    float Pitch = 0;
    float yaw = 0;
    float rotationx = 0;
    ObjectRef _transformCache;
    ObjectRef _parentTransformCache;
    Vec3 clampedRotation{0, 0, 0};
    bool touching = false;
    bool test = false;
    ObjectRef playerActive;
    ObjectRef senseHolder;
    CompRef<saveSensitivityData> SensData;

    void start() override;
    void update() override;
};

} // namespace morva
