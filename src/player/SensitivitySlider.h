#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/input/PixelRect.h"

namespace morva {

// The look sensitivity slider of the options screens (10 to 600): drawn
// every frame while its object is shown, and handed straight to the look.
// The screens store the value when they close. Where `gui` names a row of a
// canvas screen the slider fills that row; otherwise it takes its own place.
class SensitivitySlider : public Behaviour {
public:
    float hSliderValue = 150;
    std::string style;  // the track's texture (empty: a plain bar)
    std::string style1; // the thumb's texture
    PixelRect defaultRect{0, 0, 0, 0};
    ObjectRef gui; // optional: the row the slider is drawn in
    ObjectRef scriptC;
    ObjectRef savedValue;

    void start() override;
    void update() override;
};

} // namespace morva
