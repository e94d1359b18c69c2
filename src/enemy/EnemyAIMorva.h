#pragma once
#include <string>
#include <vector>

#include "enemy/MorvaTrace.h"
#include "platform/core/Behaviour.h"

namespace morva {

class Animation;
class NavMeshAgent;

// Morva's behaviour. Its public fields are how the rest of the house alerts
// her, hides from her, hits her and resets her; she decides everything once
// per physics step: where she walks (her sixteen waypoints, a noise, the
// player), which clip plays, when she searches, checks a hiding place or
// grabs the player.
class EnemyAIMorva : public Behaviour {
public:
    ObjectRef myTransform, morvaEye, morvaLock;
    ObjectRef target;
    // Hiding places and the player's hidden views
    ObjectRef bedtargetTemp1, bedtargetTemp2, bedtargetTemp3, coffintargetTemp4, coffintargetTempBY, cartargetTemp;
    ObjectRef bedCam1, bedCam2, bedCam3, coffinHead1, coffinHead2, carHead;
    bool hidingUnderBed1 = false, hidingUnderBed2 = false, hidingUnderBed3 = false;
    bool hidingInCoffin4 = false, hidingInCoffinBY = false, hidingInCar = false;
    bool playerHiding = false, playerInHole = false;
    // Sauna
    bool morvaInBastu = false, bastuswitchOn = false, bastuBomNere = false, bastuTimeOff = false;
    float bastuTimer = 15;
    float bastuDoorTimer = 20;
    ObjectRef bastuDoor, bastuDoorCarv, bastuBom;
    bool StartbastuSafeTimer = false;
    float bastuSafeTimer = 0;
    // The player and her way
    ObjectRef player, Player, playerPos;
    CompRef<NavMeshAgent> navComponent;
    float number = 0;
    float speed = 0; // radians per second she turns toward the player
    ObjectRef nav1, nav2, nav3, nav4, nav5, nav6, nav7, nav8;
    ObjectRef nav9, nav10, nav11, nav12, nav13, nav14, nav15, nav16;
    bool seePlayer = false, seePlayerTimer = false;
    float offScreenDot = 0.8f;
    bool waypointStop = false, waypointStart = true;
    float distanceWaypoint = 0, distance = 0, attackDistance = 0;
    bool waypointWaitTime = false, timerOnOff = true;
    float timer = 0, timerSee = 0, timerSearch = 0, timerBed = 0, safeTimer = 0;
    bool resetSafeTimer = false, startTimerSearch = false, MorvaSearching = false, MorvaSearch = false;
    bool MorvaMoving = false, attackingPlayer = false, huntPlayer = false, morvaIsFollow = false;
    ObjectRef animationHolder;
    bool startWalk = false, stopWalk = false, startAttack = false, morvaHearPlayer = false, morvaHearObject = false;
    bool playerHidingUnderBed = false, playerHidingInCoffin = false, playerHidingInCoffinBackyard = false;
    bool playerHidingInCar = false, morvaStandBesideCar = false, morvaLookUnderBed = false;
    ObjectRef allBedButtons;
    bool playerGetCaught = false, checkInstansName = false, playerFallDeath = false, dontHitPlayer = false;
    // Doors and floor under her
    ObjectRef doorRay, checkGround;
    float seeClosedDoorTimer = 0;
    bool morvaSeeDoor = false, morvaSeeLockedDoor = false, stopSeeLockedDoor = false;
    ObjectRef gameController;
    bool playerCaughtLastTime = false;
    // Capture props
    ObjectRef playerHukaKnapp, playerHukaKnappParent, optionButton;
    ObjectRef PlayerCoffinPos, PlayerCoffinBYPos, PlayerCarPos, coffinLock, coffinLockBY, Spider;
    ObjectRef bearTrap, bearTrapOrganic, bearTrapSP;
    bool droppingBeartrap = false;
    // Sound
    bool soundPlaying = false;
    ObjectRef soundHolder1, soundHolder2, soundHolder3, playerSounds, morvaSounds;
    std::vector<ObjectRef> NPoints;
    // Hits
    bool seeStairs = false, hitByArrow = false, hitByGun = false, hitByCar = false, hitByPepper = false;
    bool hitByPepperStart = false, freeze = false, bastuKilled = false, ragdollSpawn = false;
    ObjectRef morvaRagdoll, morvaForceRagdoll, morvaFreezedoll, morvaDisaper;
    ObjectRef morvaGoneNormalText1, morvaGoneEasyText1, morvaGoneHardText1, morvaGoneExtremeText1;
    ObjectRef morvaGoneEasyShotText, morvaGoneNormalShotText, morvaGoneHardShotText, morvaGoneExtremeShotText;
    float morvasVarSpeed = 0, morvasAnimSpeed = 0;
    bool turnFacePlayer = false, playerInPrison = false, prisondoorClosed = false, playerNearMorva = false;
    bool MorvaGonnaSmack = false, playerHaveTeddy = false, spiderIsDead = false, playerStartCar = false;
    bool morvaEyeColorTimerOn = false;
    float morvaEyeColorTimer = 0;
    float blindTimer = 30;
    bool morvaPepperReact = false;
    ObjectRef morvaEyeColor, teddyMusicHolder, MorvaHuntMusicHolder;
    // Car
    ObjectRef startCarButton, forwardButton, reverseButton, engineOnSound, engineOffSound, engineStartSound;
    ObjectRef ObjectHolder, morvaCloseTrigger;
    int showAds = 1;

    // Her behaviour on an object or under it ("MorvaParent" holds her);
    // throws MissingReference when there is none.
    static EnemyAIMorva& on(const ObjectRef& holder);
    // The same for the object named "MorvaParent", for things made at run time.
    static EnemyAIMorva& find(Engine& engine);

    void start() override;
    void fixedUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    const char* triggerTag() const override { return "Player"; } // her hearing sphere hears only the player

    virtual void MorvaDecisions();
    virtual void facePlayer();
    virtual void facePlayerBed();
    virtual Sequence Playercaught();
    virtual void followPlayer();
    virtual void newNav();
    // The tidy-up after a noise, and the trap she leaves after a search.
    virtual Sequence cleaning();
    virtual Sequence dropBearTrap();
    // Her reactions to what hits her, started by her own step: the dart
    // knock-out (an overheated sauna ends in it too), the shot, the car, the
    // freeze trap and the pepper.
    virtual Sequence morvaHitByArrow();
    virtual void morvaHitByGun();
    virtual void morvaHitByCar();
    virtual Sequence morvaFreeze();
    virtual void morvaHitByPepper();
    virtual void pepperAnimDone();

    // What the weapons, traps and the car call when they hit her: each sets
    // her hit flags; her next step turns them into the reaction.
    void dartHit();
    void shotHit();
    void pepperHit();
    void freezeTrapHit();
    void carHit();
    // Her comeback after a knock-out clears what the knock-out left on her.
    void noArrow();

    // Her walking speed on patrol, and the speed of her "Walk" clip at that pace.
    static constexpr float kPatrolSpeed = 1.2f;
    static constexpr float kPatrolClipSpeed = 0.9f;

private:
    enum class KnockOut { Dart, Shot, Car, Freeze };
    bool incapacitated() const;
    void knockOutStart();
    void replaceBody(KnockOut how);
    void pepperStep(float dt);
    void setSeeing(bool on); // her collider and her eye, off while she is blind
    bool doorHolds() const { return morvaSeeDoor || morvaSeeLockedDoor; }
    bool moving() const;
    void drawWaypoint();
    ObjectRef& navField(int k); // nav1 … nav16 for k = 1 … 16
    ObjectRef waypoint(int k);  // the same, empty outside 1 … 16
    void updateTeddyEyes(float dt);
    void walkRules(float dt);
    void hidingPlaceRules(float dt);
    void hearing();
    void hidingInSight();
    void sauna(float dt);
    void lockSaunaDoor();
    void countDoorOpening();
    // Her door ray and floor ray, every step.
    void doorRayStep(float dt);
    void floorRayStep();
    void holdAtDoor();
    void resumeAfterDoor();
    void giveUpOnDoor(bool ignoreLocked);
    bool checkHidingPlace(bool hidden, float dt);
    void turnToward(const Vec3& point, float dt);
    void crossFade(const char* clip);
    void setWalkClipSpeed(float s);
    void setNavSpeed(float s);
    void setTeddyMusic(bool on);
    void setHuntMusic(bool on);
    void voice(bool laugh);

    MorvaTrace trace_;
    std::vector<ObjectRef> trapsSet_; // the bear traps she set today
    bool dayEnded_ = false;           // switched off by the day's end, until the morning
};

} // namespace morva
