/*
 * A click switches the loading screen on before the buttons and the background go off, then plays
 * the click sound. No load is requested here; start() only connects the button to this handler.
 */
#include "app/ClickContinueButton2.h"

#include "audio/ButtonClicks.h"
#include "platform/core/Registry.h"

namespace morva {

void ClickContinueButton2::start() {
    btn1->onClick.addListener([this] { onClick(); }, this);
}

void ClickContinueButton2::onClick() {
    LoadingScreen->setActive(true);
    allButtons->setActive(false);
    optionBackground->setActive(false);
    ljudHolder->requireComponent<ButtonClicks>().clickButton();
}

// clang-format off
// clang-format off
MORVA_REGISTER(ClickContinueButton2, MORVA_FIELD(LoadingScreen) MORVA_FIELD(allButtons) MORVA_FIELD(optionBackground)
                                         MORVA_FIELD(ljudHolder) MORVA_FIELD(btn1) MORVA_OP(onClick))
// clang-format on
// clang-format on

} // namespace morva
