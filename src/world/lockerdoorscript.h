#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A locker door: its open clip makes it "Untagged" at once (nothing to work
// on it any more); no sound, no settle, no resting tag.
class lockerdoorscript : public Behaviour {
public:
    bool doorOpen = false;
    void update() override;
};

} // namespace morva
