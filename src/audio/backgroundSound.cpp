/*
 * Steps an ambience source's volume while a request flag is up and clears the flag at the end of
 * the range; other code starts a fade by setting the flag.
 */
#include "audio/backgroundSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void backgroundSound::update() {
    auto& source = component<AudioSource>();
    const float dt = engine().time().deltaTime;
    if (fadeUp) {
        source.setVolume(source.volume() + 0.3f * dt);
        // The cap catches a long frame's overshoot: 0.09 plus a 0.1 s step gives 0.12, which is
        // set back to 0.1.
        if (source.volume() > 0.1f) {
            source.setVolume(0.1f);
            fadeUp = false;
        }
    }
    if (fadeDown) {
        source.setVolume(source.volume() - 0.3f * dt);
        if (source.volume() <= 0) fadeDown = false;
    }
    if (fadeUp) fadeDown = false;
}

void backgroundSound::buttonClick() { component<AudioSource>().playOneShot(knappLjud); }

// clang-format off
// clang-format off
MORVA_REGISTER(backgroundSound, MORVA_FIELD(fadeUp) MORVA_FIELD(fadeDown) MORVA_FIELD(knappLjud) MORVA_OP(buttonClick))
// clang-format on
// clang-format on

} // namespace morva
