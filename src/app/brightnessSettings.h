#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The brightness screen: a slider over 0..100 (`brightness`, 50 the picture
// as drawn) and the calibration picture, a sign painted a shade above black
// on black, which the player makes barely visible.
class brightnessSettings : public Behaviour {
public:
    ObjectRef slider;     // an object in a canvas: the slider is drawn in its rectangle
    ObjectRef sign;       // Image: the sign of the calibration picture
    ObjectRef background; // Image: the black around it
    ObjectRef valueText;  // Text: the value as a number
    int value = 50;
    void start() override;
    void update() override;
    void setBrightness(int v); // stores and applies at once (scripts, keys)
};

// The display value the house's drawn value `drawn` (0..1) shows at brightness `v`.
float brightnessCurve(int v, float drawn);

} // namespace morva
