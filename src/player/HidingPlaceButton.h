#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace morva {

class EnemyAIMorva;
class Image;

// What every hide button shares (the beds' and the coffins'): a press
// toggles between hidden, with the player's body off and the hiding view on,
// and out again where the place lets the player stand up. Each place says
// which view, which flags of Morva's and which sounds are its own.
class HidingPlaceButton : public Behaviour {
public:
    ObjectRef player;         // the player's body
    ObjectRef morva;          // her object, carrying EnemyAIMorva
    ObjectRef underBedCam;    // the hiding view's camera
    ObjectRef playerPosition; // where the player stands up again
    bool PlayerHiding = false;
    ObjectRef joystick, crouchButton, soundHolder, dropButtonHolder, shootButtonHolder, shootGunButtonHolder;
    ObjectRef sprayButtonHolder, spraySoundholder, sprayButton, sprayParticle, pickupButton, openDoorButton;
    ObjectRef mittenRing;
    std::string hideTexture;   // the button's picture while out
    std::string UnhideTexture; // and while hidden
    CompRef<Image> button;
    CompRef<Button> btn1;
    ObjectRef label; // optional: a Text on the button saying what a press does

    void start() override;
    void press();

protected:
    virtual ObjectRef& view() = 0;      // the hiding view object
    virtual float viewYaw() const = 0;  // the camera's local heading inside
    virtual float leaveYaw() const = 0; // the player's heading on leaving
    virtual void setPlaceFlags(EnemyAIMorva& her, bool hidden) = 0;
    virtual void enterSound() = 0;
    virtual void leaveSound() = 0;
    virtual void entered() {} // the place's own extra steps
    virtual void left() {}
    virtual const char* hideWord() const = 0; // the label while out

private:
    void hide();
    void leave();
    void showState();
};

} // namespace morva
