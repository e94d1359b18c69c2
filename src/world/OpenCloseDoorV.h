#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace morva {

// A two-leaf door that can be smashed: each leaf (H and V) opens and closes
// by its clips and settles in 1 s; once its health is gone it breaks, and
// the wreck is taken away 10 s later.
class OpenCloseDoorV : public Behaviour {
public:
    bool doorOpen = false;
    float doorHealth = 100;
    bool doorDead = false;
    ObjectRef doorStop;
    AudioClip doorDeadLjud;

    void start() override;
    void update() override;

private:
    Sequence settle(const char* tag);
};

} // namespace morva
