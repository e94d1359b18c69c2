/*
 * Drives Morva in fixed steps: she patrols sixteen waypoints, walks to noises, hunts the player,
 * checks hiding places and makes the capture. A step measures distances, lets walkRules() advance
 * timers and flags, then tests for capture, and only after that applies the rules for hiding
 * places, hearing and sight. These parts talk through shared flags and `target`: seePlayer starts
 * a hunt, morvaIsFollow keeps it going, morvaHearObject sends her to a marker. incapacitated()
 * suspends patrol, hunt and capture. start() must have found the scene's objects before the first
 * step.
 */
#include "enemy/EnemyAIMorva.h"

#include <cmath>
#include <cstdio>

#include "ads/MyAdsManager.h"
#include "audio/fadeUpDownMorvaHunt.h"
#include "audio/fadeUpDownTeddyMusic.h"
#include "audio/soundEffectsBeds.h"
#include "car/checkTheCar.h"
#include "enemy/EnemyEye.h"
#include "enemy/MorvaDifficulty.h"
#include "enemy/MorvaSounds.h"
#include "flow/playerCaughtUnderBed.h"
#include "noise/NoiseMarker.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SettingsStore.h"
#include "player/bedEyes.h"
#include "player/bedEyes2.h"
#include "player/bedEyes3.h"

namespace morva {

namespace {

// The noises' markers, as the noise sources name them.
constexpr const char* kMarker = kNoiseMarker;
constexpr const char* kOldMarker = kOldNoiseMarker;
// Reaches are world units, the rest seconds summed from the fixed step. Two relations matter:
// kCheckHiding (3) stays below kLoseAfter (6), or she would give up before a check under a bed is
// done, and kChaseStop (2) stays below kHidingPlaceReach (4), or the agent would halt too far off
// to begin one.
constexpr float kArrive = 5, kWaitAtWaypoint = 10, kStall = 80, kLoseAfter = 6, kSearchFor = 8, kCheckHiding = 3;
constexpr float kHidingPlaceReach = 4, kChaseStop = 2;
const Color kTeddyEyes{0.2264151f, 0, 0, 1};
const Color kGreyEyes{0.5882353f, 0.5882353f, 0.5882353f, 1};

// The direction `from` turned toward `to` by at most maxRadians, its length kept.
Vec3 rotateTowards(const Vec3& from, const Vec3& to, float maxRadians) {
    const float lf = glm::length(from), lt = glm::length(to);
    // A vector of almost no length has no direction to divide out, so `from` comes back unchanged.
    if (lf < 1e-6f || lt < 1e-6f) return from;
    const Vec3 a = from / lf, b = to / lt;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // the clamp prevents that.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // Within one step's reach the result lands exactly on the goal instead of swinging past it.
    // Otherwise, from (0,0,2) toward (1,0,0) with 0.5 allowed, the angle is 1.57 and the axis
    // (0,1,0), so the vector turns 0.5 radians and stays 2 long.
    if (angle <= maxRadians) return b * lf;
    Vec3 axis = glm::cross(a, b);
    // Opposite directions have a zero cross product and so no axis; one is made from kUp, or
    // kRight is taken when `a` is nearly vertical and crossing with kUp could vanish as well.
    if (glm::length(axis) < 1e-6f) axis = std::abs(a.y) < 0.9f ? glm::normalize(glm::cross(a, kUp)) : kRight;
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * lf;
}

std::string where(const Vec3& p) {
    char s[64];
    // snprintf stops at the buffer's size, so very large coordinates are cut short rather than
    // written past the end.
    std::snprintf(s, sizeof s, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return s;
}

} // namespace

EnemyAIMorva& EnemyAIMorva::on(const ObjectRef& holder) {
    // A missing holder or component throws, so a caller that gets the reference back need not test
    // it.
    if (!holder) throw MissingReference("no Morva object given");
    EnemyAIMorva* ai = holder->getComponentInChildren<EnemyAIMorva>(true);
    if (!ai) throw MissingReference("\"" + holder->name() + "\" carries no EnemyAIMorva");
    return *ai;
}

EnemyAIMorva& EnemyAIMorva::find(Engine& engine) {
    // Looked up by name on each call; the component itself may sit on the parent or below it, as
    // on() searches the children.
    GameObject* parent = engine.find("MorvaParent");
    if (!parent) throw MissingReference("no object named \"MorvaParent\"");
    return on(ObjectRef(parent));
}

// ---- set-up -------------------------------------------------------------------------

void EnemyAIMorva::start() {
    // Here and two lines down the flags behind incapacitated() are cleared, so a knock-out saved
    // in the fields cannot leave her helpless from the start.
    hitByArrow = hitByGun = hitByCar = hitByPepper = hitByPepperStart = freeze = false;
    if (morvaLock) morvaLock->setActive(false);
    MorvaGonnaSmack = morvaPepperReact = bastuKilled = morvaStandBesideCar = playerInPrison = false;
    trace_.reset();

    target = nav1;
    navComponent = CompRef<NavMeshAgent>(&component<NavMeshAgent>());
    auto objectNamed = [&](const std::string& name) {
        GameObject* o = engine().find(name);
        if (!o) throw MissingReference("Morva finds no object named \"" + name + "\"");
        return ObjectRef(o);
    };
    // These lookups replace whatever the fields held, and a missing name throws. The scene
    // therefore needs Player, Main Camera and Nav1 to Nav16.
    player = objectNamed("Player");
    playerPos = objectNamed("Main Camera");
    for (int k = 1; k <= 16; ++k) navField(k) = objectNamed("Nav" + std::to_string(k));
    drawWaypoint();
    // Needs both the nav fields and the number drawn just before.
    target = waypoint((static_cast<int>(number) + 1) / 2);

    setNavSpeed(kPatrolSpeed);
    // An unknown difficulty value leaves morvasVarSpeed and morvasAnimSpeed as they were set on
    // the fields.
    if (const MorvaPace pace = morvaChasePace(engine().settings().get("DiffData")); pace.known) {
        morvasVarSpeed = pace.navSpeed;
        morvasAnimSpeed = pace.walkClipSpeed;
    }
}

// ---- helpers ---------------------------------------------------------------------------

bool EnemyAIMorva::incapacitated() const {
    // hitByPepper is not in this list: on its own it does not suspend the rules that ask here,
    // while hitByPepperStart does.
    return hitByArrow || hitByGun || bastuKilled || hitByCar || hitByPepperStart || freeze;
}

// Compared with exact zero, so even a slight remaining drift counts as moving.
bool EnemyAIMorva::moving() const { return navComponent->velocity() != Vec3(0); }

// Two numbers share each waypoint through (number + 1) / 2 in whole numbers: 1 and 2 give Nav1, 7
// and 8 give Nav4, 31 and 32 give Nav16.
void EnemyAIMorva::drawWaypoint() { number = static_cast<float>(engine().random().range(1, 33)); }

ObjectRef& EnemyAIMorva::navField(int k) {
    ObjectRef* navs[] = {&nav1, &nav2,  &nav3,  &nav4,  &nav5,  &nav6,  &nav7,  &nav8,
                         &nav9, &nav10, &nav11, &nav12, &nav13, &nav14, &nav15, &nav16};
    // k counts from 1 and must lie in 1 to 16, as nothing is checked here; waypoint() is the
    // guarded way in.
    return *navs[k - 1];
}

// Out of range yields an empty reference, which walkRules() later replaces with nav1.
ObjectRef EnemyAIMorva::waypoint(int k) { return k >= 1 && k <= 16 ? navField(k) : ObjectRef(); }

void EnemyAIMorva::crossFade(const char* clip) { animationHolder->requireComponent<Animation>().crossFade(clip); }

void EnemyAIMorva::setWalkClipSpeed(float s) { animationHolder->requireComponent<Animation>().setClipSpeed("Walk", s); }

void EnemyAIMorva::setNavSpeed(float s) { navComponent->speed = s; }

// Only the request is set; fadeUpDownTeddyMusic reads startFade in its own update and does the
// fading.
void EnemyAIMorva::setTeddyMusic(bool on) { teddyMusicHolder->requireComponent<fadeUpDownTeddyMusic>().startFade = on; }

void EnemyAIMorva::setHuntMusic(bool on) {
    MorvaHuntMusicHolder->requireComponent<fadeUpDownMorvaHunt>().startFade = on;
}

void EnemyAIMorva::voice(bool laugh) {
    auto& sounds = morvaSounds->requireComponent<MorvaSounds>();
    if (laugh) sounds.morvaSkrattar();
    else sounds.startMorvaSound();
}

void EnemyAIMorva::turnToward(const Vec3& point, float dt) {
    Transform& t = transform();
    // `speed` acts as radians per second here. A point at her own position has no direction, so
    // rotateTowards() hands back her forward vector and she keeps her facing.
    const Vec3 dir = rotateTowards(t.forward(), point - t.position(), speed * dt);
    if (glm::length(dir) > 1e-6f) t.setRotation(lookRotation(dir));
}

// ---- the step -----------------------------------------------------------------------------

void EnemyAIMorva::fixedUpdate() {
    const float dt = engine().time().fixedDeltaTime;
    const int diff = engine().settings().get("DiffData");

    // Runs even while she is knocked out, so the seven seconds after the teddy is put down keep
    // counting.
    if (diff != kMorvaPractice) updateTeddyEyes(dt);

    if (!incapacitated()) {
        // Upright: her turns toward the player's eye must not tip her over.
        Quat q = transform().rotation();
        q.x = 0;
        transform().setRotation(glm::normalize(q));
        // While she is knocked out both distances keep their last values. The one to the waypoint
        // is taken from her body, the one to the player from eye to camera, so attackDistance has
        // to be tuned for the latter.
        if (target) distanceWaypoint = glm::distance(transform().position(), target->transform().position());
        distance = glm::distance(playerPos->transform().position(), morvaEye->transform().position());
    }

    if (playerGetCaught && playerFallDeath) {
        setNavSpeed(0);
        crossFade("idle");
    }

    // Goes before the capture test because it can change seePlayer: a started car sets it, and the
    // test below then sees the new value.
    if (!playerGetCaught) walkRules(dt);

    // Capture. A player under a bed is found by her look under it: grabbed
    // here, in the step the bed took them, she would stand caught with nobody
    // to take, for good.
    const bool hiddenAway =
        playerHidingUnderBed || playerHidingInCoffin || playerHidingInCoffinBackyard || playerHidingInCar;
    if (distance < attackDistance && seePlayer && !morvaLookUnderBed && !hiddenAway && !incapacitated() &&
        !playerInHole && !playerGetCaught) {
        char why[96];
        std::snprintf(why, sizeof why, "within reach, %.2f < attackDistance %.2f", distance, attackDistance);
        trace_.cause(why);
        attackingPlayer = true;
        // Set before the sequence starts, so the next step's test fails and a second
        // Playercaught() is not begun from here.
        playerGetCaught = true;
        startSequence(Playercaught());
        transform().lookAt(playerPos->transform().position());
    }

    // Order counts: hidingPlaceRules() may aim her at the player again, hearing() then keeps out
    // of a hunt, and hidingInSight() has the last word by aiming at the hiding place. That new
    // target's distance is first measured in the next step.
    if (!playerGetCaught && !incapacitated()) {
        hidingPlaceRules(dt);
        hearing();
        hidingInSight();
        MorvaDecisions();
    }

    // The turn is made by hand, so she also faces a close player while the agent stands still.
    if (playerNearMorva && !playerGetCaught && !playerHiding) turnToward(playerPos->transform().position(), dt);

    if (morvaInBastu) sauna(dt);

    pepperStep(dt);

    // Her mode for --trace.
    MorvaMode mode = MorvaMode::Patrol;
    // The first match wins, so a capture hides everything else. hitByPepperStart counts as
    // incapacitated, so it is taken out of KnockedOut to be shown as Blind.
    if (playerGetCaught || morvaLookUnderBed) mode = MorvaMode::Capture; // the look under a bed ends the day too
    else if (incapacitated() && !hitByPepperStart) mode = MorvaMode::KnockedOut;
    else if (hitByPepper || hitByPepperStart) mode = MorvaMode::Blind;
    else if (huntPlayer && seePlayer) mode = MorvaMode::Hunt;
    else if (morvaIsFollow || huntPlayer) mode = MorvaMode::Follow;
    else if (startTimerSearch)
        mode = trace_.current() == MorvaMode::Follow || trace_.current() == MorvaMode::Lost ? MorvaMode::Lost
                                                                                            : MorvaMode::Search;
    else if (morvaHearObject) mode = MorvaMode::Heard;
    // A mode change that no rule has explained borrows the eye's last check as its cause.
    if (mode != trace_.current() && !trace_.hasCause() && morvaEye)
        if (auto* eye = morvaEye->getComponent<EnemyEye>()) trace_.cause("eye: " + eye->lastCheck());
    trace_.mode(engine(), mode);
}

void EnemyAIMorva::updateTeddyEyes(float dt) {
    // Held, the teddy zeroes the timer in each step, so the countdown starts only once it is put
    // down. A freeze counts as putting it down.
    if (playerHaveTeddy && !freeze) {
        morvaEyeColor->requireComponent<MeshRenderer>().color = kTeddyEyes;
        morvaEyeColorTimer = 0;
        morvaEyeColorTimerOn = true;
        setTeddyMusic(true);
    } else if (morvaEyeColorTimerOn) {
        morvaEyeColorTimer += dt;
        // Eyes and music go back together after seven seconds without the teddy; taking it up
        // again before then starts the count anew.
        if (morvaEyeColorTimer > 7) {
            morvaEyeColorTimer = 0;
            morvaEyeColorTimerOn = false;
            morvaEyeColor->requireComponent<MeshRenderer>().color = kGreyEyes;
            setTeddyMusic(false);
        }
    }
}

// Her step while the player is free: the way she walks, waits, hunts and searches.
void EnemyAIMorva::walkRules(float dt) {
    const int diff = engine().settings().get("DiffData");
    const bool nightmare = engine().settings().get("NightMareOnOff") == 1;
    // Read once, so the tests below go by her state at the start of this call even if
    // knockOutStart() changes a flag.
    const bool out = incapacitated();

    if (!out && !target) target = nav1;

    if (!morvaIsFollow && !morvaLookUnderBed && !out) {
        // Watches for a patrol that gets nowhere. Arriving does not reset it by itself; newNav()
        // and a hunt do.
        safeTimer += dt;
        if (safeTimer >= kStall) {
            safeTimer = 0;
            // Sent to the player, she keeps her target; only the count starts over.
            if (!target || target->name() != "Player") {
                // The hearing flag is cleared before newNav(), which leaves the noise objects in
                // place while it is set, and the number is drawn first because newNav() turns it
                // into the target.
                morvaHearPlayer = morvaHearObject = false;
                drawWaypoint();
                trace_.cause("80 s without arriving");
                newNav();
            }
        }
    }

    knockOutStart();

    if (moving() && !morvaLookUnderBed && !out) {
        MorvaMoving = true;
        stopWalk = false;
        // These are patrol values for this step; when she is after a noise, hearing() runs later
        // in the same step and raises speed and clip speed again. A door or a trap being laid
        // keeps control of her pace.
        if (!morvaIsFollow && !doorHolds() && !droppingBeartrap) {
            crossFade("Walk");
            setWalkClipSpeed(kPatrolClipSpeed);
            setNavSpeed(kPatrolSpeed);
        }
        if (morvaIsFollow && seePlayer) {
            crossFade("Walk");
            setWalkClipSpeed(morvasAnimSpeed);
            navComponent->stoppingDistance = kChaseStop;
        }
    } else if (!moving() && !out && !morvaLookUnderBed) {
        MorvaMoving = false;
        startWalk = false;
        // stopWalk lets the standing clip start once per halt instead of in each step; the moving
        // branch clears it.
        if (!stopWalk) {
            stopWalk = true;
            if (!attackingPlayer && !huntPlayer) crossFade(morvaHearObject ? "Look" : "idle");
        }
    }

    if (target && !morvaLookUnderBed && !out) {
        // Sent again in each step, since the target may move or be exchanged by another rule.
        navComponent->setDestination(target->transform().position());
        if (!seePlayer && !morvaIsFollow && !MorvaSearching) {
            // A closed prison door counts as arrival wherever she stands, so she waits and draws a
            // new waypoint without having reached the old one.
            if (prisondoorClosed || distanceWaypoint < kArrive) {
                // waypointStart and waypointStop form a latch: walking arms it, the first step
                // within 5 units fires it, and it stays shut until the wait is over. Without it
                // the timer would be zeroed in each step near the waypoint and never reach 10.
                if (waypointStart && !waypointStop) {
                    timer = 0;
                    waypointStop = true;
                    waypointStart = false;
                    if (target->name() == kMarker) {
                        // Reaching a noise marker begins a search in place of the plain wait.
                        startTimerSearch = MorvaSearching = true;
                        trace_.cause("reached the marker " + where(target->transform().position()));
                        startSequence(cleaning());
                    }
                }
            } else if (!waypointStop) {
                waypointStart = true;
            }
        }
    }

    // Held during a search, whose own timer decides when she walks on.
    if (waypointStop && !out && !startTimerSearch) timer += dt;

    if (timer >= kWaitAtWaypoint && !morvaLookUnderBed && !out) {
        timer = 0;
        waypointStop = false;
        // Armed by hand, because with the prison door closed the walking branch that arms it is
        // not entered.
        waypointStart = true;
        if (!morvaIsFollow) {
            drawWaypoint();
            newNav();
        }
    }

    if (!morvaLookUnderBed && !out) {
        const bool practice = diff == kMorvaPractice;
        bool hunt = seePlayer;
        // Holding the teddy starts a hunt without sight of the player, and so does a started car;
        // practice has neither. Only the car also sets seePlayer.
        if (!hunt && playerHaveTeddy && !practice) {
            hunt = true;
            if (!huntPlayer) trace_.cause("the player holds the teddy");
        } else if (!hunt && playerStartCar && !practice) {
            hunt = seePlayer = true;
            if (!huntPlayer) trace_.cause("the car started");
        }
        if (hunt) {
            morvaHearPlayer = morvaHearObject = false;
            // Zeroed in each hunting step, so while the teddy is held the six seconds for losing
            // the player cannot add up, even out of sight.
            timerSee = 0;
            safeTimer = 0;
            // huntPlayer marks the start of a hunt, so music and followPlayer() are triggered once
            // here and not in each step.
            if (!huntPlayer) {
                huntPlayer = true;
                if (nightmare) setHuntMusic(true);
                if (!morvaIsFollow) {
                    morvaIsFollow = true;
                    followPlayer();
                }
            }
        }
    }

    if (morvaIsFollow && !out) {
        if (!seePlayer) {
            seePlayerTimer = true;
        } else {
            // One glimpse cancels the count: five seconds out of sight followed by a sighting
            // starts again from zero.
            seePlayerTimer = false;
            timerSee = 0;
            safeTimer = 0;
        }
    }

    if (seePlayerTimer && !out) {
        timerSee += dt;
        if (timerSee >= kLoseAfter) {
            // All three hunt flags fall together; a huntPlayer left standing would keep the next
            // sighting from starting a new hunt.
            morvaIsFollow = seePlayerTimer = huntPlayer = false;
            if (nightmare) setHuntMusic(false);
            safeTimer = timerSee = 0;
            startTimerSearch = MorvaSearching = true;
            trace_.cause("6 s out of sight");
        }
    }

    if (startTimerSearch && !morvaLookUnderBed && !out) {
        if (MorvaSearching) {
            // Repeated in each step so that she stays put while the search timer runs.
            setNavSpeed(0);
            if (!moving()) crossFade("Look");
        }
        timerSearch += dt;
        if (timerSearch >= kSearchFor) {
            crossFade(moving() ? "Walk" : "idle");
            setWalkClipSpeed(kPatrolClipSpeed);
            // Cleared before newNav() below, so that it removes the noise objects of the search
            // just finished.
            morvaHearPlayer = morvaHearObject = false;
            if (!morvaIsFollow) {
                startTimerSearch = MorvaSearching = false;
                timerSearch = 0;
                if (!doorHolds()) setNavSpeed(kPatrolSpeed);
                drawWaypoint();
                trace_.cause("8 s of search");
                newNav();
                // Started after newNav(), which clears droppingBeartrap.
                if (diff != kMorvaPractice) startSequence(dropBearTrap());
                // She laughs if the player sits behind the closed prison door, and otherwise uses
                // her usual voice.
                voice(playerInPrison && prisondoorClosed);
            }
        }
    }

    doorRayStep(dt);
    floorRayStep();
}

// ---- hiding places, hearing, sight of a hiding player ----------------------------------------

bool EnemyAIMorva::checkHidingPlace(bool hidden, float dt) {
    // Shared by both coffins and the car. She stands facing the place until timerBed has gathered
    // 3 seconds; the timer is then zeroed, so one full wait gives a single true. Callers start the
    // capture on that result.
    setNavSpeed(0);
    facePlayerBed();
    if (moving()) crossFade("idle");
    if (!morvaLookUnderBed) timerBed += dt;
    if (timerBed < kCheckHiding || !hidden) return false;
    optionButton->setActive(false);
    timerBed = 0;
    safeTimer = 0;
    allBedButtons->setActive(false);
    return true;
}

void EnemyAIMorva::hidingPlaceRules(float dt) {
    const bool anyHidden =
        playerHidingUnderBed || playerHidingInCoffin || playerHidingInCoffinBackyard || playerHidingInCar;
    bool handled = false;
    // Measured again: the hunt may have changed her target in this step, and
    // the way to the old one must not hold her at a hiding place far off.
    if (target) distanceWaypoint = glm::distance(transform().position(), target->transform().position());
    // The branches also need morvaIsFollow: a player who hides while she is merely patrolling past
    // is not checked.
    if (distanceWaypoint < kHidingPlaceReach) {
        if (playerHidingUnderBed && morvaIsFollow) {
            handled = true;
            if (!morvaLookUnderBed && moving()) crossFade("idle");
            setNavSpeed(0);
            facePlayerBed();
            // The count stops once the look has begun, and with timerBed zeroed below the bed
            // capture is started only once.
            if (!morvaLookUnderBed) timerBed += dt;
            if (timerBed >= kCheckHiding && playerHidingUnderBed) {
                optionButton->setActive(false);
                crossFade("lookBed");
                // From here walkRules() leaves her walking, waiting and hunting alone, so the look
                // is not broken off.
                morvaLookUnderBed = true;
                timerBed = 0;
                safeTimer = 0;
                allBedButtons->setActive(false);
                const bool beds[] = {hidingUnderBed1, hidingUnderBed2, hidingUnderBed3};
                const ObjectRef cams[] = {bedCam1, bedCam2, bedCam3};
                const ObjectRef sounds[] = {soundHolder1, soundHolder2, soundHolder3};
                // Flags, cameras and sound holders share one index, so the three lists must keep
                // the same order. Each bed camera has its own component type, hence the separate
                // tests.
                for (int b = 0; b < 3; ++b) {
                    if (!beds[b]) continue;
                    GameObject& cam = *cams[b];
                    if (b == 0) cam.requireComponent<bedEyes>().lookAtMorva = true;
                    if (b == 1) cam.requireComponent<bedEyes2>().lookAtMorva = true;
                    if (b == 2) cam.requireComponent<bedEyes3>().lookAtMorva = true;
                    // Should more than one bed flag be set, the capture is still heard from only
                    // one holder.
                    if (!soundPlaying) {
                        soundPlaying = true;
                        sounds[b]->requireComponent<soundEffectsBeds>().playerCaught();
                    }
                }
                trace_.cause("found the player under a bed");
                auto& underBed = gameController->requireComponent<playerCaughtUnderBed>();
                // Started on the game controller's component, not on Morva, so the sequence
                // belongs to that object.
                underBed.startSequence(underBed.EndDayUnderBed());
                soundPlaying = false;
            }
        } else if (playerHidingInCoffin && morvaIsFollow) {
            handled = true;
            if (checkHidingPlace(playerHidingInCoffin, dt)) startSequence(Playercaught());
        } else if (playerHidingInCoffinBackyard && morvaIsFollow) {
            handled = true;
            if (checkHidingPlace(playerHidingInCoffinBackyard, dt)) startSequence(Playercaught());
        } else if (playerHidingInCar && morvaIsFollow && morvaStandBesideCar) {
            handled = true;
            // While the car rolls, checkHidingPlace() is not called at all: the count pauses at
            // its value and she is not stopped.
            if (!gameController->requireComponent<checkTheCar>().carMoving && checkHidingPlace(playerHidingInCar, dt)) {
                startCarButton->setActive(false);
                forwardButton->setActive(false);
                reverseButton->setActive(false);
                startSequence(Playercaught());
            }
        }
    }
    // Repeated through the whole hunt. It is also what turns her from a hiding place back to the
    // player once the player has come out.
    if (!handled && morvaIsFollow && !anyHidden) followPlayer();
}

void EnemyAIMorva::hearing() {
    // A hunt outranks noises: the marker is left alone as long as she sees or follows the player.
    if (!morvaHearObject || seePlayer || morvaIsFollow) return;
    GameObject* marker = engine().find(kMarker);
    GameObject* oldMarker = engine().find(kOldMarker);
    // The noise's marker cleared away before she got there: nothing is left to
    // reach and search, so she stops hunting by ear and walks on at patrol pace
    // instead of staying alerted for good. Sent to the player, she keeps on.
    if (!marker && !oldMarker && !startTimerSearch && !(target && target->name() == "Player")) {
        morvaHearObject = false;
        if (!doorHolds()) setNavSpeed(kPatrolSpeed);
        setWalkClipSpeed(kPatrolClipSpeed);
        trace_.cause("the marker is gone");
        return;
    }
    const ObjectRef before = target;
    // A new marker wins over an old one; an old one alone sends her to nav1. With neither, which
    // happens during a search or on her way to the player, the target stays as it is.
    if (oldMarker) target = marker ? ObjectRef(marker) : nav1;
    else if (marker) target = ObjectRef(marker);
    // A new marker heard while she stands at a waypoint re-arms her arrival
    // latch: otherwise her waypoint wait runs out on the way and she never
    // searches where the noise was.
    if (target != before && marker && target == marker) {
        waypointStop = false;
        timer = 0;
    }
    // The trace names the noise she heads for.
    if (trace_.current() != MorvaMode::Heard && !MorvaSearching && target)
        trace_.cause("marker " + target->name() + " at " + where(target->transform().position()));
    // Standing to search at the marker she heard, she does not walk on.
    if (!doorHolds() && !MorvaSearching) setNavSpeed(morvasVarSpeed);
    // Overrides the patrol rate walkRules() set earlier in this step.
    setWalkClipSpeed(morvasAnimSpeed);
    droppingBeartrap = morvaHearPlayer = false;
    // Zeroes the stall timer once only. Done in each step, it would keep the 80 seconds from ever
    // running out on the way to a noise she cannot reach.
    if (!resetSafeTimer) {
        safeTimer = 0;
        resetSafeTimer = true;
    }
}

void EnemyAIMorva::hidingInSight() {
    // Only a player seen hiding during a hunt is given away; one who hid unseen keeps the place
    // secret from this rule.
    if (!seePlayer || !morvaIsFollow) return;
    if (playerHidingUnderBed) {
        if (hidingUnderBed1) target = bedtargetTemp1;
        if (hidingUnderBed2) target = bedtargetTemp2;
        if (hidingUnderBed3) target = bedtargetTemp3;
        // Dropping sight starts the six-second loss count while morvaIsFollow stays set. If
        // nothing renews the hunt, the check takes 3 of those seconds and leaves about 3 to reach
        // the bed.
        seePlayer = false;
        navComponent->stoppingDistance = kChaseStop;
        droppingBeartrap = false;
    } else if (playerHidingInCoffin) {
        // Unlike under a bed, sight is kept here, so this rule does not itself start the loss
        // count.
        target = coffintargetTemp4;
    } else if (playerHidingInCoffinBackyard) {
        target = coffintargetTempBY;
    } else if (playerHidingInCar) {
        target = cartargetTemp;
    }
}

// ---- the sauna -------------------------------------------------------------------------------------

void EnemyAIMorva::sauna(float dt) {
    // Heating needs the switch on and the bar down together. Nothing in sauna() refills
    // bastuTimer, so an interruption pauses the heating and does not undo it.
    if (bastuswitchOn && bastuBomNere && !freeze) {
        bastuTimer -= dt;
        bastuDoorTimer -= dt;
        if (bastuTimer <= 0) {
            bastuKilled = true;
            // Leaves the sauna state at once, so neither the rest of this method nor later steps
            // repeat the knock-out.
            morvaInBastu = false;
            trace_.cause("the sauna overheated");
            startSequence(morvaHitByArrow());
        }
        if (bastuDoorTimer <= 0 && !bastuTimeOff) lockSaunaDoor();
    }
    if (!morvaInBastu || bastuswitchOn) return;
    // With the bar up and the heat off, the door countdown is refilled to 20 in each step and
    // begins only when the bar comes down.
    if (!bastuBomNere) {
        bastuDoorTimer = 20;
        return;
    }
    if (freeze) return;
    // With the heat off, the door locks after 20 seconds and opens again 30 seconds later, so from
    // the bar coming down she is shut in for about 50 seconds in all.
    if (!bastuTimeOff) {
        bastuDoorTimer -= dt;
        if (bastuDoorTimer <= 0) {
            lockSaunaDoor();
            StartbastuSafeTimer = true;
        }
    }
    if (StartbastuSafeTimer) {
        bastuSafeTimer += dt;
        if (bastuSafeTimer >= 30) {
            // Switched off on opening, so the clip is played and the opening counted once.
            StartbastuSafeTimer = false;
            countDoorOpening();
            bastuDoor->requireComponent<Animation>().play("InnerdoorOpen_d2");
        }
    }
}

void EnemyAIMorva::lockSaunaDoor() {
    // Both countdowns test this latch, so the door is locked once and not again in each step after
    // zero.
    bastuTimeOff = true;
    bastuDoor->setTag("innerdoorLocked");
    bastuDoorCarv->requireComponent<NavMeshObstacle>().carving = !enabled();
}

void EnemyAIMorva::countDoorOpening() {
    // An ad is asked for at every other opening: with showAds at 0 it is, at 1 not, at 2 again.
    // The counter moves on even when there is no ads manager.
    if (showAds % 2 == 0)
        if (auto* ads = engine().findObjectOfType<MyAdsManager>()) ads->playAdBetweenInterfaces();
    ++showAds;
}

// ---- operations ----------------------------------------------------------------------------------

void EnemyAIMorva::MorvaDecisions() {
    if (incapacitated()) return;
    const bool chasingPlayer = target && target == player;
    // Outside a hunt she loses interest only beyond 6 units, with another target and the player
    // out of her trigger volume; inside it, onTriggerStay() would set the flag again anyway.
    if (!morvaIsFollow && distance > 6 && !chasingPlayer && !MorvaGonnaSmack) playerNearMorva = false;
    if (morvaIsFollow) {
        // Between 4 and 6 units nothing changes, so a player hovering at one limit does not make
        // her flicker between the two states.
        if (distance < 4) facePlayer();
        if (distance > 6) playerNearMorva = false;
    }
}

void EnemyAIMorva::facePlayer() {
    if (incapacitated() || !target) return;
    // Turns to the current target, which during a hunt may be a hiding place and not the player.
    turnToward(target->transform().position(), engine().time().fixedDeltaTime);
}

void EnemyAIMorva::facePlayerBed() {
    // Flags and places are paired by position, so an entry added to one list needs its partner at
    // the same index in the other.
    const bool flags[] = {hidingUnderBed1, hidingUnderBed2,  hidingUnderBed3,
                          hidingInCoffin4, hidingInCoffinBY, hidingInCar};
    const ObjectRef places[] = {bedtargetTemp1,    bedtargetTemp2,     bedtargetTemp3,
                                coffintargetTemp4, coffintargetTempBY, cartargetTemp};
    const float dt = engine().time().fixedDeltaTime;
    for (int i = 0; i < 6; ++i) {
        if (!flags[i]) continue;
        const Vec3 place = places[i]->transform().position();
        const Vec3 dir = place - transform().position();
        transform().lookAt(place);
        const Vec3 turned = rotateTowards(transform().forward(), dir, speed * dt);
        if (glm::length(turned) > 1e-6f) transform().setRotation(lookRotation(turned));
    }
}

void EnemyAIMorva::followPlayer() {
    if (incapacitated()) return;
    // A hunt breaks off laying a trap; left set, the flag would keep walkRules() from giving her
    // walk back.
    droppingBeartrap = false;
    if (!doorHolds()) setNavSpeed(morvasVarSpeed);
    navComponent->stoppingDistance = kChaseStop;
    crossFade(moving() ? "Walk" : "idle");
    setWalkClipSpeed(morvasAnimSpeed);
    // Ends any search, so its timer cannot call newNav() and lead her off in the middle of the
    // chase.
    startTimerSearch = MorvaSearching = false;
    timerSearch = 0;
    target = player;
}

void EnemyAIMorva::newNav() {
    if (incapacitated()) return;
    droppingBeartrap = false;
    // While she is still after a noise its objects stay, since hearing() needs the marker to steer
    // by.
    if (!morvaHearObject) {
        // Emptied first, so the list holds only what this search finds and no references from an
        // earlier round.
        NPoints.clear();
        for (GameObject* o : engine().findWithTag("noiseobject")) NPoints.emplace_back(o);
        for (ObjectRef& o : NPoints)
            if (o) engine().destroy(*o);
        startSequence(cleaning());
    }
    setWalkClipSpeed(kPatrolClipSpeed);
    if (target) navComponent->setDestination(target->transform().position());
    setNavSpeed(kPatrolSpeed);
    safeTimer = 0;
    waypointWaitTime = false;
    // Uses the number as last drawn, so callers draw first. Only the target changes here;
    // walkRules() passes it to the agent in its next step.
    target = waypoint((static_cast<int>(number) + 1) / 2);
    trace_.cause("next waypoint " + (target ? target->name() : std::string("none")));
}

// ---- her trigger volume -----------------------------------------------------------------------

void EnemyAIMorva::onTriggerStay(Collider& other) {
    // A hiding player is ignored, so brushing past the hiding place does not draw her.
    if (other.gameObject().tag() != "Player" || incapacitated() || playerHiding) return;
    playerNearMorva = true;
    MorvaGonnaSmack = true;
    // Aims at the player without starting a hunt: morvaIsFollow is untouched, so the chase speed
    // still waits for sight or another reason.
    target = player;
}

void EnemyAIMorva::onTriggerExit(Collider& other) {
    // playerNearMorva is left set; MorvaDecisions() drops it once the player is more than 6 units
    // away.
    if (other.gameObject().tag() == "Player") MorvaGonnaSmack = false;
}

// clang-format off
// clang-format off
MORVA_REGISTER(EnemyAIMorva,
    MORVA_FIELD(myTransform) MORVA_FIELD(morvaEye) MORVA_FIELD(morvaLock) MORVA_FIELD(target)
    MORVA_FIELD(bedtargetTemp1) MORVA_FIELD(bedtargetTemp2) MORVA_FIELD(bedtargetTemp3)
    MORVA_FIELD(coffintargetTemp4) MORVA_FIELD(coffintargetTempBY) MORVA_FIELD(cartargetTemp)
    MORVA_FIELD(bedCam1) MORVA_FIELD(bedCam2) MORVA_FIELD(bedCam3)
    MORVA_FIELD(coffinHead1) MORVA_FIELD(coffinHead2) MORVA_FIELD(carHead)
    MORVA_FIELD(hidingUnderBed1) MORVA_FIELD(hidingUnderBed2) MORVA_FIELD(hidingUnderBed3)
    MORVA_FIELD(hidingInCoffin4) MORVA_FIELD(hidingInCoffinBY) MORVA_FIELD(hidingInCar)
    MORVA_FIELD(playerHiding) MORVA_FIELD(playerInHole)
    MORVA_FIELD(morvaInBastu) MORVA_FIELD(bastuswitchOn) MORVA_FIELD(bastuBomNere) MORVA_FIELD(bastuTimeOff)
    MORVA_FIELD(bastuTimer) MORVA_FIELD(bastuDoorTimer) MORVA_FIELD(bastuDoor) MORVA_FIELD(bastuDoorCarv)
    MORVA_FIELD(bastuBom) MORVA_FIELD(StartbastuSafeTimer) MORVA_FIELD(bastuSafeTimer)
    MORVA_FIELD(player) MORVA_FIELD(Player) MORVA_FIELD(playerPos) MORVA_FIELD(navComponent)
    MORVA_FIELD(number) MORVA_FIELD(speed)
    MORVA_FIELD(nav1) MORVA_FIELD(nav2) MORVA_FIELD(nav3) MORVA_FIELD(nav4) MORVA_FIELD(nav5) MORVA_FIELD(nav6)
    MORVA_FIELD(nav7) MORVA_FIELD(nav8) MORVA_FIELD(nav9) MORVA_FIELD(nav10) MORVA_FIELD(nav11) MORVA_FIELD(nav12)
    MORVA_FIELD(nav13) MORVA_FIELD(nav14) MORVA_FIELD(nav15) MORVA_FIELD(nav16)
    MORVA_FIELD(seePlayer) MORVA_FIELD(seePlayerTimer) MORVA_FIELD(offScreenDot)
    MORVA_FIELD(waypointStop) MORVA_FIELD(waypointStart) MORVA_FIELD(distanceWaypoint) MORVA_FIELD(distance)
    MORVA_FIELD(attackDistance) MORVA_FIELD(waypointWaitTime) MORVA_FIELD(timerOnOff)
    MORVA_FIELD(timer) MORVA_FIELD(timerSee) MORVA_FIELD(timerSearch) MORVA_FIELD(timerBed) MORVA_FIELD(safeTimer)
    MORVA_FIELD(resetSafeTimer) MORVA_FIELD(startTimerSearch) MORVA_FIELD(MorvaSearching) MORVA_FIELD(MorvaSearch)
    MORVA_FIELD(MorvaMoving) MORVA_FIELD(attackingPlayer) MORVA_FIELD(huntPlayer) MORVA_FIELD(morvaIsFollow)
    MORVA_FIELD(animationHolder)
    MORVA_FIELD(startWalk) MORVA_FIELD(stopWalk) MORVA_FIELD(startAttack) MORVA_FIELD(morvaHearPlayer)
    MORVA_FIELD(morvaHearObject) MORVA_FIELD(playerHidingUnderBed) MORVA_FIELD(playerHidingInCoffin)
    MORVA_FIELD(playerHidingInCoffinBackyard) MORVA_FIELD(playerHidingInCar) MORVA_FIELD(morvaStandBesideCar)
    MORVA_FIELD(morvaLookUnderBed) MORVA_FIELD(allBedButtons) MORVA_FIELD(playerGetCaught)
    MORVA_FIELD(checkInstansName) MORVA_FIELD(playerFallDeath) MORVA_FIELD(dontHitPlayer)
    MORVA_FIELD(doorRay) MORVA_FIELD(checkGround) MORVA_FIELD(seeClosedDoorTimer) MORVA_FIELD(morvaSeeDoor)
    MORVA_FIELD(morvaSeeLockedDoor) MORVA_FIELD(stopSeeLockedDoor) MORVA_FIELD(gameController)
    MORVA_FIELD(playerCaughtLastTime) MORVA_FIELD(playerHukaKnapp) MORVA_FIELD(playerHukaKnappParent)
    MORVA_FIELD(optionButton) MORVA_FIELD(PlayerCoffinPos) MORVA_FIELD(PlayerCoffinBYPos) MORVA_FIELD(PlayerCarPos)
    MORVA_FIELD(coffinLock) MORVA_FIELD(coffinLockBY) MORVA_FIELD(Spider) MORVA_FIELD(bearTrap)
    MORVA_FIELD(bearTrapOrganic) MORVA_FIELD(bearTrapSP) MORVA_FIELD(droppingBeartrap)
    MORVA_FIELD(soundPlaying) MORVA_FIELD(soundHolder1) MORVA_FIELD(soundHolder2) MORVA_FIELD(soundHolder3)
    MORVA_FIELD(playerSounds) MORVA_FIELD(morvaSounds) MORVA_FIELD(NPoints)
    MORVA_FIELD(seeStairs) MORVA_FIELD(hitByArrow) MORVA_FIELD(hitByGun) MORVA_FIELD(hitByCar) MORVA_FIELD(hitByPepper)
    MORVA_FIELD(hitByPepperStart) MORVA_FIELD(freeze) MORVA_FIELD(bastuKilled) MORVA_FIELD(ragdollSpawn)
    MORVA_FIELD(morvaRagdoll) MORVA_FIELD(morvaForceRagdoll) MORVA_FIELD(morvaFreezedoll) MORVA_FIELD(morvaDisaper)
    MORVA_FIELD(morvaGoneNormalText1) MORVA_FIELD(morvaGoneEasyText1) MORVA_FIELD(morvaGoneHardText1)
    MORVA_FIELD(morvaGoneExtremeText1) MORVA_FIELD(morvaGoneEasyShotText) MORVA_FIELD(morvaGoneNormalShotText)
    MORVA_FIELD(morvaGoneHardShotText) MORVA_FIELD(morvaGoneExtremeShotText)
    MORVA_FIELD(morvasVarSpeed) MORVA_FIELD(morvasAnimSpeed)
    MORVA_FIELD(turnFacePlayer) MORVA_FIELD(playerInPrison) MORVA_FIELD(prisondoorClosed) MORVA_FIELD(playerNearMorva)
    MORVA_FIELD(MorvaGonnaSmack) MORVA_FIELD(playerHaveTeddy) MORVA_FIELD(spiderIsDead) MORVA_FIELD(playerStartCar)
    MORVA_FIELD(morvaEyeColorTimerOn) MORVA_FIELD(morvaEyeColorTimer) MORVA_FIELD(blindTimer)
    MORVA_FIELD(morvaPepperReact) MORVA_FIELD(morvaEyeColor) MORVA_FIELD(teddyMusicHolder)
    MORVA_FIELD(MorvaHuntMusicHolder)
    MORVA_FIELD(startCarButton) MORVA_FIELD(forwardButton) MORVA_FIELD(reverseButton) MORVA_FIELD(engineOnSound)
    MORVA_FIELD(engineOffSound) MORVA_FIELD(engineStartSound) MORVA_FIELD(ObjectHolder) MORVA_FIELD(morvaCloseTrigger)
    MORVA_FIELD(showAds)
    MORVA_OP(MorvaDecisions) MORVA_OP(facePlayer) MORVA_OP(facePlayerBed) MORVA_OP(Playercaught)
    MORVA_OP(followPlayer) MORVA_OP(newNav) MORVA_OP(cleaning) MORVA_OP(dropBearTrap)
    MORVA_OP(morvaHitByArrow) MORVA_OP(morvaHitByGun) MORVA_OP(morvaHitByCar) MORVA_OP(morvaFreeze)
    MORVA_OP(morvaHitByPepper) MORVA_OP(pepperAnimDone)
    MORVA_OP(dartHit) MORVA_OP(shotHit) MORVA_OP(pepperHit) MORVA_OP(freezeTrapHit) MORVA_OP(carHit)
    MORVA_OP(noArrow))
// clang-format on
// clang-format on

} // namespace morva
