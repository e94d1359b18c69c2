#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace morva {

class CameraFollowExample;

// The end of the day after Morva pulls the player from under a bed, on the
// game controller. Her bed check starts it with that bed's view showing:
// the screen goes black, the bed views close, the player is put back in
// bed and Morva at her start, and the next day begins.
class playerCaughtUnderBed : public Behaviour {
public:
    ObjectRef blackScreenTexture, daysCountHolder, playerBedAnim, playerInBedCam;
    ObjectRef Morva, Player, PlayerStartPos, MorvaStartPos, playerCam;
    ObjectRef playerStop;
    CompRef<CameraFollowExample> playerStopscript;
    ObjectRef bedCam1Holder, bedCam2Holder, bedCam3Holder, bedCam1, bedCam2, bedCam3;
    ObjectRef bedButton1, bedButton2, bedButton3, allBedButtons;
    ObjectRef joystick, joystickTexture, joystickRingTexture, crouchButton, optionButton, spraySoundholder;
    ObjectRef dropButtonHolder, shootButtonHolder, dropButton, remoteAndSprayButtonParent, bastuSteamHolder, mittPrick;
    ObjectRef DoorHolder, PickUpHolder, furnitureHolder;
    ObjectRef soundHolder2, teddyMusicHolder, morvaHuntMusicHolder;
    std::vector<ObjectRef> beartraps;

    virtual Sequence EndDayUnderBed();
    void beartrapDestroy();

private:
    void closeBedViews();
    void setTaken(bool taken, bool dropHeld);
};

} // namespace morva
