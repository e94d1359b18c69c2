#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace morva {

// Wires its object's button, in the scene, to a registered operation of a
// behaviour: "target" object, its "component" type and the "operation" name,
// with an optional text or number "argument". Screens whose buttons only call
// an operation (consent, quit, more games) need no code of their own.
class ButtonCall : public Behaviour {
public:
    ObjectRef target;
    std::string component;
    std::string operation;
    std::string argument;
    void start() override;
    void invoke();
};

} // namespace morva
