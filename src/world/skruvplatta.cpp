/*
 * Lets a plate drop once all its screws are marked out. The flags and the screw sequences are
 * separate: ScrewNBort removes a screw object but sets no flag, and update looks at the flags
 * alone. Both plates share the two helper sequences.
 */
#include "world/skruvplatta.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"

namespace morva {

namespace {

constexpr float kScrewTurnSeconds = 0.8f; // the screw's own clip turns it out first
constexpr float kPlateHoldSeconds = 1;

// The screw comes by value, so the sequence keeps its own reference through the wait; the plate
// comes by reference and must outlive it.
Sequence takeScrewAway(Behaviour& plate, ObjectRef screw) {
    co_await wait(kScrewTurnSeconds);
    // The screw may have gone during the wait, so it is checked only now.
    if (screw.valid()) plate.engine().destroy(*screw);
}

Sequence plateFalls(Behaviour& plate) {
    // Counted from the last flag, not from the screw's removal: if both start together, the screw
    // goes at 0.8 s and the plate falls at 1 s.
    co_await wait(kPlateHoldSeconds);
    plate.component<RigidBody>().isKinematic = false;
}

} // namespace

void skruvplatta::update() {
    // skruvBorta is set before the sequence starts, so later frames can't start a second fall.
    if (skruvBorta || !(skruv1 && skruv2)) return;
    skruvBorta = true;
    startSequence(plateFalls(*this));
}
Sequence skruvplatta::Screw1Bort() { return takeScrewAway(*this, Screw1); }
Sequence skruvplatta::Screw2Bort() { return takeScrewAway(*this, Screw2); }

void skruvplattaOutside::update() {
    if (skruvBorta || !(skruv1 && skruv2 && skruv3 && skruv4)) return;
    skruvBorta = true;
    startSequence(plateFalls(*this));
}
Sequence skruvplattaOutside::Screw1Bort() { return takeScrewAway(*this, Screw1); }
Sequence skruvplattaOutside::Screw2Bort() { return takeScrewAway(*this, Screw2); }
Sequence skruvplattaOutside::Screw3Bort() { return takeScrewAway(*this, Screw3); }
Sequence skruvplattaOutside::Screw4Bort() { return takeScrewAway(*this, Screw4); }

// clang-format off
MORVA_REGISTER(skruvplatta,
    MORVA_FIELD(skruv1) MORVA_FIELD(skruv2) MORVA_FIELD(Screw1) MORVA_FIELD(Screw2) MORVA_FIELD(skruvBorta)
    MORVA_OP(Screw1Bort) MORVA_OP(Screw2Bort))
MORVA_REGISTER(skruvplattaOutside,
    MORVA_FIELD(skruv1) MORVA_FIELD(skruv2) MORVA_FIELD(skruv3) MORVA_FIELD(skruv4)
    MORVA_FIELD(Screw1) MORVA_FIELD(Screw2) MORVA_FIELD(Screw3) MORVA_FIELD(Screw4) MORVA_FIELD(skruvBorta)
    MORVA_OP(Screw1Bort) MORVA_OP(Screw2Bort) MORVA_OP(Screw3Bort) MORVA_OP(Screw4Bort))
// clang-format on

} // namespace morva
