#include "ads/MyAdsManager.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

MyAdsManager& MyAdsManager::instance(Engine& engine) {
    if (auto* m = engine.findObjectOfType<MyAdsManager>()) return *m;
    throw MissingReference("no ads manager in the game");
}

void MyAdsManager::awake() {
    // Every menu carries one so the game can start from any scene; the one
    // that came through a scene load stays and the newcomer goes.
    for (GameObject* o : engine().objects())
        if (o != &gameObject() && !o->destroying())
            if (auto* other = o->getComponent<MyAdsManager>(); other && other != this) {
                engine().destroy(gameObject());
                return;
            }
    engine().dontDestroyOnLoad(gameObject());
}

void MyAdsManager::start() { consentChanged(); }

void MyAdsManager::consentChanged() { personalisedAds = StoredSettings(engine().settings()).adsPersonalised(); }

void MyAdsManager::LoadBanner(std::string position) {
    hideBanner();
    bannerPosition = position == "bottom" ? "bottom" : "top";
    bannerVisible = true; // the local provider fills it with nothing
}

void MyAdsManager::showBanner() { LoadBanner("top"); }

void MyAdsManager::hideBanner() {
    bannerVisible = false;
    bannerPosition.clear();
}

void MyAdsManager::playAdBetweenInterfaces() {
    rewardUser = 0;
    ++interstitialShowCount; // no interstitial is ever ready locally
}

// clang-format off
// clang-format off
MORVA_REGISTER(MyAdsManager, MORVA_FIELD(bannerVisible) MORVA_FIELD(bannerPosition) MORVA_FIELD(interstitialShowCount)
                                 MORVA_FIELD(rewardUser) MORVA_FIELD(personalisedAds)
                                     MORVA_OP(consentChanged) MORVA_OP(LoadBanner) MORVA_OP(showBanner) MORVA_OP(hideBanner)
                                     MORVA_OP(playAdBetweenInterfaces))
// clang-format on
// clang-format on

} // namespace morva
