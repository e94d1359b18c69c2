/*
 * Keeps a music source in step with the stored music setting: start() reads it and plays or stops,
 * while turnOn() and turnOff() write it and act at once.
 */
#include "audio/stopMusik.h"

#include "app/StoredSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void stopMusik::start() {
    auto& s = component<AudioSource>();
    if (StoredSettings(engine().settings()).musicOn()) s.play();
    else s.stop();
}

void stopMusik::turnOn() {
    musicOnOff = true;
    StoredSettings(engine().settings()).setMusicOn(true);
    component<AudioSource>().play();
}

void stopMusik::turnOff() {
    musicOnOff = false;
    // Stored as well, so the next start() stays silent.
    StoredSettings(engine().settings()).setMusicOn(false);
    component<AudioSource>().stop();
}

// clang-format off
// clang-format off
MORVA_REGISTER(stopMusik, MORVA_FIELD(musicOnOff) MORVA_OP(turnOn) MORVA_OP(turnOff))
// clang-format on
// clang-format on

} // namespace morva
