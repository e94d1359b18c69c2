#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSystem.h"

namespace morva {
namespace {
thread_local AudioSystem* tSceneLoader = nullptr;
}

void AudioClip::setSceneLoader(AudioSystem* system) { tSceneLoader = system; }
AudioSystem* AudioClip::sceneLoader() { return tSceneLoader; }

AudioClip AudioClip::fromSceneValue(const std::string& name) {
    AudioClip c(name);
    if (tSceneLoader && !c.empty()) tSceneLoader->load(c);
    return c;
}

} // namespace morva
