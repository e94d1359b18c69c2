#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The well's winch. The handle fitted on the winch is recorded here; the
// cranking that winds the rope up reads it.
class playerVevar : public Behaviour {
public:
    bool vevInPlace = false;
};

} // namespace morva
