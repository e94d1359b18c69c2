#include "app/start.h"

#include "ads/CrossPromotion.h"
#include "ads/MyAdsManager.h"
#include "platform/app/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void StartMenu::start() {
    if (auto* promo = engine().findObjectOfType<CrossPromotion>()) promo->showCrossPromotionNow();
    MyAdsManager::instance(engine()).LoadBanner("top");
}

void StartMenu::QuitGame() { engine().service<AppServices>().quit(); }

void StartMenu::MoreGames() { engine().service<AppServices>().openUrl(moreGamesUrl); }

namespace {
[[maybe_unused]] const bool registered = registerType<StartMenu>(
    "start", nullptr, false, [](TypeBuilder<StartMenu>& t) {
        using Self = StartMenu;
        t MORVA_FIELD(moreGamesUrl) MORVA_OP(QuitGame) MORVA_OP(MoreGames);
    });
}

} // namespace morva
