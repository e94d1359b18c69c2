#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace morva {

// A push button: listeners run when a tap on it completes (press and release
// over the button), or when click() is called.
//   button.onClick.addListener([this] { openMenu(); }, this);
class Button : public Selectable {
public:
    UiEvent<> onClick;
    // Runs the listeners when the button is active and interactable.
    bool click() override;
};

} // namespace morva
