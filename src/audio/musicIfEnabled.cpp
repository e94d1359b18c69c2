#include "audio/musicIfEnabled.h"

#include "app/StoredSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void musicIfEnabled::start() {
    if (StoredSettings(engine().settings()).musicOn()) component<AudioSource>().play();
}

// clang-format off
// clang-format off
MORVA_REGISTER(musicIfEnabled)
// clang-format on
// clang-format on

} // namespace morva
