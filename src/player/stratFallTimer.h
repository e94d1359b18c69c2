#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A drop the player may not survive: entering arms the fall timer and
// switches the ambience from `Sound1` to `Sound2`.
class stratFallTimer : public Behaviour {
public:
    ObjectRef player;
    ObjectRef Sound1;
    ObjectRef Sound2;
    void onTriggerEnter(Collider& other) override;
};

} // namespace morva
