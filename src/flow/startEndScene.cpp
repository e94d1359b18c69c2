/*
 * Plays one of two timed endings, picked once at start from the stored teddy flag, and then loads
 * the menu. Each ending is a sequence that switches scene objects on and off, waits, and raises
 * the flags fog and velaskaFade. The per-frame update reads those flags and does the gradual work,
 * so the sequences never move the fog or the ghost's alpha themselves. Practice difficulty swaps
 * the objects shown, leaves out the fog and holds the picture longer.
 */
#include "flow/startEndScene.h"

#include <algorithm>

#include "app/StoredSettings.h"
#include "flow/EndingSteps.h"
#include "flow/SceneToggles.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace morva {

namespace {

// The clip is looked up before it is played, so a holder whose Animation lacks it keeps whatever
// it was doing. An unset holder is skipped as well.
void playClipIfThere(const ObjectRef& holder, const char* clip) {
    if (!holder) return;
    auto& anim = holder->requireComponent<Animation>();
    if (anim.state(clip)) anim.play(clip);
}

} // namespace

// Reads the stored setting afresh at each call, which is why both endings copy it into easyDay
// once and stay on one branch throughout.
bool startEndScene::practice() const { return StoredSettings(engine().settings()).difficulty() == kDiffPractice; }

void startEndScene::start() {
    // The flag has to be read before the sequence runs, because startTheEnd2 clears it part of the
    // way through.
    startSequence(StoredSettings(engine().settings()).teddyInPlace() ? startTheEnd2() : startTheEnd1());
}

void startEndScene::update() {
    const float dt = engine().time().deltaTime;
    if (fog) {
        if (auto* r = engine().findService<Renderer>()) {
            float& end = r->settings().fogEndDistance;
            // The fog comes 9 units nearer per second whatever the frame rate, so a distance of 27
            // is used up in about 3 seconds. At zero the flag drops and the setting is left alone
            // from then on.
            end -= 9 * dt;
            if (end <= 0) {
                end = 0;
                fog = false;
            }
        } else {
            // With no renderer there is no distance to shrink, so the request is dropped instead
            // of being tried again each frame.
            fog = false;
        }
    }
    if (velaskaFade && velaskaTexture) {
        // Faded out it stays out: the alpha stops at nothing.
        auto& ghost = velaskaTexture->requireComponent<MeshRenderer>();
        // With fadeSpeed at 1 the alpha loses 0.3 a second, so a fully opaque ghost is gone after
        // about 3.3 seconds.
        ghost.color.a = std::max(0.0f, ghost.color.a - 0.3f * fadeSpeed * dt);
    }
}

// ---- the teddy was not put back: Morva is left behind in the house -----------------------------

Sequence startEndScene::startTheEnd1() {
    // The waits add up to 7 + 2 + 1 + 7 = 17 seconds, or 23 in practice, where 6 more stand in for
    // the moving Morva and the sound effects.
    const bool easyDay = practice();
    if (easyDay) {
        showIf(morva1, false);
        showIf(morva3Home, true);
        showIf(theEndText2, true);
    } else {
        showIf(morva1, true);
        showIf(theEndText1, true);
    }
    cam1->setActive(true);
    showIf(morva2, false);
    showIf(cam2, false);
    fadeTo(*this, blackScreen, 0, 3);
    co_await wait(7);

    if (!easyDay) fog = true;
    co_await wait(2);
    if (!easyDay) {
        playClipIfThere(morva1Anim, "MorvaMoveCamera");
        playClipIfThere(morvaAnim, "idle_d3");
    }
    co_await wait(1);
    if (!easyDay) showIf(soundEffects, true);
    else co_await wait(6);
    fadeBlackSpeed = 0.6f;
    fadeTo(*this, blackScreen, 1, 3);
    co_await wait(7);
    readyToMainMenu();
}

// ---- the teddy came home: the child is at peace ---------------------------------------------------

Sequence startEndScene::startTheEnd2() {
    // Runs as long as the other ending: 7 + 3 + 7 = 17 seconds, or 23 in practice.
    const bool easyDay = practice();
    showIf(morva2, true);
    if (easyDay) {
        showIf(MorvaGoneTeddy, true);
        showIf(morva2Gone, false);
        showIf(teddy, false);
        showIf(morva3Home, true);
        showIf(theEndText2, true);
    } else {
        showIf(theEndText1, true);
        showIf(MorvaGoneTeddy, false);
        showIf(teddy, true);
    }
    cam2->setActive(true);
    showIf(morva1, false);
    showIf(cam1, false);
    fadeTo(*this, blackScreen, 0, 3);
    co_await wait(7);

    velaskaFade = true;
    if (!easyDay) fog = true;
    // The stored flag is cleared 10 seconds in, so an ending broken off before then leaves it set
    // for the next time.
    co_await wait(3);
    // Seen once per teddy put back.
    StoredSettings(engine().settings()).setTeddyInPlace(false);
    fadeBlackSpeed = 0.6f;
    if (easyDay) co_await wait(6);
    fadeTo(*this, blackScreen, 1, 3);
    co_await wait(7);
    readyToMainMenu();
}

// The time scale belongs to the engine and not to the scene, so it is put back to normal before
// the menu is loaded.
void startEndScene::readyToMainMenu() {
    engine().setTimeScale(1);
    engine().loadScene("Menu");
}

// clang-format off
MORVA_REGISTER(startEndScene,
    MORVA_FIELD(fadeBlackSpeed) MORVA_FIELD(blackScreen) MORVA_FIELD(fog) MORVA_FIELD(morva1) MORVA_FIELD(morva1Anim)
    MORVA_FIELD(morva2) MORVA_FIELD(morva2Gone) MORVA_FIELD(morva3Home) MORVA_FIELD(MorvaGoneTeddy) MORVA_FIELD(teddy)
    MORVA_FIELD(cam1) MORVA_FIELD(cam2) MORVA_FIELD(morvaAnim) MORVA_FIELD(soundEffects) MORVA_FIELD(velaskaTexture)
    MORVA_FIELD(fadeSpeed) MORVA_FIELD(velaskaFade) MORVA_FIELD(theEndText1) MORVA_FIELD(theEndText2)
    MORVA_OP(startTheEnd1) MORVA_OP(startTheEnd2) MORVA_OP(readyToMainMenu))
// clang-format on

} // namespace morva
