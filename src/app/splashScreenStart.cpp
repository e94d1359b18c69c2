#include "app/splashScreenStart.h"

#include "app/StoredSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"

namespace morva {

void splashScreenStart::start() {
    // The way to the menu first: a store that cannot be written must not keep the player here.
    startSequence(run());
    StoredSettings prefs(engine().settings());
    skippable = prefs.splashSeen();
    if (!skippable) prefs.setSplashSeen();
}

void splashScreenStart::update() {
    if (!skippable || leaving_) return;
    const Input* in = engine().findService<Input>();
    if (!in) return;
    bool asked = !in->keysDownThisFrame().empty();
    for (const Touch& t : in->touches()) asked |= t.phase == TouchPhase::Began;
    if (!asked) return;
    leaving_ = true;
    engine().loadScene("Menu");
}

Sequence splashScreenStart::run() {
    co_await wait(3.4);
    component<AudioSource>().playOneShot(sound2);
    co_await wait(2);
    co_await wait(0.05);
    co_await wait(5);
    engine().loadScene("Menu");
}

// clang-format off
// clang-format off
MORVA_REGISTER(splashScreenStart, MORVA_FIELD(sound) MORVA_FIELD(sound2) MORVA_FIELD(skippable))
// clang-format on
// clang-format on

} // namespace morva
