#include "app/checkIfEnabled.h"

#include "app/fadeText.h"
#include "platform/core/Registry.h"

namespace morva {

void checkIfEnabled::start() { wasActive_ = Menu->activeInHierarchy(); }

// Only when the menu becomes active again: asking every frame would restart
// the button's fade-in forever and it would never become pressable.
void checkIfEnabled::update() {
    const bool active = Menu->activeInHierarchy();
    if (active && !wasActive_) playButton->requireComponent<fadeText>().scriptReady = true;
    wasActive_ = active;
}

// clang-format off
// clang-format off
MORVA_REGISTER(checkIfEnabled, MORVA_FIELD(Menu) MORVA_FIELD(playButton))
// clang-format on
// clang-format on

} // namespace morva
