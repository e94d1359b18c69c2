/*
 * Runs one shared sequence, capture(), for all four causes; the cause decides whether the view
 * turns, which hurt is reported, which buttons vanish and whether the death clip plays. Three
 * causes arrive as flags that update() polls, while a fall has no flag and must be started
 * directly. A flag stays up until some sequence reaches its end, so several sequences overlap on
 * the same state and steps that must not repeat need a guard. The last step hands over to endDay
 * on the game controller.
 */
#include "flow/playerCaught.h"

#include <algorithm>
#include <cmath>

#include "app/StoredSettings.h"
#include "audio/soundEffects.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "flow/endDay.h"
#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/CameraFollowExample.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/playerCrawl.h"
#include "weapons/playerInBeartrap.h"

namespace morva {

void playerCaught::start() {
    if (GameObject* cam = engine().find("Main Camera")) {
        playerStop = ObjectRef(cam);
        playerStopscript = CompRef<CameraFollowExample>(cam->getComponent<CameraFollowExample>());
    }
}

EnemyAIMorva* playerCaught::enemy() const { return morva ? morva->getComponent<EnemyAIMorva>() : nullptr; }

// ---- the capture watch ---------------------------------------------------------------------

void playerCaught::update() {
    EnemyAIMorva* ai = enemy();
    // This repeats each frame while the player object is active, so a hiding flag raised elsewhere
    // survives only as long as that object is switched off.
    if (ai && player && player->activeInHierarchy()) {
        // Out of every hiding place while walking about.
        ai->playerHidingUnderBed = ai->playerHidingInCoffin = ai->playerHidingInCoffinBackyard = false;
        ai->playerHidingInCar = false;
        ai->hidingUnderBed1 = ai->hidingUnderBed2 = ai->hidingUnderBed3 = false;
        ai->hidingInCoffin4 = ai->hidingInCoffinBY = ai->hidingInCar = false;
    }
    // Two causes at once is no capture; a held flag starts one sequence a
    // frame, each turning the view a step further.
    if (morvaTakePlayer && !spiderBitePlayer && !explodingPlayer) startSequence(faceMorva());
    if (spiderBitePlayer && !morvaTakePlayer && !explodingPlayer) {
        startSequence(faceSpider());
        if (ai) ai->dontHitPlayer = true;
    }
    if (explodingPlayer && !morvaTakePlayer && !spiderBitePlayer) {
        startSequence(playerExplode());
        if (ai) ai->dontHitPlayer = true;
    }
    // At 100 degrees a second, going from 60 to 30 takes about 0.3 s. The limit is tested before
    // the subtraction, so the last step may land slightly under 30. stopFOV then blocks another
    // zoom until it is cleared.
    if (startFOV && !stopFOV && playerStop) {
        auto& cam = playerStop->requireComponent<Camera>();
        if (cam.fieldOfView > kZoomFov) {
            cam.fieldOfView -= kZoomRate * engine().time().deltaTime;
        } else {
            stopFOV = true;
            startFOV = false;
        }
    }
}

// ---- the capture sequences -----------------------------------------------------------------

Sequence playerCaught::faceMorva() { return capture(Cause::Morva); }
Sequence playerCaught::fallingDead() { return capture(Cause::Fall); }
Sequence playerCaught::playerExplode() { return capture(Cause::Explosion); }
Sequence playerCaught::faceSpider() { return capture(Cause::Spider); }

// Heading and pitch turn each by at most one step, so a player caught from
// behind is swung round to face her rather than tipped over backwards.
void playerCaught::turnView(const ObjectRef& target) {
    if (!target || !playerEye) return;
    Transform& eye = playerEye->transform();
    const Vec3 toward = target->transform().position() - eye.position();
    const float flat = std::sqrt(toward.x * toward.x + toward.z * toward.z);
    if (flat < 1e-4f) return;
    const Vec3 fwd = eye.forward();
    // At 60 frames a second a step is 16 / 60 = 0.267 radians, about 15 degrees. Over the 0.2 s of
    // a plain capture the steps add up to 3.2 radians, just over a half turn, so a player caught
    // from behind still ends up facing the target.
    const float step = glm::degrees(speed * engine().time().deltaTime);
    const float yawNow = glm::degrees(std::atan2(fwd.x, fwd.z));
    const float pitchNow = glm::degrees(std::atan2(fwd.y, std::sqrt(fwd.x * fwd.x + fwd.z * fwd.z)));
    const float yawWant = glm::degrees(std::atan2(toward.x, toward.z));
    const float pitchWant = glm::degrees(std::atan2(toward.y, flat));
    // Headings wrap at 180 degrees: from 170 to -170 a plain subtraction gives -340, the long way
    // round, where the short way is 20. Pitch stays between -90 and 90, so it can be subtracted
    // directly.
    const float yaw = yawNow + std::clamp(deltaAngle(yawNow, yawWant), -step, step);
    const float pitch = pitchNow + std::clamp(pitchWant - pitchNow, -step, step);
    const float cp = std::cos(glm::radians(pitch));
    const Vec3 dir{cp * std::sin(glm::radians(yaw)), std::sin(glm::radians(pitch)), cp * std::cos(glm::radians(yaw))};
    eye.setRotation(lookRotation(dir));
}

void playerCaught::freezePlayer() {
    if (footstepScriptHolder) footstepScriptHolder->requireComponent<Footsteps>().stopwalk();
    if (player) {
        auto& walk = player->requireComponent<FPSControllerNEW>();
        walk.forwardSpeed = walk.backwardSpeed = walk.sidestepSpeed = 0;
    }
}

// Bed buttons go whatever the cause. Coffin and car buttons go for Morva and the spider, which
// pass true; a fall or an explosion leaves those three as they were.
void playerCaught::hideControls(bool hidingPlaceButtons) {
    for (const ObjectRef* o : {&joystick, &swipe, &duckaKnapp, &optionButton}) showIf(*o, false);
    if (playerStopscript) playerStopscript->setEnabled(false);
    showIf(trapButton, false);
    if (removeBar)
        if (auto* bar = removeBar->getComponent<Image>()) bar->fillAmount = 0;
    for (const ObjectRef* o : {&trapBar, &bedButton1, &bedButton2, &bedButton3}) showIf(*o, false);
    if (hidingPlaceButtons)
        for (const ObjectRef* o : {&CoffinButton1, &CoffinButton2, &CarButton}) showIf(*o, false);
}

void playerCaught::playDeathClip() {
    if (!MainCam) return;
    auto& anim = MainCam->requireComponent<Animation>();
    if (AnimationState* s = anim.state("PlayerDie")) s->setSpeed(1);
    anim.crossFade("PlayerDie");
}

Sequence playerCaught::capture(Cause cause) {
    const bool byMorva = cause == Cause::Morva, bySpider = cause == Cause::Spider;
    if (byMorva) turnView(morvaEye);
    if (bySpider) turnView(spiderPos);
    freezePlayer();
    if (gameController) {
        if (byMorva) gameController->requireComponent<playerInBeartrap>().playerHit();
        // A spider bite makes neither call: playerHit() belongs to Morva, playerStuck() to a fall
        // or an explosion, which also stand a crawling player up.
        if (!byMorva && !bySpider) gameController->requireComponent<playerInBeartrap>().playerStuck();
    }
    if (!byMorva && !bySpider && playerHukaKnapp) playerHukaKnapp->requireComponent<playerCrawl>().standUp();
    hideControls(byMorva || bySpider);
    if (seeHolder) seeHolder->requireComponent<PickUp>().playerTaken = true;
    if (gameController) gameController->requireComponent<InventoryController>().CheckInventory();
    // Overlapping sequences all come through here, so soundPlaying keeps the sound from starting
    // over with each of them. Nothing in this sequence clears it.
    if ((byMorva || bySpider) && !soundPlaying) {
        soundPlaying = true;
        if (byMorva && soundHolder) {
            auto& sfx = soundHolder->requireComponent<soundEffects>();
            if (StoredSettings(engine().settings()).nightmare()) sfx.playerCaughtNightmare();
            else sfx.playerCaught();
        }
    }

    const EnemyAIMorva* ai = enemy();
    const bool killing = ai && ai->playerCaughtLastTime;
    // Morva's last capture holds the view for 0.8 s and undoes the zoom before the clip, making 1
    // s with the wait below. Her earlier captures skip the clip, as do the spider's; a fall or an
    // explosion plays it at once.
    if (byMorva && killing) {
        co_await wait(0.8);
        if (playerStop) playerStop->requireComponent<Camera>().fieldOfView = kPlainFov;
        playDeathClip();
    } else if (!byMorva && (!bySpider || killing)) {
        playDeathClip();
    }
    co_await wait(0.2);

    // Until the flags drop, update() keeps starting captures. Sequences begun in earlier frames
    // still run to this point, so EndDay() can be asked for several times and endDay has to let
    // just one reset run.
    morvaTakePlayer = spiderBitePlayer = explodingPlayer = false;
    if (gameController) {
        auto& end = gameController->requireComponent<endDay>();
        end.startSequence(end.EndDay());
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(playerCaught,
    MORVA_FIELD(morvaTakePlayer) MORVA_FIELD(spiderBitePlayer) MORVA_FIELD(explodingPlayer) MORVA_FIELD(morva)
    MORVA_FIELD(morvaEye) MORVA_FIELD(spiderPos) MORVA_FIELD(playerEye) MORVA_FIELD(speed) MORVA_FIELD(joystick)
    MORVA_FIELD(swipe) MORVA_FIELD(duckaKnapp) MORVA_FIELD(playerHukaKnapp) MORVA_FIELD(optionButton)
    MORVA_FIELD(trapButton) MORVA_FIELD(trapBar) MORVA_FIELD(removeBar) MORVA_FIELD(bedButton1)
    MORVA_FIELD(bedButton2) MORVA_FIELD(bedButton3) MORVA_FIELD(CoffinButton1) MORVA_FIELD(CoffinButton2)
    MORVA_FIELD(CarButton) MORVA_FIELD(footstepScriptHolder) MORVA_FIELD(player) MORVA_FIELD(dooropener)
    MORVA_FIELD(seeHolder) MORVA_FIELD(soundHolder) MORVA_FIELD(gameController) MORVA_FIELD(MainCam)
    MORVA_FIELD(playerStop) MORVA_FIELD(playerStopscript) MORVA_FIELD(startFOV) MORVA_FIELD(stopFOV)
    MORVA_FIELD(soundPlaying) MORVA_OP(faceMorva) MORVA_OP(fallingDead) MORVA_OP(playerExplode) MORVA_OP(faceSpider))
// clang-format on
// clang-format on

} // namespace morva
