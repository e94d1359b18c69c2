#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// Morva's voice: a call out of her list after a search, a laugh when the
// player sits in her prison.
class MorvaSounds : public Behaviour {
public:
    std::vector<AudioClip> Glaugh;
    AudioClip skratt;

    void startMorvaSound(); // a random clip of Glaugh on her own source
    void morvaSkrattar();   // the laugh once, where she stands
};

} // namespace morva
