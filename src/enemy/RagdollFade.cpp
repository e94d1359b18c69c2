/*
 * Fades her body out and then hands over to the comeback countdown. start() launches lieStill,
 * which waits and raises ragdollFade; from then on update() lowers the alpha and timerCount each
 * frame. When the timer falls below zero, the countdown starts and the body destroys itself.
 */
#include "enemy/RagdollFade.h"

#include <algorithm>

#include "enemy/MorvaComeback.h"
#include "enemy/MorvaDifficulty.h"
#include "flow/SceneToggles.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

namespace {

constexpr float kExtremeLie = 15, kFadePerSecond = 0.2f;

void fadeBy(const ObjectRef& part, float amount) {
    if (!part) return;
    if (auto* r = part->getComponent<MeshRenderer>()) r->color.a = std::max(0.0f, r->color.a - amount);
}

} // namespace

void RagdollFade::start() {
    if (GameObject* gc = engine().find("GameController")) gameController = gc->ref();
    // Overrides whatever the scene stored, since lowering alpha shows only on a transparent
    // material.
    shader2 = ShaderKind::Transparent;
    startSequence(lieStill());
}

Sequence RagdollFade::lieStill() {
    co_await wait(engine().settings().get("DiffData") == kMorvaExtreme ? kExtremeLie : fadeStartTime);
    ragdollFade = true;
}

void RagdollFade::update() {
    // A player who falls while she lies there cuts the wait short.
    if (playerFellWhileSheLies(gameController.get())) ragdollFade = true;
    if (!ragdollFade) return;
    const float dt = engine().time().deltaTime;
    timerCount -= dt;
    for (const ObjectRef* part : {&Bat, &Eyes, &Tand, &leg1Texture, &leg2Texture}) showIf(*part, false);
    if (rend)
        if (auto* r = rend->getComponent<MeshRenderer>()) r->shader = shader2;
    // 0.2 a second over the default five seconds takes the alpha from 1 to 0, so a change to
    // either number needs the other changed too.
    fadeBy(ragdollTexture, kFadePerSecond * dt);
    fadeBy(Hair, kFadePerSecond * dt);
    if (timerCount >= 0) return;
    // Lowered so that the countdown starts only once.
    ragdollFade = false;
    startComeback(gameController.get(), shotBody());
    engine().destroy(gameObject());
}

// clang-format off
MORVA_REGISTER(RagdollFade,
    MORVA_FIELD(gameController) MORVA_FIELD(ragdollFade) MORVA_FIELD(shader1) MORVA_FIELD(shader2) MORVA_FIELD(rend)
    MORVA_FIELD(ragdollTexture) MORVA_FIELD(leg1Texture) MORVA_FIELD(leg2Texture) MORVA_FIELD(Hair) MORVA_FIELD(Eyes)
    MORVA_FIELD(Tand) MORVA_FIELD(Bat) MORVA_FIELD(fadeStartTime) MORVA_FIELD(timerCount) MORVA_FIELD(checkFadeEarly))
// clang-format on

} // namespace morva
