#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace morva {

class Collider;   // physics service
struct Collision; // physics service

// Base of every game behaviour: a component with trigger and collision
// notifications and timed sequences.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    // The one tag whose objects this behaviour's trigger notices react to
    // (the other collider's own object carries it); null: any. The physics
    // world makes no trigger pair that no listener on either side would hear.
    virtual const char* triggerTag() const { return nullptr; }
    virtual void onCollisionEnter(const Collision& /*hit*/) {}
    virtual void onParticleCollision(GameObject& /*other*/) {}

    // Starts a sequence on this behaviour; it runs at once up to its first wait.
    SequenceHandle startSequence(Sequence s);
    void stopSequence(const SequenceHandle& h);
    void stopAllSequences();
    size_t runningSequences() const;
};

} // namespace morva
