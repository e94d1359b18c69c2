#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Brings Morva back after a knock-out, on the game controller. Her reaction
// to a dart, a shot, the car or the freeze trap calls setTime() (or
// setTime2() for the longer knock-outs) and then sets startTimer (or
// startTimer2); when the countdown runs out, or the player dies meanwhile,
// she stands up again at one of her four start places with her hurts and
// her chase forgotten.
class morvaRestart : public Behaviour {
public:
    ObjectRef Morva, MorvaBody, MorvaEyeLock;
    ObjectRef MorvaStartPos1, MorvaStartPos2, MorvaStartPos3, MorvaStartPos4;
    float timerCount = 0; // seconds left
    bool startTimer = false, startTimer2 = false;
    float RandomNR = 0;         // the start place drawn last (1 to 4)
    bool playerFallDead = false; // the player died while she lay knocked out

    void update() override;

    // Load the countdown for the stored difficulty (Practice leaves it as it is).
    void setTime();
    void setTime2();
    // Her knock-out state cleared, without moving her.
    void noArrow();

private:
    void countDown(bool& running, float dt);
    void bringBack();
};

} // namespace morva
