#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// An under-bed view. For now only the switch Morva sets when she looks under this bed.
class bedEyes2 : public Behaviour {
public:
    bool lookAtMorva = false;
};

} // namespace morva
