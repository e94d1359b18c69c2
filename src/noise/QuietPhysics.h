#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// A thing balanced on an edge: the player coming near sets it falling.
class disableKinematic : public Behaviour {
public:
    AudioClip sound;
    bool done = false;
    void onTriggerEnter(Collider& other) override;
};

// On the player: walking into a loose thing shoves it along.
class pushRigidbody : public Behaviour {
public:
    float pushPower = 2;
    void lateUpdate() override;
};

} // namespace morva
