#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A bolt of the prison door: once pulled it drops, its sparkle goes out and
// it is gone a few seconds later.
class sprintScript : public Behaviour {
public:
    bool sprintGone = false;
    ObjectRef sparcle1;
    void update() override;

private:
    Sequence drop();
};

} // namespace morva
