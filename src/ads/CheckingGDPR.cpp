#include "ads/CheckingGDPR.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

namespace {
void answer(CheckingGDPR& screen) {
    screen.GDPRmenu->setActive(false);
    screen.menuButtons->setActive(true);
    screen.engine().settings().set("GDPRoption", 1);
}
}  // namespace

void CheckingGDPR::AcceptGdprButton() { answer(*this); }
void CheckingGDPR::RejectGdprButton() { answer(*this); }

MORVA_REGISTER(CheckingGDPR,
               MORVA_FIELD(GDPRmenu) MORVA_FIELD(menuButtons) MORVA_OP(AcceptGdprButton) MORVA_OP(RejectGdprButton))

} // namespace morva
