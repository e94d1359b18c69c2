#include "audio/endSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"

namespace morva {

void endSound::start() {
    if (Renderer* r = engine().findService<Renderer>()) r->settings().fog = false;
}

void endSound::startEndSound() { component<AudioSource>().playOneShot(playerEnd); }

// clang-format off
// clang-format off
MORVA_REGISTER(endSound, MORVA_FIELD(playerEnd) MORVA_OP(startEndSound))
// clang-format on
// clang-format on

} // namespace morva
