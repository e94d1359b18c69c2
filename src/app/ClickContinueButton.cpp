/*
 * A click asks for an ad, starts the scene load, then swaps the button for the loading screen and
 * plays the click sound. start() connects the button to this handler.
 */
#include "app/ClickContinueButton.h"

#include "ads/MyAdsManager.h"
#include "audio/ButtonClicks.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void ClickContinueButton::start() {
    btn1->onClick.addListener([this] { onClick(); }, this);
}

void ClickContinueButton::onClick() {
    if (buttonPressed) return;
    // A scene without an ads manager skips the ad and the banner call and still goes on to the
    // load.
    if (auto* ads = engine().findObjectOfType<MyAdsManager>()) {
        ads->playAdBetweenInterfaces();
        ads->hideBanner();
    }
    engine().loadScene("Scene");
    LoadingScreen->setActive(true);
    ljudHolder->requireComponent<ButtonClicks>().clickButton();
    button->setActive(false);
}

// clang-format off
// clang-format off
MORVA_REGISTER(ClickContinueButton, MORVA_FIELD(LoadingScreen) MORVA_FIELD(ljudHolder) MORVA_FIELD(button)
                                        MORVA_FIELD(btn1) MORVA_FIELD(buttonPressed) MORVA_OP(onClick))
// clang-format on
// clang-format on

} // namespace morva
