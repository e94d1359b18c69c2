#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A doorway between two ambiences: walking through fades `Sound1`'s layer
// out and `Sound2`'s in.
class fadeBGsounds : public Behaviour {
public:
    ObjectRef Sound1;
    ObjectRef Sound2;
    void onTriggerEnter(Collider& other) override;
};

// Switches two ambience layers: Sound1 out, Sound2 in.
void crossAmbience(const ObjectRef& out, const ObjectRef& in);

} // namespace morva
