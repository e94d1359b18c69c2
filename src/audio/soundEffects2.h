#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// Sword and pain sounds played as the source's own clip, so a new one cuts
// the last one off.
class soundEffects2 : public Behaviour {
public:
    AudioClip sword;
    AudioClip pain;
    AudioClip die;
    void start() override;
    void swordSwing();
    void velaskaPain();
    void velaskaDie();

private:
    void playClip(const AudioClip& clip);
};

} // namespace morva
