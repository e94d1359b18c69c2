#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

class CameraFollowExample;

// The view from under bed 1. When Morva looks under this bed she sets
// lookAtMorva: the view then swings round to her and the look pad no longer
// turns it, so the player has to watch her come.
class bedEyes : public Behaviour {
public:
    bool lookAtMorva = false;
    ObjectRef morva;                               // her object, whose position the view turns to
    float speed = 3;                               // radians a second
    CompRef<CameraFollowExample> playerStopscript; // the view's look
    ObjectRef playerStop;                          // the view's camera object

    void start() override;
    void onEnable() override;
    void update() override;

protected:
    virtual const char* cameraName() const { return "BedCam1"; }
    virtual float startYaw() const { return -90; }
};

} // namespace morva
