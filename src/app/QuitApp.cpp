/*
 * Quits when a touch ends on the texture, so a finger that slides off before lifting does nothing.
 * touchOver skips touches claimed by a canvas widget lying over the button.
 */
#include "app/QuitApp.h"

#include "app/TextureButtons.h"
#include "audio/soundEffectsMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/ScreenTexture.h"

namespace morva {

void QuitApp::update() {
    if (!touchOver(engine(), component<ScreenTexture>(), TouchPhase::Ended)) return;
    ljudHolder->requireComponent<soundEffectsMenu>().buttonClick();
    engine().quit();
}

// clang-format off
// clang-format off
MORVA_REGISTER(QuitApp, MORVA_FIELD(Menu) MORVA_FIELD(difficultyMenu) MORVA_FIELD(ljudHolder))
// clang-format on
// clang-format on

} // namespace morva
