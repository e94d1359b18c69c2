/*
 * Handles and draws immediate controls: each call reads the touches, appends its items to items_
 * and returns at once. The only state kept between frames is drag_, which ties one finger to one
 * control. Controls are numbered by the order of the slider calls after beginFrame, so that order
 * must stay the same while a drag lasts.
 */
#include "platform/ui/Gui.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace morva {

void Gui::beginFrame(const Input* input) {
    input_ = input;
    items_.clear();
    nextControl_ = 0;
    // A slider that was not drawn last frame lets go of its finger.
    if (drag_ && !drag_->seen) drag_.reset();
    // Set again by the slider that owns the drag; if still false at the next beginFrame, the drag
    // is dropped.
    if (drag_) drag_->seen = false;
}

float Gui::horizontalSlider(const PixelRect& rawRect, float value, float min, float max, const GuiSliderStyle& style) {
    const PixelRect rect = rawRect.normalized();
    const int id = nextControl_++;
    // min may be greater than max, which gives a slider falling from left to right; only the clamp
    // needs them in order.
    const float lo = std::min(min, max), hi = std::max(min, max);
    if (!std::isfinite(value)) value = min;
    value = std::clamp(value, lo, hi);
    const float thumbW = std::min(style.thumbWidth > 0 ? style.thumbWidth : rect.height, rect.width);
    const float travel = rect.width - thumbW;
    auto valueAt = [&](float x) {
        // The finger holds the middle of the thumb. With rect.x 100, width 220 and thumb 20,
        // travel is 200, so x = 160 gives (160 - 100 - 10) / 200 = 0.25.
        const float t = travel > 0 ? std::clamp((x - rect.x - thumbW * 0.5f) / travel, 0.0f, 1.0f) : 0.0f;
        return min + (max - min) * t;
    };

    if (input_) {
        if (drag_ && drag_->control == id) {
            drag_->seen = true;
            const Touch* t = input_->findTouch(drag_->finger);
            if (t) value = valueAt(t->position.x);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) drag_.reset();
        } else if (!drag_) {
            for (const Touch& t : input_->touches())
                if (t.phase == TouchPhase::Began && rect.contains(t.position)) {
                    drag_ = Drag{id, t.fingerId, true};
                    value = valueAt(t.position.x);
                    break;
                }
        }
    }

    // Equal limits leave no range to divide by, so the thumb stays at the left.
    const float t = hi > lo ? (value - min) / (max - min) : 0.0f;
    box(rect, style.track);
    box({rect.x + travel * t, rect.y, thumbW, rect.height}, style.thumb);
    return value;
}

void Gui::label(const PixelRect& rect, const std::string& text, float fontSize, Color color, UiDrawItem::Align align) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.min = rect.normalized().min();
    item.max = rect.normalized().max();
    item.color = color;
    item.text = text;
    item.fontSize = fontSize;
    item.align = align;
    items_.push_back(std::move(item));
}

void Gui::box(const PixelRect& rect, const GuiStyle& style) {
    UiDrawItem item;
    item.min = rect.normalized().min();
    item.max = rect.normalized().max();
    item.color = style.color;
    item.texture = style.texture;
    items_.push_back(std::move(item));
}

} // namespace morva
