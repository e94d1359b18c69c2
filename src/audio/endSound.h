#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The ending's sound; the ending is seen without fog.
class endSound : public Behaviour {
public:
    AudioClip playerEnd;
    void start() override;
    void startEndSound();
};

} // namespace morva
