#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

class openDoors;

// The volumes inside and outside a jump window: standing in one lets the
// open button take the player through. Each also hands the open button its
// own window, as the house has more than one.
class CanJumpOut : public Behaviour {
public:
    ObjectRef player, winController;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    virtual bool& flag(openDoors& button) const;
};

} // namespace morva
