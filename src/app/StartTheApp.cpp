#include "app/StartTheApp.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void StartTheApp::start() {
    const bool answered = StoredSettings(engine().settings()).consentAnswered();
    GDPRmenu->setActive(!answered);
    menuButtons->setActive(answered);
}

// clang-format off
// clang-format off
MORVA_REGISTER(StartTheApp, MORVA_FIELD(GDPRmenu) MORVA_FIELD(menuButtons))
// clang-format on
// clang-format on

} // namespace morva
