#include "app/ClickCloseButton.h"

#include "app/StoredSettings.h"
#include "app/TextureButtons.h"
#include "audio/ButtonClicks.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/ScreenTexture.h"
#include "player/SensitivitySlider.h"

namespace morva {

void ClickCloseButton::update() {
    if (!touchOver(engine(), component<ScreenTexture>(), TouchPhase::Began)) return;
    // The look sensitivity is kept when the screen closes, not while it moves.
    if (auto* slider = OptionsMenu->getComponentInChildren<SensitivitySlider>(true))
        StoredSettings(engine().settings()).setSensitivity(static_cast<int>(slider->hSliderValue));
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
