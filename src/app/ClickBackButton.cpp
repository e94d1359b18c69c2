/*
 * Polls on each update for a touch on its own screen texture, then swaps the difficulty screen for
 * the menu.
 */
#include "app/ClickBackButton.h"

#include "app/TextureButtons.h"
#include "audio/soundEffectsMenu.h"
#include "platform/core/Registry.h"
#include "platform/ui/ScreenTexture.h"

namespace morva {

void ClickBackButton::update() {
    // Waits for Ended, so the finger has lifted before the menu appears.
    if (!touchOver(engine(), component<ScreenTexture>(), TouchPhase::Ended)) return;
    ljudHolder->requireComponent<soundEffectsMenu>().buttonClick();
    difficultyMenu->setActive(false);
    Menu->setActive(true);
}

// clang-format off
// clang-format off
MORVA_REGISTER(ClickBackButton, MORVA_FIELD(Menu) MORVA_FIELD(difficultyMenu) MORVA_FIELD(ljudHolder))
// clang-format on
// clang-format on

} // namespace morva
