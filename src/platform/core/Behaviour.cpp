/*
 * Connects behaviours to the engine's scheduler, which holds the running sequences and files them
 * under the behaviour that started them.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

Behaviour::~Behaviour() = default;

SequenceHandle Behaviour::startSequence(Sequence s) {
    return SequenceHandle(engine().scheduler().start(*this, std::move(s)));
}

void Behaviour::stopSequence(const SequenceHandle& h) {
    // A handle without state refers to no sequence, so stopping it does nothing.
    if (h.state()) engine().scheduler().stop(h.state());
}

void Behaviour::stopAllSequences() { engine().scheduler().stopOwnedBy(*this); }

size_t Behaviour::runningSequences() const { return engine().scheduler().countOwnedBy(*this); }

Value startSequenceFromOp(Component& c, Sequence&& s) {
    // Sequences are owned by a Behaviour; a plain component throws logic_error here before
    // anything is scheduled.
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) throw std::logic_error("only behaviours run sequences");
    b->startSequence(std::move(s));
    return {};
}

// clang-format off
// clang-format off
MORVA_REGISTER_ABSTRACT(Behaviour)
// clang-format on
// clang-format on

} // namespace morva
