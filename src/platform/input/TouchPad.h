#pragma once
#include <string>

#include "platform/input/TouchArea.h"
#include "platform/input/TouchAxes.h"

namespace morva {

class Input;

// A screen area that reports, each frame, how far the finger on it moved
// since the previous frame: axes "Horizontal" and "Vertical" = delta pixels
// × scale, zero with no finger on it. The finger must come down inside the
// area (touches that began on an on-screen widget are left alone); it may
// then wander off. A look pad may also take the relative mouse motion.
// Its area (TouchArea) is the whole screen unless set.
class TouchPad : public TouchArea {
public:
    TouchPad() : TouchArea({1, 1}) {}
    Vec2 scale{0.05f, 0.05f}; // axis units per pixel of movement
    bool mouseLook = false;   // relative mouse motion counts as a finger on this pad

    // "Horizontal" or "Vertical"; any other name throws std::invalid_argument.
    float getAxis(const std::string& axis) const;
    Vec2 axes() const; // (Horizontal, Vertical)
    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    bool isFingerDown() const;
    int fingerId() const; // -1 when none

    void update() override;
    void onDisable() override;

private:
    void refresh() const;
    mutable Vec2 axes_{0, 0};
};

} // namespace morva
