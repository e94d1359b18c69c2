#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Silences every sound at once (the listener's pause) and lets it go on.
class StopAllSound : public Behaviour {
public:
    void stopSounds();
    void startSounds();
};

} // namespace morva
