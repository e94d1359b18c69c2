/*
 * Takes the player through a window in two halves. jumpOut and jumpIn call leave, which switches
 * the player off and hands the view to a camera, then cross the two ambiences and start a
 * sequence. After a fixed wait the sequence calls arrive, which puts the player on the far side.
 * Both halves must name the same camera, since arrive switches off the one leave switched on.
 */
#include "player/PlayerWindowController.h"

#include "audio/backgroundSound.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/SceneToggles.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

namespace {

void playIfThere(const ObjectRef& holder, const char* clip) {
    if (holder)
        if (auto* anim = holder->getComponent<Animation>()) anim->play(clip);
}

// Raises one flag and leaves the opposite one as it was; an empty reference is skipped.
void fade(const ObjectRef& ambience, bool up) {
    if (!ambience) return;
    auto& s = ambience->requireComponent<backgroundSound>();
    (up ? s.fadeUp : s.fadeDown) = true;
}

} // namespace

void PlayerWindowController::leave(const ObjectRef& cam, const char* camClip) {
    EnemyAIMorva::on(morva).seePlayer = false;
    player->setActive(false);
    showIf(cam, true);
    showIf(holeCollider, true);
    playIfThere(window, "WindowOpenClose");
    playIfThere(cam, camClip);
}

void PlayerWindowController::arrive(const ObjectRef& place, const Vec3& euler, const ObjectRef& cam) {
    // Position and turn are set while the player is still off, so it never appears at the old
    // spot.
    player->transform().setPosition(place->transform().position());
    // The turn is the house's, whatever the player hangs under.
    player->transform().setEulerAngles(euler);
    player->setActive(true);
    showIf(cam, false);
    showIf(crouchButton, true);
    showIf(holeCollider, false);
}

void PlayerWindowController::jumpOut() {
    leave(camIndoor, "CamInToOut");
    // Out into the garden: the night outside comes up, the house goes quiet.
    fade(SoundOut, true);
    fade(SoundIn, false);
    startSequence(playerSpawnOutside());
}

void PlayerWindowController::jumpIn() {
    leave(camOutdoor, "CamOutToIn");
    fade(SoundIn, true);
    fade(SoundOut, false);
    startSequence(playerSpawnInside());
}

Sequence PlayerWindowController::playerSpawnOutside() {
    // arrive switches camIndoor off, so a wait shorter than the CamInToOut clip would cut the move
    // short.
    co_await wait(2.1);
    arrive(PlayerOutPos, {0, -180, 0}, camIndoor);
}

Sequence PlayerWindowController::playerSpawnInside() {
    co_await wait(1.75);
    arrive(PlayerInPos, {0, 0, 0}, camOutdoor);
}

// clang-format off
MORVA_REGISTER(PlayerWindowController,
    MORVA_FIELD(player) MORVA_FIELD(morva) MORVA_FIELD(window) MORVA_FIELD(camIndoor) MORVA_FIELD(camOutdoor)
    MORVA_FIELD(PlayerOutPos) MORVA_FIELD(PlayerInPos) MORVA_FIELD(crouchButton) MORVA_FIELD(holeCollider)
    MORVA_FIELD(SoundOut) MORVA_FIELD(SoundIn)
    MORVA_OP(jumpOut) MORVA_OP(jumpIn) MORVA_OP(playerSpawnOutside) MORVA_OP(playerSpawnInside))
// clang-format on

} // namespace morva
