#include "flow/theEndCarEscape.h"

#include "app/StoredSettings.h"
#include "audio/fadeUpDownMorvaHunt.h"
#include "flow/FetchAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void theEndCarEscape::start() { startSequence(run()); }

Sequence theEndCarEscape::run() {
    // The music is a nicety: without it the drive still ends in the menu.
    if (MorvaHuntMusicHolder)
        if (auto* music = MorvaHuntMusicHolder->getComponent<fadeUpDownMorvaHunt>()) music->morvaDead = true;
    co_await wait(time);
    theEndText->setActive(true);
    co_await wait(time2);
    // Stored before the menu is asked for, whatever the timing of the load.
    StoredSettings(engine().settings()).setTeddyInPlace(false);
    GameController->requireComponent<FetchAds>().toMainMenu();
}

// clang-format off
MORVA_REGISTER(theEndCarEscape, MORVA_FIELD(GameController) MORVA_FIELD(theEndText) MORVA_FIELD(MorvaHuntMusicHolder)
    MORVA_FIELD(time) MORVA_FIELD(time2))
// clang-format on

} // namespace morva
