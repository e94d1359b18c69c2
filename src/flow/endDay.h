#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace morva {

class CameraFollowExample;

// The end of the day after a capture, on the game controller: the screen goes
// black, the player is put back in bed, Morva back at her start with her
// flags cleared, doors and drawers closed, sprung traps cleared, and the next
// day begins. Only one reset runs at a time.
class endDay : public Behaviour {
public:
    ObjectRef blackScreenTexture, daysCountHolder, playerBedAnim, playerInBedCam;
    ObjectRef Morva, Player, PlayerStartPos, MorvaStartPos, playerCam, playerHead;
    ObjectRef playerStop;
    CompRef<CameraFollowExample> playerStopscript;
    // Controls
    ObjectRef swipe, joystick, joystickTexture, joystickRingTexture, crouchButton, optionButton, brunnsvevButton;
    ObjectRef bedButton1, bedButton2, bedButton3, dropButtonHolder, shootButtonHolder, bastuSteamHolder;
    ObjectRef spraySoundHolder, sprayButton, remoteAndSprayButtonParent, remoteButton;
    ObjectRef coffinButton1, coffinButton2, carButton, trapButton, trapBar, trapButtonUI, mittPrick;
    // Holders
    ObjectRef DoorHolder, PickUpHolder, furnitureHolder, PlayerFreezeHolder;
    ObjectRef MorvaEyeLock, MorvaBlindSensor, Spider;
    ObjectRef cameraSee, prisonDoorTrigger, prisonGaller, prisonGallerColliders;
    // Sound
    ObjectRef Sound1, Sound2, Sound3, soundHolder2, teddyMusicHolder, morvaHuntMusicHolder;
    std::vector<ObjectRef> beartraps; // sprung traps found at clean-up
    bool enDayStart = false;          // a reset is running

    virtual Sequence EndDay();
    void beartrapDestroy();
    // The reset itself, behind the black screen: everything back to the
    // morning and the next day started.
    void resetHouse();

private:
    void resetPlayer();
    void resetControls();
    void resetMorva();
    void resetPrison();
};

// Shared by both ends of the day: the player's and Morva's way back to their
// start, and clearing what a capture left of the chase.
void putBackAtStart(const ObjectRef& player, const ObjectRef& playerStart, const ObjectRef& morva,
                    const ObjectRef& morvaStart);
void destroySprungTraps(Engine& engine, std::vector<ObjectRef>& found);
void setMusicCaught(const ObjectRef& teddyMusic, const ObjectRef& huntMusic);

} // namespace morva
