#include "flow/FetchAds.h"

#include "flow/SceneToggles.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void FetchAds::toMainMenu() {
    engine().setTimeScale(1);
    showIf(blackScreen, true);
    showIf(optionMenu, false);
    showIf(morva, false);
    engine().loadScene("Menu");
}

void FetchAds::readyToMainMenu() {
    engine().setTimeScale(1);
    engine().loadScene("Menu");
}

// clang-format off
MORVA_REGISTER(FetchAds, MORVA_FIELD(blackScreen) MORVA_FIELD(optionMenu) MORVA_FIELD(morva)
    MORVA_OP(toMainMenu) MORVA_OP(readyToMainMenu))
// clang-format on

} // namespace morva
