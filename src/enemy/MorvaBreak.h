#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// Morva frozen by the freeze trap: a statue that stands a while, then falls
// apart with a crash, and 5 s later is gone and her comeback countdown runs.
class MorvaBreak : public Behaviour {
public:
    ObjectRef parent, gameController, top, head, leftArm, RightArm;
    AudioClip crashLjud;
    bool haveBreaked = false;
    float fadeStartTime = 0;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void startBrake();
    Sequence Destroytimer();

private:
    Sequence standStill();
};

} // namespace morva
