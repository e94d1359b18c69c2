#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A volume close around a corner: a player in it who is already near Morva
// is seen even where her eye's line is cut.
class morvaSeePlayerTrigger : public Behaviour {
public:
    ObjectRef morva;

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void seen(Collider& other);
};

} // namespace morva
