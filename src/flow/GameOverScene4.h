#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The fall, the fourth game over: shown by the game-over choice, the scene
// plays itself out: Morva pushes the player from high up, the wind, her
// voice, the blow, the landing on the trap below, then the menu.
class GameOverScene4 : public Behaviour {
public:
    ObjectRef AdsController, Morva, vindSound, blackScreenTexture, gameOverText, gameOverTexture;
    ObjectRef Beartrap, BeartrapNM;
    AudioClip smack, MorvaSound, playerLand;

    void start() override;

private:
    Sequence run();
    void playHere(const AudioClip& clip);
};

} // namespace morva
