#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneLoader.h"

namespace morva {
namespace {
thread_local AudioSystem* tSceneLoader = nullptr;
}

void AudioClip::setSceneLoader(AudioSystem* system) { tSceneLoader = system; }
AudioSystem* AudioClip::sceneLoader() { return tSceneLoader; }

AudioClip AudioClip::fromSceneValue(const std::string& name) {
    AudioClip c(name);
    if (c.empty()) return c;
    if (tSceneLoader) tSceneLoader->load(c);
    // A checking run has no audio system, but the file is checked all the same.
    else if (const Assets* a = SceneLoader::assetsBeingBuilt(); a && !a->roots().empty())
        (void)loadSoundAsset(*a, name);
    return c;
}

} // namespace morva
