#pragma once
#include "player/bedEyes.h"

namespace morva {

// The view from under bed 2.
class bedEyes2 : public bedEyes {
protected:
    const char* cameraName() const override { return "BedCam2"; }
    float startYaw() const override { return -90; }
};

} // namespace morva
