#include "audio/musicIfEnabled.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void musicIfEnabled::start() {
    if (engine().settings().get("musikOnOff") == 0) component<AudioSource>().play();
}

MORVA_REGISTER(musicIfEnabled)

} // namespace morva
