/*
 * Plays her voice in two ways: startMorvaSound puts a random clip on her own AudioSource,
 * replacing the one there, while morvaSkrattar has the audio system play the laugh at her
 * position.
 */
#include "enemy/MorvaSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void MorvaSounds::startMorvaSound() {
    // Returning first leaves the source's present clip untouched.
    if (Glaugh.empty()) return;
    auto& source = component<AudioSource>();
    source.setClip(Glaugh[static_cast<size_t>(engine().random().range(0, static_cast<int>(Glaugh.size())))]);
    source.play();
}

void MorvaSounds::morvaSkrattar() { engine().service<AudioSystem>().playClipAtPoint(skratt, transform().position()); }

// clang-format off
// clang-format off
MORVA_REGISTER(MorvaSounds, MORVA_FIELD(Glaugh) MORVA_FIELD(skratt) MORVA_OP(startMorvaSound) MORVA_OP(morvaSkrattar))
// clang-format on
// clang-format on

} // namespace morva
