#include "platform/input/TouchPad.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace morva {

PixelRect TouchPad::screenRect() const {
    const PixelRect screen{0, 0, float(engine().screenWidth()), float(engine().screenHeight())};
    return anchoredRect(screen, anchorMin, anchorMax, offsetMin, offsetMax);
}

void TouchPad::setPixelRect(const PixelRect& r) {
    anchorMin = anchorMax = {0, 0};
    offsetMin = r.min();
    offsetMax = r.max();
}

void TouchPad::refresh() const {
    const Input* in = engine().findService<Input>();
    const uint64_t frame = in ? in->inputFrame() : 0;
    if (in && frame_ == frame) return;
    frame_ = frame;
    axes_ = {0, 0};
    if (!in || !isActiveAndEnabled()) {
        finger_ = -1;
        return;
    }
    if (finger_ >= 0) {
        const Touch* t = in->findTouch(finger_);
        if (t) axes_ = t->deltaPosition * scale;
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) finger_ = -1;
    }
    if (finger_ < 0) {
        const PixelRect area = screenRect();
        for (const Touch& t : in->touches())
            if (t.phase == TouchPhase::Began && !in->touchClaimed(t.fingerId) && area.contains(t.position)) {
                finger_ = t.fingerId;  // no movement yet on the frame it lands
                break;
            }
    }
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
MORVA_REGISTER(TouchPad, MORVA_FIELD(anchorMin) MORVA_FIELD(anchorMax) MORVA_FIELD(offsetMin) MORVA_FIELD(offsetMax)
                             MORVA_FIELD(scale) MORVA_FIELD(mouseLook)
                                 .property<float>("horizontal", &TouchPad::horizontal, nullptr)
                                 .property<float>("vertical", &TouchPad::vertical, nullptr))
} // namespace morva
