#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A place too low to stand up in (the duct's mouths): no crouch button there.
class hideCrouchButton : public Behaviour {
public:
    ObjectRef crouchButton;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace morva
