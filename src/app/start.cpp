/*
 * Handles the menu's start-up promotion, quitting, the more-games link and a timed notice for when
 * that link does not open. A failure is learned either at once from openUrl or later through the
 * failure count that update polls. Both paths end in tellNoBrowser, which starts the timer that
 * update runs.
 */
#include "app/start.h"

#include "ads/CrossPromotion.h"
#include "ads/MyAdsManager.h"
#include "platform/app/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void StartMenu::start() {
    if (moreGamesUrl.empty()) moreGamesUrl = MORVA_MORE_GAMES_URL;
    if (GameObject* t = noBrowserText.get()) t->setActive(false);
    if (auto* promo = engine().findObjectOfType<CrossPromotion>()) promo->showCrossPromotionNow();
    MyAdsManager::instance(engine()).LoadBanner("top");
}

void StartMenu::update() {
    // The opener runs on its own; its failure shows up a few frames later.
    if (failedBefore_ >= 0)
        if (auto* app = engine().findService<AppServices>(); app && app->failedOpens() > failedBefore_) {
            failedBefore_ = -1;
            tellNoBrowser();
        }
    if (shownFor_ < 0) return;
    // Unscaled time, so the notice still expires at time scale 0.
    shownFor_ += engine().time().unscaledDeltaTime;
    if (shownFor_ >= noBrowserSeconds) {
        shownFor_ = -1;
        noBrowserText->setActive(false);
    }
}

void StartMenu::QuitGame() { engine().service<AppServices>().quit(); }

void StartMenu::MoreGames() {
    auto& app = engine().service<AppServices>();
    // Read before the request so a new failure stands out: with 2 before, a count of 3 in update
    // shows the notice.
    const int failed = app.failedOpens();
    if (app.openUrl(moreGamesUrl)) failedBefore_ = failed;
    else tellNoBrowser();
}

void StartMenu::tellNoBrowser() {
    // Without a text the timer stays at -1, so update returns before it would use the text.
    if (!noBrowserText.get()) return;
    noBrowserText->setActive(true);
    shownFor_ = 0;
}

namespace {
[[maybe_unused]] const bool registered =
    registerType<StartMenu>("start", nullptr, false, [](TypeBuilder<StartMenu>& t) {
        using Self = StartMenu;
        t MORVA_FIELD(moreGamesUrl) MORVA_FIELD(noBrowserText) MORVA_FIELD(noBrowserSeconds) MORVA_OP(QuitGame)
            MORVA_OP(MoreGames);
    });
}

} // namespace morva
