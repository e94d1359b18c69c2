#pragma once
#include "platform/core/Math.h"
#include "platform/ui/UiElement.h"

namespace morva {

// A widget the user can act on: button, toggle, drop-down. A widget that is
// not interactable is drawn greyed and ignores touches and clicks.
class Selectable : public UiElement {
public:
    bool interactable = true;
    // Tints of the image on the same object.
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{1.25f, 1.2f, 1.15f, 1}; // under the mouse pointer
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Kind uiKind() const override { return Kind::Selectable; }
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return presses_ > 0; }
    Color tint(bool hovered = false) const;

    // What one tap does (also the scripts' "press"): false when the widget
    // refused it (inactive or not interactable).
    virtual bool click() = 0;

private:
    friend class UiService;
    int presses_ = 0; // fingers (or keys) holding it down
};

} // namespace morva
