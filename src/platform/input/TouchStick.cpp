#include "platform/input/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace morva {

PixelRect TouchStick::screenRect() const {
    const PixelRect screen{0, 0, float(engine().screenWidth()), float(engine().screenHeight())};
    return anchoredRect(screen, anchorMin, anchorMax, offsetMin, offsetMax);
}

void TouchStick::setPixelRect(const PixelRect& r) {
    anchorMin = anchorMax = {0, 0};
    offsetMin = r.min();
    offsetMax = r.max();
}

void TouchStick::refresh() const {
    const Input* in = engine().findService<Input>();
    const uint64_t frame = in ? in->inputFrame() : 0;
    if (in && frame_ == frame) return;
    frame_ = frame;
    value_ = {0, 0};
    if (!in || !isActiveAndEnabled()) {
        finger_ = -1;
        return;
    }
    const PixelRect area = screenRect().normalized();
    if (finger_ < 0)
        for (const Touch& t : in->touches())
            if (t.phase == TouchPhase::Began && !in->touchClaimed(t.fingerId) && area.contains(t.position)) {
                finger_ = t.fingerId;
                break;
            }
    Vec2 v{0, 0};
    if (finger_ >= 0) {
        const Touch* t = in->findTouch(finger_);
        if (t && area.width > 0 && area.height > 0) {
            const Vec2 half = area.size() * 0.5f;
            v = glm::clamp((t->position - area.centre()) / half, Vec2(-1), Vec2(1));
        }
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            finger_ = -1;
            v = {0, 0};  // a released stick springs back
        }
    } else if (keyboard) {
        v = in->moveVector();
    }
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
MORVA_REGISTER(TouchStick, MORVA_FIELD(anchorMin) MORVA_FIELD(anchorMax) MORVA_FIELD(offsetMin)
                               MORVA_FIELD(offsetMax) MORVA_FIELD(deadZone) MORVA_FIELD(keyboard)
                                   .property<float>("horizontal", &TouchStick::horizontal, nullptr)
                                   .property<float>("vertical", &TouchStick::vertical, nullptr))
} // namespace morva
