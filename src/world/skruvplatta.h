#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A plate held by screws. The screwdriver marks a screw out and starts its
// sequence, which takes the screw away; once every screw is out the plate
// falls and uncovers what it hid.
class skruvplatta : public Behaviour {
public:
    bool skruv1 = false, skruv2 = false;
    ObjectRef Screw1, Screw2;
    bool skruvBorta = false; // every screw is out

    void update() override;
    Sequence Screw1Bort();
    Sequence Screw2Bort();
};

// The plate outside, held by four screws.
class skruvplattaOutside : public Behaviour {
public:
    bool skruv1 = false, skruv2 = false, skruv3 = false, skruv4 = false;
    ObjectRef Screw1, Screw2, Screw3, Screw4;
    bool skruvBorta = false;

    void update() override;
    Sequence Screw1Bort();
    Sequence Screw2Bort();
    Sequence Screw3Bort();
    Sequence Screw4Bort();
};

} // namespace morva
