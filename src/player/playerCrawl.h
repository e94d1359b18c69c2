#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace morva {

class Image;

// The crouch button: a press toggles between standing and crouched. Crouched,
// the player is lower (capsule and view), slower, and harder for Morva to see;
// standUp() is the forced return to standing a capture or a death needs.
class playerCrawl : public Behaviour {
public:
    ObjectRef player;     // carries FPSControllerNEW and the capsule mover
    ObjectRef playerHead; // the head object
    ObjectRef morvaParent;
    ObjectRef morva;             // not read
    ObjectRef soundHolder;       // carries soundEffects
    bool PlayerHukarSig = false; // true while crouched
    std::string standTexture;    // the button's picture while standing
    std::string crouchTexture;   // and while crouched
    CompRef<Image> button;       // the button's image
    CompRef<Button> btn1;
    ObjectRef label; // optional: a Text on the button saying what a press does

    void start() override;
    void crouchToggle();
    void standUp();

    static constexpr float kStandingHeight = 2.76f;
    static constexpr float kCrouchedHeight = 1.8f;
    // How far the head sinks: the difference of the head's two places.
    static constexpr float kHeadDrop = 0.786f - 0.016f;

private:
    void crouch();
    void setStanding();
    void showState();
    Vec3 standingHead_{0, 0, 0}; // the head where the scene puts it, standing
};

} // namespace morva
