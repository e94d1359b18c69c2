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

// On the player: falling out of the house onto the catch floor below it puts
// the player back inside, with the inside's ambience.
class playerResetFloor : public Behaviour {
public:
    ObjectRef player, playerResetPos, Sound1, Sound2;
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
