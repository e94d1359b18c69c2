#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiElement.h"

namespace morva {

using TextAlignment = UiDrawItem::Align;
template <> struct EnumNames<UiDrawItem::Align> {
    static std::vector<std::string> names() { return {"Left", "Center", "Right"}; }
};

// A text drawn inside its object's rectangle, wrapped to its width.
class Text : public UiElement {
public:
    std::string text;
    int fontSize = 24; // reference pixels
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    bool raycastTarget = false; // labels let touches through to what lies under them

    Kind uiKind() const override { return Kind::Text; }
};

} // namespace morva
