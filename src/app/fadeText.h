#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The texture Play button: fades in, then opens the difficulty screen when
// touched.
class fadeText : public Behaviour {
public:
    ObjectRef text; // the object whose screen texture is the button
    float fadeTextSpeed = 1;
    bool buttonReady = false;
    bool scriptReady = false;
    ObjectRef ljudHolder, difficultyMenu, Menu, helpButton, quitButton, moreGamesButton;
    std::string buttonEffect; // texture names
    std::string playButton;

    void start() override;
    void update() override;

private:
    Sequence fadeIn(bool again);
    SequenceHandle fading_;
};

} // namespace morva
