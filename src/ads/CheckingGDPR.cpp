#include "ads/CheckingGDPR.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

namespace {
void answer(CheckingGDPR& screen) {
    screen.GDPRmenu->setActive(false);
    screen.menuButtons->setActive(true);
    StoredSettings(screen.engine().settings()).setConsentAnswered();
}
}  // namespace

void CheckingGDPR::AcceptGdprButton() { answer(*this); }
void CheckingGDPR::RejectGdprButton() { answer(*this); }

MORVA_REGISTER(CheckingGDPR,
               MORVA_FIELD(GDPRmenu) MORVA_FIELD(menuButtons) MORVA_OP(AcceptGdprButton) MORVA_OP(RejectGdprButton))

} // namespace morva
