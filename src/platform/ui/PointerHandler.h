#pragma once
#include "platform/core/Math.h"

namespace morva {

struct PointerEvent {
    int fingerId = 0;
    Vec2 position{0, 0}; // pixels from the lower-left corner
};

// Mixed into a behaviour that wants to know when a finger goes down on, and
// comes up from, the widget on its own object (hold-to-act buttons):
//   class crankButton : public Behaviour, public PointerHandler { ... };
// Up always follows down, wherever the finger is lifted.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
};

} // namespace morva
