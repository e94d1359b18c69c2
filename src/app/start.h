#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The menu scene's "start" behaviour (scene type name "start"; the C++ name
// differs because a class cannot have a member named like itself): the
// cross-promotion panel and the banner at start, quit and more games.
class StartMenu : public Behaviour {
public:
    std::string moreGamesUrl = "https://morva.example.org/games";
    void start() override;
    void QuitGame();
    void MoreGames();
};

} // namespace morva
