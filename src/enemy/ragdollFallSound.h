#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The thud of her body meeting the floor.
class ragdollFallSound : public Behaviour {
public:
    AudioClip ObjectLjud;
    void onTriggerEnter(Collider& other) override;

private:
    bool played_ = false;
};

} // namespace morva
