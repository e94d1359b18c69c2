#pragma once
#include "platform/core/Component.h"

namespace morva {

// Base of the canvas components, so the layout pass sorts an object's
// components with one cast each.
class UiElement : public Component {
public:
    enum class Kind { Canvas, Rect, Image, Text, Selectable };
    virtual Kind uiKind() const = 0;
};

} // namespace morva
