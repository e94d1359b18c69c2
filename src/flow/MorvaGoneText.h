#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The extra-day notice: while textOnOff is set its image shows; after 5 s it
// hides again and clears the flag.
class MorvaGoneText : public Behaviour {
public:
    bool textOnOff = false;
    float timer = 0;
    void update() override;
};

} // namespace morva
