#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The guillotine's block. The melon fitted on the block is recorded here;
// the blade's fall that cuts it open reads it.
class giljotinTrigger : public Behaviour {
public:
    bool meloninPlace = false;
};

} // namespace morva
