/*
 * Brings time and sound back to normal when the menu starts, and plays its button click.
 */
#include "audio/soundEffectsMenu.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void soundEffectsMenu::start() {
    // Time scale and audio settings belong to the engine, so a pause set elsewhere could otherwise
    // last into the menu.
    engine().setTimeScale(1);
    AudioSystem& audio = engine().service<AudioSystem>();
    audio.setPause(false);
    audio.setVolume(1);
}

void soundEffectsMenu::buttonClick() { component<AudioSource>().playOneShot(knappLjud); }

// clang-format off
// clang-format off
MORVA_REGISTER(soundEffectsMenu, MORVA_FIELD(knappLjud) MORVA_OP(buttonClick))
// clang-format on
// clang-format on

} // namespace morva
