#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Outside the prison: Morva arriving the first time searches there briefly
// and laughs at the player she locked in; the player coming out here has
// escaped.
class morvaClosePrisondoor : public Behaviour {
public:
    ObjectRef prisonDoor, morva, morvaEyes, noiceObjects, planka1, planka2, planka3;
    bool doorClosed = false;
    ObjectRef camSound;
    bool firstTime = false, playerEscaped = false;

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
};

} // namespace morva
