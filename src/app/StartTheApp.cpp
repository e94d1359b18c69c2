#include "app/StartTheApp.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void StartTheApp::start() {
    const bool answered = engine().settings().get("GDPRoption") != 0;
    GDPRmenu->setActive(!answered);
    menuButtons->setActive(answered);
}

MORVA_REGISTER(StartTheApp, MORVA_FIELD(GDPRmenu) MORVA_FIELD(menuButtons))

} // namespace morva
