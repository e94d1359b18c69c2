#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

class CameraFollowExample;
class EnemyAIMorva;

// The capture watch on the player. Morva's grab, the spider's bite and an
// explosion ask for a capture by a flag; the watch starts the matching
// sequence, which freezes the player, turns the view toward what got them,
// plays the capture sound once a day and hands over to the end of the day.
// A deadly fall starts its sequence directly.
class playerCaught : public Behaviour {
public:
    bool morvaTakePlayer = false, spiderBitePlayer = false, explodingPlayer = false;
    ObjectRef morva, morvaEye, spiderPos, playerEye;
    float speed = 16; // radians per second the view turns toward the target
    // Controls hidden on capture
    ObjectRef joystick, swipe, duckaKnapp, playerHukaKnapp, optionButton, trapButton, trapBar, removeBar;
    ObjectRef bedButton1, bedButton2, bedButton3, CoffinButton1, CoffinButton2, CarButton;
    // Holders
    ObjectRef footstepScriptHolder, player, dooropener, seeHolder, soundHolder, gameController, MainCam;
    ObjectRef playerStop;                          // "Main Camera", looked up at set-up
    CompRef<CameraFollowExample> playerStopscript; // its look controller
    bool startFOV = false, stopFOV = false;        // the capture zoom
    bool soundPlaying = false;                     // the capture sound was played this day

    void start() override;
    void update() override;

    virtual Sequence faceMorva();
    virtual Sequence fallingDead();
    virtual Sequence playerExplode();
    virtual Sequence faceSpider();

    static constexpr float kZoomFov = 30, kZoomRate = 100, kPlainFov = 60;

private:
    enum class Cause { Morva, Spider, Fall, Explosion };
    Sequence capture(Cause cause);
    void turnView(const ObjectRef& target);
    void freezePlayer();
    void hideControls(bool hidingPlaceButtons);
    void playDeathClip();
    EnemyAIMorva* enemy() const;
};

} // namespace morva
