// Pepper in her eyes: she rubs them, then walks on blind for blindTimer
// seconds, her eye and her body's collider off, until the time runs out or the
// player walks into her.
#include "enemy/EnemyAIMorva.h"
#include "enemy/EnemyEye.h"
#include "flow/SceneToggles.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void EnemyAIMorva::setSeeing(bool on) {
    if (auto* body = gameObject().getComponent<CapsuleCollider>()) body->setEnabled(on);
    if (morvaEye)
        if (auto* eye = morvaEye->getComponent<EnemyEye>()) eye->setEnabled(on);
}

void EnemyAIMorva::pepperStep(float dt) {
    if (hitByPepper) {
        if (!playerGetCaught) {
            huntPlayer = false;
            if (engine().settings().get("NightMareOnOff") == 1) setHuntMusic(false);
            showIf(morvaLock, true);
            morvaIsFollow = seePlayer = playerNearMorva = false;
            setSeeing(false);
            blindTimer -= dt;
            if (blindTimer >= 0) {
                if (!morvaPepperReact) {
                    trace_.cause("pepper in her eyes");
                    morvaPepperReact = true;
                    morvaHitByPepper();
                }
            } else {
                setSeeing(true);
                showIf(morvaCloseTrigger, false);
                showIf(morvaLock, false);
                blindTimer = 30;
                hitByPepper = false;
                morvaPepperReact = true;
                trace_.cause("her eyes cleared");
                morvaHitByPepper();
                // She rubs her eyes once more and then walks on: without this
                // she would stand where the clip left her until her anti-stall
                // clock ran out.
                hitByPepperStart = true;
            }
        } else {
            showIf(morvaLock, false);
            setSeeing(true);
            blindTimer = 30;
        }
    }
    if (hitByPepperStart && !animationHolder->requireComponent<Animation>().isPlaying("pepperHit")) {
        hitByPepperStart = false;
        pepperAnimDone();
    }
}

void EnemyAIMorva::morvaHitByPepper() {
    setNavSpeed(0);
    animationHolder->requireComponent<Animation>().crossFade("pepperHit", 0.3f);
}

void EnemyAIMorva::pepperAnimDone() { newNav(); }

} // namespace morva
