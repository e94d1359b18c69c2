#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The menu scene's "start" behaviour (scene type name "start"; the C++ name
// differs because a class cannot have a member named like itself): the
// cross-promotion panel and the banner at start, quit and more games.
class StartMenu : public Behaviour {
public:
    std::string moreGamesUrl; // the build's address (MORVA_MORE_GAMES_URL)
    ObjectRef noBrowserText;  // shown for a few seconds when no browser could be started
    float noBrowserSeconds = 4;
    void start() override;
    void update() override;
    void QuitGame();
    void MoreGames();

private:
    void tellNoBrowser();
    int failedBefore_ = -1; // the opener's failures before our last request
    float shownFor_ = -1;
};

} // namespace morva
