#include "ads/CheckingGDPR.h"

#include "ads/MyAdsManager.h"
#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void CheckingGDPR::answer(bool personalised) {
    StoredSettings prefs(engine().settings());
    // The answer first: a failed write must not leave the question marked answered.
    prefs.setAdsPersonalised(personalised);
    prefs.setConsentAnswered();
    if (auto* ads = engine().findObjectOfType<MyAdsManager>()) ads->consentChanged();
    GDPRmenu->setActive(false);
    menuButtons->setActive(true);
}

void CheckingGDPR::AcceptGdprButton() { answer(true); }
void CheckingGDPR::RejectGdprButton() { answer(false); }

MORVA_REGISTER(CheckingGDPR,
               MORVA_FIELD(GDPRmenu) MORVA_FIELD(menuButtons) MORVA_OP(AcceptGdprButton) MORVA_OP(RejectGdprButton))

} // namespace morva
