#pragma once
#include "player/bedEyes.h"

namespace morva {

// The view from under bed 3.
class bedEyes3 : public bedEyes {
protected:
    const char* cameraName() const override { return "BedCam3"; }
    float startYaw() const override { return 270; }
};

} // namespace morva
