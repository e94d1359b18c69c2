#include "audio/stopMusik.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void stopMusik::start() {
    auto& s = component<AudioSource>();
    if (engine().settings().get("musikOnOff") == 0)
        s.play();
    else
        s.stop();
}

void stopMusik::turnOn() {
    musicOnOff = true;
    engine().settings().set("musikOnOff", 0);
    component<AudioSource>().play();
}

void stopMusik::turnOff() {
    musicOnOff = false;
    engine().settings().set("musikOnOff", 1);
    component<AudioSource>().stop();
}

MORVA_REGISTER(stopMusik, MORVA_FIELD(musicOnOff) MORVA_OP(turnOn) MORVA_OP(turnOff))

} // namespace morva
