#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The one ads manager of the run (it survives scene loads). This build
// ships no ad network: banners and interstitials are requested from a local
// provider that never has an ad, so nothing shows; the requests are counted.
class MyAdsManager : public Behaviour {
public:
    bool bannerVisible = false;
    std::string bannerPosition;
    int interstitialShowCount = 0;
    int rewardUser = 0;
    // The player's consent answer as handed to the providers: personalised
    // ads only after a "yes" (`adsPersonalised` = 1).
    bool personalisedAds = false;

    // The living instance: the first ads manager of the running game.
    static MyAdsManager& instance(Engine& engine);

    void awake() override;
    void start() override; // starts the providers with the stored consent answer
    // The answer changed: the providers are started again with it.
    void consentChanged();
    void LoadBanner(std::string position);
    void showBanner();
    void hideBanner();
    void playAdBetweenInterfaces();
};

} // namespace morva
