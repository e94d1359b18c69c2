#include "platform/ui/Button.h"

#include "platform/core/Registry.h"

namespace morva {

Color Selectable::tint(bool hovered) const {
    if (!isInteractable()) return disabledColor;
    if (isPressed()) return pressedColor;
    return hovered ? highlightedColor : normalColor;
}

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke(*this, "onClick");
    return true;
}

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER_ABSTRACT(Selectable, MORVA_FIELD(interactable) MORVA_FIELD(normalColor) MORVA_FIELD(highlightedColor) MORVA_FIELD(pressedColor)
                                        MORVA_FIELD(disabledColor) MORVA_OP(click))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER_DERIVED(Button, Selectable, )
// clang-format on
// clang-format on
} // namespace morva
