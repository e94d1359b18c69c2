#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace morva {

// The prison camera's lamp: once started it blinks grey and red every 0.5 s,
// beeping on each red, until soundOff leaves it grey. The lamp is a plain
// shape, so its two looks are colours of its renderer.
class camLampBlink : public Behaviour {
public:
    bool startBlink = false, soundOff = false;
    Color red{1, 0.06f, 0.04f, 1};
    Color grey{0.32f, 0.32f, 0.32f, 1};
    AudioClip pipljud;

    void update() override;

private:
    Sequence blink();
    void look(const Color& c);
};

} // namespace morva
