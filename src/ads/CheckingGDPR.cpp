/*
 * Stores the player's consent answer and swaps the screens around it. Both buttons go through
 * answer(), which writes the settings, has the ads manager reread them and then trades the consent
 * screen for the menu buttons. onEnable() fills the optional text from the same settings.
 */
#include "ads/CheckingGDPR.h"

#include "ads/MyAdsManager.h"
#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

namespace morva {

void CheckingGDPR::answer(bool personalised) {
    StoredSettings prefs(engine().settings());
    // The answer first: a failed write must not leave the question marked answered.
    prefs.setAdsPersonalised(personalised);
    prefs.setConsentAnswered();
    // The manager rereads the stored answer, so this has to follow the writes; with no manager
    // found, the answer is still stored.
    if (auto* ads = engine().findObjectOfType<MyAdsManager>()) ads->consentChanged();
    GDPRmenu->setActive(false);
    menuButtons->setActive(true);
}

void CheckingGDPR::onEnable() {
    auto* text = currentAnswerText.get() ? currentAnswerText->getComponent<Text>() : nullptr;
    if (!text) return;
    const StoredSettings prefs(engine().settings());
    text->text = !prefs.consentAnswered()  ? ""
                 : prefs.adsPersonalised() ? "Your answer so far: yes, personalised ads."
                                           : "Your answer so far: no personalised ads.";
}

void CheckingGDPR::AcceptGdprButton() { answer(true); }
void CheckingGDPR::RejectGdprButton() { answer(false); }

// clang-format off
// clang-format off
MORVA_REGISTER(CheckingGDPR, MORVA_FIELD(GDPRmenu) MORVA_FIELD(menuButtons) MORVA_FIELD(currentAnswerText)
                                 MORVA_OP(AcceptGdprButton) MORVA_OP(RejectGdprButton))
// clang-format on
// clang-format on

} // namespace morva
