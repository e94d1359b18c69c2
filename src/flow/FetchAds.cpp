#include "flow/FetchAds.h"

#include "app/StoredSettings.h"
#include "flow/SceneToggles.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void FetchAds::toMainMenu() {
    engine().setTimeScale(1);
    // A teddy put back in a game that was lost belongs to that game, not to
    // the ending of the next one.
    StoredSettings(engine().settings()).setTeddyInPlace(false);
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
