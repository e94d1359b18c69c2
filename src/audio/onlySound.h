#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// An object that sounds when it lands on a floor (tagged "golv").
class onlySound : public Behaviour {
public:
    AudioClip ObjectLjud;
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
