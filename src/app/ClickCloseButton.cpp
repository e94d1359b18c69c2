#include "app/ClickCloseButton.h"

#include "app/TextureButtons.h"
#include "audio/ButtonClicks.h"
#include "platform/core/Registry.h"
#include "platform/ui/ScreenTexture.h"

namespace morva {

void ClickCloseButton::update() {
    if (!touchOver(engine(), component<ScreenTexture>(), TouchPhase::Began)) return;
    OptionsMenu->setActive(false);
    MenuButtons->setActive(true);
    ljudHolder->requireComponent<ButtonClicks>().clickButton();
}

// clang-format off
// clang-format off
MORVA_REGISTER(ClickCloseButton, MORVA_FIELD(OptionsMenu) MORVA_FIELD(MenuButtons) MORVA_FIELD(ljudHolder))
// clang-format on
// clang-format on

} // namespace morva
