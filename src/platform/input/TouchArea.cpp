/*
 * Works out a touch control's pixel rectangle from anchors and offsets, and gates its input work
 * so that a derived control calls newFrame() first and looks for a landing finger only when that
 * returns true.
 */
#include "platform/input/TouchArea.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"

namespace morva {

PixelRect TouchArea::screenRect() const {
    const PixelRect screen{0, 0, float(engine().screenWidth()), float(engine().screenHeight())};
    return anchoredRect(screen, anchorMin, anchorMax, offsetMin, offsetMax);
}

void TouchArea::setPixelRect(const PixelRect& r) {
    anchorMin = anchorMax = {0, 0};
    offsetMin = r.min();
    offsetMax = r.max();
}

bool TouchArea::newFrame(const Input*& in) const {
    in = engine().findService<Input>();
    // frame_ starts at the largest uint64_t, so even input frame 0 counts as new. Without an input
    // service the early return is skipped and the finger is let go on each call.
    const uint64_t frame = in ? in->inputFrame() : 0;
    if (in && frame_ == frame) return false;
    frame_ = frame;
    if (!in || !isActiveAndEnabled()) {
        in = nullptr;
        finger_ = -1;
    }
    return true;
}

int TouchArea::fingerLandingIn(const Input& in, const PixelRect& area) {
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began && !in.touchClaimed(t.fingerId) && area.contains(t.position))
            return t.fingerId;
    return -1;
}

// clang-format off
// clang-format off
MORVA_REGISTER_ABSTRACT(TouchArea, MORVA_FIELD(anchorMin) MORVA_FIELD(anchorMax) MORVA_FIELD(offsetMin)
                                       MORVA_FIELD(offsetMax))
// clang-format on
// clang-format on

} // namespace morva
