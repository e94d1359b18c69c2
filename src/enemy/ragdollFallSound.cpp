/*
 * Plays ObjectLjud at the first contact with something tagged golv; played_ keeps further contacts
 * of the same body silent.
 */
#include "enemy/ragdollFallSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace morva {

void ragdollFallSound::onTriggerEnter(Collider& other) {
    if (played_ || other.gameObject().tag() != "golv") return;
    played_ = true;
    component<AudioSource>().playOneShot(ObjectLjud, 1);
}

// clang-format off
MORVA_REGISTER(ragdollFallSound, MORVA_FIELD(ObjectLjud))
// clang-format on

} // namespace morva
