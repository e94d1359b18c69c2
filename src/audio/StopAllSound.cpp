#include "audio/StopAllSound.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void StopAllSound::stopSounds() { engine().service<AudioSystem>().setPause(true); }
void StopAllSound::startSounds() { engine().service<AudioSystem>().setPause(false); }

// clang-format off
// clang-format off
MORVA_REGISTER(StopAllSound, MORVA_OP(stopSounds) MORVA_OP(startSounds))
// clang-format on
// clang-format on

} // namespace morva
