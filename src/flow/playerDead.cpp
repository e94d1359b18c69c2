/*
 * Stages the game-over endings. Three are timed sequences that set their scene up behind a black
 * screen, fade in, play the death, cut to black and finish through endOnText(), which leads to the
 * main menu. The fall only prepares its scene and returns, and Practice goes straight to the text.
 * Waits and fades run side by side, since fadeTo() is not awaited: a wait after a fade has to
 * cover the fade's length as well as any pause wanted.
 */
#include "flow/playerDead.h"

#include "flow/EndingSteps.h"
#include "flow/FetchAds.h"
#include "flow/SceneToggles.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "weapons/playerInBeartrap.h"

namespace morva {

namespace {

// crossFade() blends out of the pose showing, which suits Morva's moves; play() cuts straight to
// the clip, as the guillotine and the car need. Both helpers expect a holder that is set and has
// an Animation.
void crossFadeOn(const ObjectRef& holder, const char* clip) { holder->requireComponent<Animation>().crossFade(clip); }
void playOn(const ObjectRef& holder, const char* clip) { holder->requireComponent<Animation>().play(clip); }

} // namespace

void playerDead::hideMusic() {
    showIf(musicHolder, false);
    showIf(musicHolderNM, false);
}

void playerDead::toMenu() { gameController->requireComponent<FetchAds>().toMainMenu(); }

// The fade begins at 4 s and lasts 2.2 s, so it is over 0.8 s before the menu is called at 7 s.
// Shortening the second wait below 2.2 s would cut it off.
Sequence playerDead::endOnText() {
    gameOverText->setActive(true);
    co_await wait(4);
    fadeTo(*this, gameOverTexture, 0, 2.2f);
    co_await wait(3);
    toMenu();
}

// ---- the cellar: Morva stands over the player ------------------------------------------

Sequence playerDead::startEndScene() {
    ++endSceneRuns;
    destroyMorvaRagdoll(engine());
    showRatePrompt(engine());
    endSceneRunning = true;
    showIf(playerInBed, false);
    showIf(bloodscreenEnd, true);
    showIf(soundHolder, true);
    cam1->setActive(true);
    showIf(cellarDoor, false);
    // Switched off around the move, as in morvaRestart, so that she is placed afresh at the new
    // spot. Here she takes over the rotation too, because the camera sees her standing there.
    morva->setActive(false);
    morva->transform().setPosition(MorvaEndPos->transform().position());
    morva->transform().setRotation(MorvaEndPos->transform().rotation());
    morva->setActive(true);
    hideMusic();
    fadeTo(*this, blackScreenTexture, 0, 2);
    co_await wait(0.9);

    gameController->requireComponent<playerInBeartrap>().playerHit();
    co_await wait(4);
    fadeTo(*this, blackScreenTexture, 1, 0.5f);
    co_await wait(2);
    // The cameras change 2 s after a fade of 0.5 s began, so the swap happens in full black.
    showIf(player, false);
    cam1->setActive(false);
    cam2->setActive(true);
    // She is the one bending over the player now, not still standing back there.
    morva->setActive(false);
    co_await wait(1);
    fadeTo(*this, blackScreenTexture, 0, 3.5f);
    co_await wait(3.2);
    co_await wait(4.1);
    morvaOverPlayer->setActive(true);
    // Without the clip the scene still keeps its timing. At speed 3, the 0.7 s before the screen
    // goes black show the first 2.1 s of the clip.
    if (AnimationState* s = morvaOverPlayerAnim->requireComponent<Animation>().state("MorvaEnd")) {
        morvaOverPlayerAnim->requireComponent<Animation>().play("MorvaEnd");
        s->setSpeed(3);
    }
    co_await wait(0.7);
    fadeTo(*this, blackScreenTexture, 1, 0.2f);
    co_await wait(3);
    co_await endOnText();
}

// ---- the guillotine ------------------------------------------------------------------------

Sequence playerDead::startEndScene2() {
    ++endScene2Runs;
    destroyMorvaRagdoll(engine());
    // No other ending here asks for an ad, and it is requested before the scene is set up and
    // faded in.
    showAdBetweenScreens(engine());
    showRatePrompt(engine());
    endSceneRunning2 = true;
    showIf(playerInBed, false);
    showIf(bloodscreenEnd, true);
    showIf(BGnoiceHolder, false);
    endScene2->setActive(true);
    showIf(cellarDoor, false);
    showIf(morva, false);
    hideMusic();
    fadeTo(*this, blackScreenTexture, 0, 6);
    // The fade takes 6 s of this, which leaves 3.5 s of clear view before Morva starts to move.
    co_await wait(9.5);

    crossFadeOn(morvaAnimHolder, "MorvaLooking");
    co_await wait(2.1);
    showIf(giljoSoundHolder, true);
    playOn(giljoAnimHolder, "giljotinOn");
    crossFadeOn(morvaAnimHolder, "MorvaPullGiljotin");
    co_await wait(0.9);
    fadeTo(*this, blackScreenTexture, 1, 0.1f);
    co_await wait(3);
    co_await endOnText();
}

// ---- the car --------------------------------------------------------------------------------

Sequence playerDead::startEndScene3() {
    ++endScene3Runs;
    // The car may have been moved during play, so it goes back to its start before the reverse and
    // forward clips run. Only its position is restored, not its rotation.
    Car->setActive(false);
    Car->transform().setPosition(CarStartPos->transform().position());
    Car->setActive(true);
    destroyMorvaRagdoll(engine());
    showRatePrompt(engine());
    endSceneRunning3 = true;
    showIf(playerInBed, false);
    showIf(bloodscreenEnd, true);
    PlayerendScene3->setActive(true);
    showIf(cellarDoor, false);
    showIf(morva, false);
    hideMusic();
    showIf(carSensors, false);
    // The lookups by name merely test that the part is in the scene; what gets hidden or animated
    // is the object in the field. The hood also needs its closing clip, otherwise it stays as it
    // is.
    if (engine().find("CarBumper")) showIf(carBumper, false);
    if (engine().find("MotorhuvCar") && Motorhuv)
        if (auto* hood = Motorhuv->getComponent<Animation>(); hood && hood->state("motorhuvClose"))
            hood->play("motorhuvClose");
    showIf(carEngineStart, true);
    showIf(carEngineSound, true);
    fadeTo(*this, blackScreenTexture, 0, 6);
    co_await wait(7.5);

    morvaInCar->setActive(true);
    co_await wait(7);
    playOn(Car, "CarReverse");
    showIf(carReverseSound, true);
    co_await wait(5);
    showIf(carForwardSound, true);
    co_await wait(0.3);
    playOn(Car, "CarForward");
    co_await wait(0.7);
    // The screen turns black as the crash sound starts, 0.7 s into the forward clip, so the crash
    // is heard rather than seen.
    fadeTo(*this, blackScreenTexture, 1, 0.1f);
    showIf(carCrashSound, true);
    co_await wait(3);
    showIf(morvaLaughSound, true);
    co_await endOnText();
}

// ---- the fall: the scene's own object carries it out -------------------------------------------

void playerDead::startEndScene4() {
    // Nothing is awaited here: the fade is started and the call returns. Unlike the other endings
    // it never reaches endOnText(), so the return to the menu is left to GameOverScene4.
    ++endScene4Runs;
    destroyMorvaRagdoll(engine());
    showRatePrompt(engine());
    hideMusic();
    showIf(playerInBed, false);
    GameOverScene4->setActive(true);
    fadeTo(*this, blackScreenTexture, 0, 6);
}

// ---- Practice: no Morva, the text only ---------------------------------------------------------

Sequence playerDead::gameOverNoMorva() {
    // No fade, no scene and no change to the music: the text appears over whatever is showing, and
    // the menu follows 7 s later.
    ++noMorvaRuns;
    co_await endOnText();
}

// clang-format off
MORVA_REGISTER(playerDead,
    MORVA_FIELD(blackScreenTexture) MORVA_FIELD(cam1) MORVA_FIELD(cam2) MORVA_FIELD(endScene2)
    MORVA_FIELD(PlayerendScene3) MORVA_FIELD(player) MORVA_FIELD(morva) MORVA_FIELD(morvaOverPlayer)
    MORVA_FIELD(morvaOverPlayerAnim) MORVA_FIELD(MorvaEndPos) MORVA_FIELD(cellarDoor) MORVA_FIELD(gameController)
    MORVA_FIELD(bloodscreenEnd) MORVA_FIELD(gameOverText) MORVA_FIELD(gameOverTexture) MORVA_FIELD(soundHolder)
    MORVA_FIELD(musicHolder) MORVA_FIELD(musicHolderNM) MORVA_FIELD(BGnoiceHolder) MORVA_FIELD(carEngineSound)
    MORVA_FIELD(carEngineStart) MORVA_FIELD(carCrashSound) MORVA_FIELD(morvaLaughSound) MORVA_FIELD(playerInBed)
    MORVA_FIELD(giljoAnimHolder) MORVA_FIELD(giljoSoundHolder) MORVA_FIELD(morvaAnimHolder) MORVA_FIELD(morvaInCar)
    MORVA_FIELD(Motorhuv) MORVA_FIELD(Car) MORVA_FIELD(carReverseSound) MORVA_FIELD(carForwardSound)
    MORVA_FIELD(carSensors) MORVA_FIELD(carBumper) MORVA_FIELD(CarStartPos) MORVA_FIELD(GameOverScene4)
    MORVA_FIELD(endSceneRunning) MORVA_FIELD(endSceneRunning2) MORVA_FIELD(endSceneRunning3)
    MORVA_FIELD(endScene4Runs) MORVA_FIELD(endScene3Runs) MORVA_FIELD(endScene2Runs) MORVA_FIELD(endSceneRuns)
    MORVA_FIELD(noMorvaRuns)
    MORVA_OP(startEndScene4) MORVA_OP(startEndScene3) MORVA_OP(startEndScene2) MORVA_OP(startEndScene)
    MORVA_OP(gameOverNoMorva))
// clang-format on

} // namespace morva
