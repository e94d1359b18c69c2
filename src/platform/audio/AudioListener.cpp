/*
 * Connects a listener component to the engine's audio system. Enabling and disabling add it to and
 * take it from the system's list, while pause and volume go straight through to shared values.
 * Without an audio system the setters do nothing and the getters give false and 1.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

AudioListener::~AudioListener() {
    // The system sets and clears registered_. It is already false after onDisable, or when the
    // system was destroyed first, and then there is nothing to take back.
    if (registered_)
        if (AudioSystem* a = engine().findService<AudioSystem>()) a->listenerEnabled(*this, false);
}

bool AudioListener::pause() const {
    const AudioSystem* a = engine().findService<AudioSystem>();
    return a && a->pause();
}

void AudioListener::setPause(bool paused) {
    if (AudioSystem* a = engine().findService<AudioSystem>()) a->setPause(paused);
}

float AudioListener::volume() const {
    const AudioSystem* a = engine().findService<AudioSystem>();
    return a ? a->volume() : 1.0f;
}

void AudioListener::setVolume(float v) {
    if (AudioSystem* a = engine().findService<AudioSystem>()) a->setVolume(v);
}

void AudioListener::onEnable() {
    if (AudioSystem* a = engine().findService<AudioSystem>()) a->listenerEnabled(*this, true);
}

void AudioListener::onDisable() {
    if (registered_)
        if (AudioSystem* a = engine().findService<AudioSystem>()) a->listenerEnabled(*this, false);
}

// clang-format off
// clang-format off
MORVA_REGISTER(AudioListener,
    .property("pause", &AudioListener::pause, &AudioListener::setPause)
    .property("volume", &AudioListener::volume, &AudioListener::setVolume))
// clang-format on
// clang-format on

} // namespace morva
