#pragma once
// What each target of the house does when the right item is used on it. The
// actions change the world directly (clips, bodies that fall, objects shown
// and hidden, retagging) and set the flags the exit door, the puzzles and
// the car read.

namespace morva {

class GameObject;
class PickUp;

namespace use {

// The exit door's locks
void cutExitCable(PickUp& p, GameObject& hit);
void cutCellarCable(PickUp& p, GameObject& hit);
void knockOffExitPlank(PickUp& p, GameObject& hit);
void tryExitDoor(PickUp& p, GameObject& hit);
void openExitPadlock(PickUp& p, GameObject& hit);
void openCodePadlock(PickUp& p, GameObject& hit);
void fitLockBattery(PickUp& p, GameObject& hit);
void pullLockLever(PickUp& p, GameObject& hit);

// The rest of the house
void cutAtticCable(PickUp& p, GameObject& hit);
void knockOffAtticPlank(PickUp& p, GameObject& hit);
void openGaragePadlock(PickUp& p, GameObject& hit);
void openPlayhousePadlock(PickUp& p, GameObject& hit);
void openSafe(PickUp& p, GameObject& hit);
void openWeaponCupboard(PickUp& p, GameObject& hit);
template <int N> void unscrewInnerPlate(PickUp& p, GameObject& hit);
template <int N> void unscrewOuterPlate(PickUp& p, GameObject& hit);
void breakCamera(PickUp& p, GameObject& hit);
void putMelonOnBlock(PickUp& p, GameObject& hit);
void fitCog(PickUp& p, GameObject& hit);
void fitWinchHandle(PickUp& p, GameObject& hit);
void tightenEngineBolt(PickUp& p, GameObject& hit);
void fitEngineCover(PickUp& p, GameObject& hit);
void fitCarBattery(PickUp& p, GameObject& hit);
void fitSparkPlug(PickUp& p, GameObject& hit);
void layMeatOnPlate(PickUp& p, GameObject& hit);
void openAtticLock(PickUp& p, GameObject& hit);
void fillShelfGap(PickUp& p, GameObject& hit);
void pourBirdSeed(PickUp& p, GameObject& hit);

} // namespace use

} // namespace morva
