#include "audio/onlySound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace morva {

void onlySound::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "golv") component<AudioSource>().playOneShot(ObjectLjud);
}

// clang-format off
// clang-format off
MORVA_REGISTER(onlySound, MORVA_FIELD(ObjectLjud))
// clang-format on
// clang-format on

} // namespace morva
