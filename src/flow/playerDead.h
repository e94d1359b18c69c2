#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The game-over sequences on the game controller, one of which the day cycle
// starts when the days run out: each is a short scene in the house (the
// cellar, the guillotine, the car, the fall) that ends on the game-over text
// and goes back to the menu.
class playerDead : public Behaviour {
public:
    ObjectRef blackScreenTexture, cam1, cam2, endScene2, PlayerendScene3, player, morva, morvaOverPlayer;
    ObjectRef morvaOverPlayerAnim, MorvaEndPos, cellarDoor, gameController, bloodscreenEnd, gameOverText;
    ObjectRef gameOverTexture, soundHolder, musicHolder, musicHolderNM, BGnoiceHolder, carEngineSound;
    ObjectRef carEngineStart, carCrashSound, morvaLaughSound, playerInBed, giljoAnimHolder, giljoSoundHolder;
    ObjectRef morvaAnimHolder, morvaInCar, Motorhuv, Car, carReverseSound, carForwardSound, carSensors, carBumper;
    ObjectRef CarStartPos, GameOverScene4;
    // Set as each sequence starts; Morva's knock-downs leave no body while the first is.
    bool endSceneRunning = false, endSceneRunning2 = false, endSceneRunning3 = false;
    // How many times each sequence was started, for the day cycle's checks.
    int endScene4Runs = 0;
    int endScene3Runs = 0;
    int endScene2Runs = 0;
    int endSceneRuns = 0;
    int noMorvaRuns = 0;

    void startEndScene4();
    virtual Sequence startEndScene3();
    virtual Sequence startEndScene2();
    virtual Sequence startEndScene();
    virtual Sequence gameOverNoMorva();

private:
    // The last steps every game over shares: the text, its fade, the menu.
    Sequence endOnText();
    void toMenu();
    void hideMusic();
};

} // namespace morva
