/*
 * Turns one finger's place in the area, or the movement keys, into a move vector; the getters and
 * update() go through refresh(), which does its work once per input frame.
 */
#include "platform/input/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace morva {

void TouchStick::refresh() const {
    const Input* in = nullptr;
    if (!newFrame(in)) return;
    value_ = {0, 0};
    if (!in) return;
    const PixelRect area = screenRect().normalized();
    // Landing is looked for before the position is read, so the stick answers on the very frame it
    // is touched.
    if (finger_ < 0) finger_ = fingerLandingIn(*in, area);
    Vec2 v{0, 0};
    if (finger_ >= 0) {
        const Touch* t = in->findTouch(finger_);
        if (t && area.width > 0 && area.height > 0) {
            const Vec2 half = area.size() * 0.5f;
            v = glm::clamp((t->position - area.centre()) / half, Vec2(-1), Vec2(1));
        }
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            finger_ = -1;
            v = {0, 0}; // a released stick springs back
        }
    } else if (keyboard) {
        v = in->moveVector();
    }
    // A finger in the area's corner gives (1, 1), length 1.41, cut to about (0.71, 0.71). The dead
    // zone is tested after this, on the shortened axes, so dropping one axis does not make the
    // other longer.
    const float len = glm::length(v);
    if (len > 1) v /= len;
    for (int i = 0; i < 2; ++i)
        if (std::abs(v[i]) < deadZone[i]) v[i] = 0;
    value_ = v;
}

Vec2 TouchStick::value() const {
    refresh();
    return value_;
}

float TouchStick::getAxis(const std::string& axis) const { return axisOf(value(), axis); }

bool TouchStick::isFingerDown() const {
    refresh();
    return finger_ >= 0;
}

void TouchStick::update() { refresh(); }

void TouchStick::onDisable() {
    finger_ = -1;
    value_ = {0, 0};
}

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(TouchStick, TouchArea, MORVA_FIELD(deadZone) MORVA_FIELD(keyboard)
                                   .property<float>("horizontal", &TouchStick::horizontal, nullptr)
                                   .property<float>("vertical", &TouchStick::vertical, nullptr))
// clang-format on
// clang-format on
} // namespace morva
