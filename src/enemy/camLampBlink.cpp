/*
 * Runs the blink as a chain of one-second rounds. update consumes startBlink and starts blink,
 * which sets startBlink again at its end so that a later update starts the next round. When
 * soundOff is set mid-round, the round plays out and the next one stops on grey.
 */
#include "enemy/camLampBlink.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"

namespace morva {

void camLampBlink::look(const Color& c) {
    if (auto* r = gameObject().getComponent<MeshRenderer>()) r->color = c;
}

void camLampBlink::update() {
    if (!startBlink) return;
    startBlink = false;
    startSequence(blink());
}

Sequence camLampBlink::blink() {
    look(grey);
    if (soundOff) co_return;
    co_await wait(0.5);
    look(red);
    if (!soundOff)
        if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(pipljud, 1);
    co_await wait(0.5);
    startBlink = true;
}

// clang-format off
MORVA_REGISTER(camLampBlink, MORVA_FIELD(startBlink) MORVA_FIELD(soundOff) MORVA_FIELD(red) MORVA_FIELD(grey)
    MORVA_FIELD(pipljud))
// clang-format on

} // namespace morva
