#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace morva {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger, as the game sees it this frame. Positions in pixels from the
// lower-left corner of the screen.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The events the window (or a script) feeds into the input service. Both
// paths go through these calls, so a scenario drives exactly what a player does.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void fingerDown(int id, Vec2 pixels) = 0;
    virtual void fingerMove(int id, Vec2 pixels) = 0;
    virtual void fingerUp(int id) = 0;
    // Key names as the mapping table lists them: "w", "a", "space", "escape", "left"…
    virtual void key(const std::string& name, bool down) = 0;
    // Relative mouse motion in pixels (look), while the right button is held or the pointer is locked.
    virtual void mouseLook(Vec2 deltaPixels) = 0;
    // Where the mouse pointer rests (no button needed), for hover highlights.
    virtual void pointerMove(Vec2 /*pixels*/) {}
};

} // namespace morva
