/*
 * The first click swaps the menu's background and buttons for those of the next screen and plays
 * the click sound. start() connects the button to that handler.
 */
#include "app/ClickPlayButton.h"

#include "audio/ButtonClicks.h"
#include "platform/core/Registry.h"

namespace morva {

void ClickPlayButton::start() {
    btn1->onClick.addListener([this] { onClick(); }, this);
}

void ClickPlayButton::onClick() {
    if (buttonPressed) return;
    // Nothing in this class clears the flag, so later clicks return early even if the menu is
    // shown again.
    buttonPressed = true;
    Menubackground->setActive(false);
    optionbackground->setActive(true);
    allButtons->setActive(false);
    OptionButtons->setActive(true);
    ljudHolder->requireComponent<ButtonClicks>().clickButton();
}

// clang-format off
// clang-format off
MORVA_REGISTER(ClickPlayButton, MORVA_FIELD(allButtons) MORVA_FIELD(ljudHolder) MORVA_FIELD(OptionButtons)
                                    MORVA_FIELD(Menubackground) MORVA_FIELD(optionbackground) MORVA_FIELD(buttonPressed)
                                        MORVA_FIELD(btn1) MORVA_OP(onClick))
// clang-format on
// clang-format on

} // namespace morva
