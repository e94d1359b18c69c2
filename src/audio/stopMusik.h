#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The in-game music switch on a music source: follows and writes the stored
// "musikOnOff" (0 = music on).
class stopMusik : public Behaviour {
public:
    bool musicOnOff = true;
    void start() override;
    void turnOn();
    void turnOff();
};

} // namespace morva
