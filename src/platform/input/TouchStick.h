#pragma once
#include <string>

#include "platform/input/TouchArea.h"
#include "platform/input/TouchAxes.h"

namespace morva {

// An on-screen move stick: a finger that comes down inside its area steers
// it, the value being the finger's offset from the area's centre over half
// the area's size (each axis -1..1, at most length 1). With no finger on it
// the movement keys steer it (Input::moveVector). Its area (TouchArea) is
// the lower left of the screen unless set.
class TouchStick : public TouchArea {
public:
    TouchStick() : TouchArea({0.3f, 0.5f}) {}
    Vec2 deadZone{0, 0};  // per axis; values inside it read 0
    bool keyboard = true; // movement keys steer it when no finger does

    Vec2 value() const;
    float getAxis(const std::string& axis) const; // "Horizontal" / "Vertical"
    float horizontal() const { return value().x; }
    float vertical() const { return value().y; }
    bool isFingerDown() const;

    void update() override;
    void onDisable() override;

private:
    void refresh() const;
    mutable Vec2 value_{0, 0};
};

} // namespace morva
