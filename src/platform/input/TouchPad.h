#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Component.h"
#include "platform/input/PixelRect.h"
#include "platform/input/TouchAxes.h"

namespace morva {

class Input;

// A screen area that reports, each frame, how far the finger on it moved
// since the previous frame: axes "Horizontal" and "Vertical" = delta pixels
// × scale, zero with no finger on it. The finger must come down inside the
// area (touches that began on an on-screen widget are left alone); it may
// then wander off. A look pad may also take the relative mouse motion.
//
// The area: anchors are fractions of the screen, offsets pixels added to the
// anchored corners. Anchors (0,0)-(0,0) with offsets at the corners is a
// plain pixel rectangle; the default is the whole screen.
class TouchPad : public Component {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};
    Vec2 offsetMax{0, 0};
    Vec2 scale{0.05f, 0.05f};  // axis units per pixel of movement
    bool mouseLook = false;     // relative mouse motion counts as a finger on this pad

    // "Horizontal" or "Vertical"; any other name throws std::invalid_argument.
    float getAxis(const std::string& axis) const;
    Vec2 axes() const;  // (Horizontal, Vertical)
    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    bool isFingerDown() const;
    int fingerId() const;  // -1 when none

    PixelRect screenRect() const;
    void setPixelRect(const PixelRect& r);

    void update() override;
    void onDisable() override;

private:
    void refresh() const;
    mutable int finger_ = -1;
    mutable Vec2 axes_{0, 0};
    mutable uint64_t frame_ = std::numeric_limits<uint64_t>::max();
};

} // namespace morva
