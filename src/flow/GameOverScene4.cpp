/*
 * Plays a fixed timeline from start to the menu without any input. run shows the trap for the
 * current difficulty, starts Morva's animation and then spaces the sounds and fades with waits. It
 * ends by handing over to FetchAds, which loads the menu.
 */
#include "flow/GameOverScene4.h"

#include "app/StoredSettings.h"
#include "flow/EndingSteps.h"
#include "flow/FetchAds.h"
#include "flow/SceneToggles.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void GameOverScene4::start() { startSequence(run()); }

void GameOverScene4::playHere(const AudioClip& clip) {
    if (auto* audio = engine().findService<AudioSystem>()) audio->playClipAtPoint(clip, transform().position());
}

Sequence GameOverScene4::run() {
    const bool nightmare = StoredSettings(engine().settings()).nightmare();
    showIf(nightmare ? BeartrapNM : Beartrap, true);
    Morva->requireComponent<Animation>().crossFade("MorvaPush");
    // Counted from the start, her voice comes at 15 s, the blow at 25.5 s, the landing at 28 s,
    // the text's fade at 32 s and the menu at 35 s.
    co_await wait(15);
    playHere(MorvaSound);
    co_await wait(10.5);
    playHere(smack);
    co_await wait(2.5);
    // At 0.02 s this is a cut to black rather than a visible fade.
    fadeTo(*this, blackScreenTexture, 1, 0.02f);
    gameOverText->setActive(true);
    showIf(vindSound, false);
    playHere(playerLand);
    co_await wait(4);
    fadeTo(*this, gameOverTexture, 0, 2.2f);
    // Covers the 2.2 s fade and leaves 0.8 s before the menu.
    co_await wait(3);
    AdsController->requireComponent<FetchAds>().toMainMenu();
}

// clang-format off
MORVA_REGISTER(GameOverScene4,
    MORVA_FIELD(AdsController) MORVA_FIELD(Morva) MORVA_FIELD(vindSound) MORVA_FIELD(blackScreenTexture)
    MORVA_FIELD(gameOverText) MORVA_FIELD(gameOverTexture) MORVA_FIELD(Beartrap) MORVA_FIELD(BeartrapNM)
    MORVA_FIELD(smack) MORVA_FIELD(MorvaSound) MORVA_FIELD(playerLand))
// clang-format on

} // namespace morva
