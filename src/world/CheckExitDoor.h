#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

class CameraFollowExample;

// The front door's locks and the way out, on the game controller. The lock
// actions (cutting a cable, knocking off a plank, opening a padlock) only set
// the flags here; the house key on the door starts openExitdoor, which checks
// the locks this difficulty asks for and either says the door cannot be
// opened yet or takes the player out to the ending.
class CheckExitDoor : public Behaviour {
public:
    // Lock state: each only ever goes from false to true within a game.
    bool lampa1ok = false, lampa2ok = false;       // the indicator lamps are green (blue cables cut)
    bool planka1Bort = false, planka2Bort = false; // the planks across the door are off
    bool hangLockBort = false;                     // the padlock on the door bar is open
    bool extraLockPlaced = false;                  // the code padlock hangs on the door this game
    bool DpadlockBort = false;                     // the code padlock is open
    bool batteryLockOk = false;                    // the battery lock has its battery
    bool extremeLockOk = false;                    // the lever lock is pulled
    // The extra locks and where their keys may lie
    ObjectRef extraLock, extraLockHard, extraLockExtreme;
    ObjectRef padlockCodePL1, padlockCodePL2, padlockCodePL3, padlockCodePL4, padlockCodePL5;
    ObjectRef battery1, battery2, battery3, battery4, battery5;
    // The difficulty's extra locks were set up
    bool easyDiff = false, normalDiff = false, hardDiff = false, extremeDiff = false, practiseDiff = false;
    // The way out
    ObjectRef blackScreenTexture, Morva, MorvaSkin, MorvaBone, player, playerStop;
    CompRef<CameraFollowExample> playerStopscript;
    ObjectRef footstepScriptHolder, swipe, joystick, crouchButton, trapButton, trapBar, removeBar;
    ObjectRef dooropener, seeHolder, soundHolder, CantopenDoorYetText;

    void update() override;

    // The house key was used on the door.
    virtual Sequence openExitdoor();
    // Hangs the code padlock on the door and lays its code note out.
    void ExtralockTimer();
    // Shows the battery lock and lays its battery out.
    void ExtralockTimerHard();

    // Whether every lock this difficulty (a stored code) and the extra-lock
    // option ask for is undone; false for a code outside the known ones.
    bool locksUndone(int diff, bool twoLocks) const;

private:
    void placeExtraLocks(int diff, bool twoLocks);
    void makeMorvaHarmless();
    void escape();
    bool escaping_ = false; // a second turn of the key while leaving does nothing
};

} // namespace morva
