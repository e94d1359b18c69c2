#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// The game scene's shared effect player: every operation plays its clip once
// on the holder's own audio source (placed or not as the scene sets it up).
class soundEffects : public Behaviour {
public:
    AudioClip PCaught;
    AudioClip PCaughtNightmare;
    AudioClip exitDoorOpen;
    AudioClip playerHit;
    AudioClip hukaSig;
    AudioClip stand;
    AudioClip bedNer;
    AudioClip bedUpp;
    AudioClip manakin;
    AudioClip crossbowShoot;
    AudioClip crossbowLoad;
    AudioClip inCoffin;
    AudioClip OutCoffin;
    AudioClip landSound;
    AudioClip landBRSound;
    AudioClip fallFloor;
    AudioClip placeTavelbit;
    AudioClip gunShot;
    AudioClip inCar;
    AudioClip outCar;
    AudioClip shotgunLoad;
    AudioClip shotgunEmpty;
    AudioClip pickUpLoaded;
    AudioClip remoteSound;

    void playerCaught();
    void playerCaughtNightmare(); // both capture sounds together
    void openExitDoor();
    void playerGetHit();
    void hukarSig();
    void standUp();
    void underBed();
    void fromBed();
    void manakinLook();
    void CrossbowShoot();
    void CrossbowLoad();
    void CoffinIn();
    void CoffinUt();
    void playerLandSound();
    void playerLandBRSound();
    void playerFallFloor();
    void tavelbitPlace();
    void GunShoot();
    void CarIn();
    void CarOut();
    void loadShotgun();
    void emptyShotgun();
    void loadedPickup();
    void clickRemote();

private:
    void once(const AudioClip& clip);
};

} // namespace morva
