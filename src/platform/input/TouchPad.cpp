/*
 * Holds one finger and its scaled movement, which the getters bring up to date through refresh(),
 * so a value read before update() in a frame is already the current one.
 */
#include "platform/input/TouchPad.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace morva {

void TouchPad::refresh() const {
    const Input* in = nullptr;
    if (!newFrame(in)) return;
    axes_ = {0, 0};
    if (!in) return;
    if (finger_ >= 0) {
        const Touch* t = in->findTouch(finger_);
        // Movement is taken before the release test, so the last stretch of a lifting finger still
        // counts: 10 pixels at scale 0.05 give 0.5. The freed pad may then go to another finger
        // landing in the same frame.
        if (t) axes_ = t->deltaPosition * scale;
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) finger_ = -1;
    }
    if (finger_ < 0) finger_ = fingerLandingIn(*in, screenRect()); // no movement yet on the frame it lands
    if (mouseLook) axes_ += in->lookDelta() * scale;
}

Vec2 TouchPad::axes() const {
    refresh();
    return axes_;
}

float TouchPad::getAxis(const std::string& axis) const { return axisOf(axes(), axis); }

bool TouchPad::isFingerDown() const {
    refresh();
    return finger_ >= 0;
}

int TouchPad::fingerId() const {
    refresh();
    return finger_;
}

void TouchPad::update() { refresh(); }

void TouchPad::onDisable() {
    finger_ = -1;
    axes_ = {0, 0};
}

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(TouchPad, TouchArea, MORVA_FIELD(scale) MORVA_FIELD(mouseLook)
                                 .property<float>("horizontal", &TouchPad::horizontal, nullptr)
                                 .property<float>("vertical", &TouchPad::vertical, nullptr))
// clang-format on
// clang-format on
} // namespace morva
