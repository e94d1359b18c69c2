#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The end of the day after Morva pulls the player from under a bed, on the
// game controller. Her bed check starts it; its steps come with the end of
// the day.
class playerCaughtUnderBed : public Behaviour {
public:
    virtual Sequence EndDayUnderBed();
};

} // namespace morva
