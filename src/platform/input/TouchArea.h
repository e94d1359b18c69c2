#pragma once
#include <cstdint>
#include <limits>

#include "platform/core/Component.h"
#include "platform/input/PixelRect.h"

namespace morva {

class Input;

// What the touch pad and the move stick share: the screen area they answer
// in and the finger that holds them, looked at once per input frame.
//
// The area: anchors are fractions of the screen, offsets pixels added to the
// anchored corners. Anchors (0,0)-(0,0) with offsets at the corners is a
// plain pixel rectangle.
class TouchArea : public Component {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};
    Vec2 offsetMax{0, 0};

    PixelRect screenRect() const;
    void setPixelRect(const PixelRect& r);

protected:
    explicit TouchArea(Vec2 defaultAnchorMax) : anchorMax(defaultAnchorMax) {}

    // Whether this input frame is yet to be read; `in` is then the input to
    // read, or null when there is none or the control is off (its finger
    // then lets go).
    bool newFrame(const Input*& in) const;
    // A finger that came down inside area this frame, on no widget; -1 if none.
    static int fingerLandingIn(const Input& in, const PixelRect& area);

    mutable int finger_ = -1;

private:
    mutable uint64_t frame_ = std::numeric_limits<uint64_t>::max();
};

} // namespace morva
