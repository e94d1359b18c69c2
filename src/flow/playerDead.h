#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Death and game-over sequences on the game controller. The day cycle calls
// them when the days run out; the sequences themselves are filled in with
// the endings.
class playerDead : public Behaviour {
public:
    // How many times each sequence was started, for the day cycle's checks.
    int endScene4Runs = 0;
    int endScene3Runs = 0;
    int endScene2Runs = 0;
    int endSceneRuns = 0;
    int noMorvaRuns = 0;

    void startEndScene4();
    Sequence startEndScene3();
    Sequence startEndScene2();
    Sequence startEndScene();
    Sequence gameOverNoMorva();
};

} // namespace morva
