/*
 * Plays one-shot effects by request: an operation hands its AudioClip field to once(), which
 * sounds it on the object's own audio source. No state is kept between calls, so the caller
 * decides when a sound fits and may repeat it freely. Fields and operations are also listed by
 * name in MORVA_REGISTER, so a rename has to be made there too.
 */
#include "audio/soundEffects.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace morva {

// playOneShot leaves the source's own clip alone and lets sounds overlap, so a quick second
// request does not cut off the first.
void soundEffects::once(const AudioClip& clip) { component<AudioSource>().playOneShot(clip); }

void soundEffects::playerCaught() { once(PCaught); }
void soundEffects::playerCaughtNightmare() {
    // The nightmare capture adds its clip to the ordinary one; both start in the same call and mix
    // on one source.
    once(PCaught);
    once(PCaughtNightmare);
}
void soundEffects::openExitDoor() { once(exitDoorOpen); }
void soundEffects::playerGetHit() { once(playerHit); }
void soundEffects::hukarSig() { once(hukaSig); }
void soundEffects::standUp() { once(stand); }
void soundEffects::underBed() { once(bedNer); }
void soundEffects::fromBed() { once(bedUpp); }
void soundEffects::manakinLook() { once(manakin); }
// Operation and clip differ only in the case of the first letter here and in CrossbowLoad, so mind
// which one is meant.
void soundEffects::CrossbowShoot() { once(crossbowShoot); }
void soundEffects::CrossbowLoad() { once(crossbowLoad); }
void soundEffects::CoffinIn() { once(inCoffin); }
void soundEffects::CoffinUt() { once(OutCoffin); }
// The choice between this landing sound and landBRSound is the caller's; nothing here looks at the
// ground.
void soundEffects::playerLandSound() { once(landSound); }
void soundEffects::playerLandBRSound() { once(landBRSound); }
void soundEffects::playerFallFloor() { once(fallFloor); }
void soundEffects::tavelbitPlace() { once(placeTavelbit); }
void soundEffects::GunShoot() { once(gunShot); }
void soundEffects::CarIn() { once(inCar); }
void soundEffects::CarOut() { once(outCar); }
void soundEffects::loadShotgun() { once(shotgunLoad); }
// No ammunition is checked here; the caller picks between this and gunShot.
void soundEffects::emptyShotgun() { once(shotgunEmpty); }
void soundEffects::loadedPickup() { once(pickUpLoaded); }
void soundEffects::clickRemote() { once(remoteSound); }

// clang-format off
// clang-format off
// clang-format off
MORVA_REGISTER(soundEffects,
    MORVA_FIELD(PCaught) MORVA_FIELD(PCaughtNightmare) MORVA_FIELD(exitDoorOpen) MORVA_FIELD(playerHit)
    MORVA_FIELD(hukaSig) MORVA_FIELD(stand) MORVA_FIELD(bedNer) MORVA_FIELD(bedUpp)
    MORVA_FIELD(manakin) MORVA_FIELD(crossbowShoot) MORVA_FIELD(crossbowLoad) MORVA_FIELD(inCoffin)
    MORVA_FIELD(OutCoffin) MORVA_FIELD(landSound) MORVA_FIELD(landBRSound) MORVA_FIELD(fallFloor)
    MORVA_FIELD(placeTavelbit) MORVA_FIELD(gunShot) MORVA_FIELD(inCar) MORVA_FIELD(outCar)
    MORVA_FIELD(shotgunLoad) MORVA_FIELD(shotgunEmpty) MORVA_FIELD(pickUpLoaded)
    MORVA_FIELD(remoteSound)
    MORVA_OP(playerCaught) MORVA_OP(playerCaughtNightmare) MORVA_OP(openExitDoor)
    MORVA_OP(playerGetHit) MORVA_OP(hukarSig) MORVA_OP(standUp) MORVA_OP(underBed) MORVA_OP(fromBed)
    MORVA_OP(manakinLook) MORVA_OP(CrossbowShoot) MORVA_OP(CrossbowLoad) MORVA_OP(CoffinIn)
    MORVA_OP(CoffinUt) MORVA_OP(playerLandSound) MORVA_OP(playerLandBRSound) MORVA_OP(playerFallFloor)
    MORVA_OP(tavelbitPlace) MORVA_OP(GunShoot) MORVA_OP(CarIn) MORVA_OP(CarOut) MORVA_OP(loadShotgun)
    MORVA_OP(emptyShotgun) MORVA_OP(loadedPickup) MORVA_OP(clickRemote))
// clang-format on
// clang-format on
// clang-format on

} // namespace morva
