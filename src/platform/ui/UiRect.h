#pragma once
#include <optional>

#include "platform/input/PixelRect.h"
#include "platform/ui/UiElement.h"

namespace morva {

// Where a widget sits inside its parent's rectangle: anchors are fractions
// of the parent (0..1), offsets reference pixels added to the anchored
// corners (scaled by the canvas). The default fills the parent. An object
// under a canvas without a UiRect fills its parent.
class UiRect : public UiElement {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};
    Vec2 offsetMax{0, 0};

    Kind uiKind() const override { return Kind::Rect; }

    // A box of `size` centred `position` away from one anchor point.
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    PixelRect rectIn(const PixelRect& parent, float scale) const {
        return anchoredRect(parent, anchorMin, anchorMax, offsetMin, offsetMax, scale);
    }
    // This object's rectangle on screen now; none when it is not under a canvas.
    std::optional<PixelRect> screenRect() const;
};

// The on-screen rectangle of any object in a canvas tree (none outside one).
std::optional<PixelRect> uiScreenRect(const GameObject& obj);

} // namespace morva
