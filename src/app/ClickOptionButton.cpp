/*
 * Polls the first touch each frame and carries the press from frame to frame in buttonPressed: a
 * touch on the texture sets it, and the touch's disappearance while it is set counts as the
 * release that opens the options.
 */
#include "app/ClickOptionButton.h"

#include "app/TextureButtons.h"
#include "audio/ButtonClicks.h"
#include "platform/core/Registry.h"
#include "platform/ui/ScreenTexture.h"

namespace morva {

void ClickOptionButton::update() {
    const Vec3 pressedAt{-0.25f, -0.04f, 2}, restAt{-0.28f, -0.04f, 2};
    const Touch* touch = firstTouch(engine());
    if (touch) {
        if (component<ScreenTexture>().hitTest(touch->position)) {
            buttonPressed = true;
            transform().setLocalPosition(pressedAt);
            if (!buttonsounds) {
                buttonsounds = true;
                ljudHolder->requireComponent<ButtonClicks>().clickButton();
            }
        } else {
            // Sliding off cancels the press, so lifting the finger there opens nothing. Sliding
            // back on counts as a new press and clicks again.
            transform().setLocalPosition(restAt);
            buttonPressed = false;
            buttonsounds = false;
        }
    } else if (buttonPressed) {
        transform().setLocalPosition(restAt);
        buttonPressed = false;
        OptionsMenu->setActive(true);
        MenuButtons->setActive(false);
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(ClickOptionButton, MORVA_FIELD(ljudHolder) MORVA_FIELD(buttonPressed) MORVA_FIELD(buttonsounds)
                                      MORVA_FIELD(OptionsMenu) MORVA_FIELD(MenuButtons))
// clang-format on
// clang-format on

} // namespace morva
