#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A notice shown for 5 s while textOnOff is set, then hidden again with the
// flag cleared: the extra day, and for how long Morva is gone after a
// knock-out. It shows the object `text` (its picture or its words), or the
// image on its own object when `text` is not given.
class MorvaGoneText : public Behaviour {
public:
    bool textOnOff = false;
    float timer = 0;
    ObjectRef text;
    void update() override;

private:
    void show(bool on);
};

} // namespace morva
