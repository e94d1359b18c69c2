#include "app/splashScreenStart.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void splashScreenStart::start() { startSequence(run()); }

Sequence splashScreenStart::run() {
    co_await wait(3.4);
    component<AudioSource>().playOneShot(sound2);
    co_await wait(2);
    co_await wait(0.05);
    co_await wait(5);
    engine().loadScene("Menu");
}

MORVA_REGISTER(splashScreenStart, MORVA_FIELD(sound) MORVA_FIELD(sound2))

} // namespace morva
