#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Switches ambience like fadeBGsounds and also arms the landing thump below.
class fadeBGsoundsBR : public Behaviour {
public:
    ObjectRef Sound1;
    ObjectRef Sound2;
    ObjectRef landSoundTrigger;
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
